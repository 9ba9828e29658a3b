// SPDX-License-Identifier: MIT
// Detection: the five rules in their order, the edges of the declaration and UTF-8
// windows, and the same decision however the file is cut into chunks.
#include "encoding/encoding_detector.h"

#include <gtest/gtest.h>

#include <string>

#include "encoding/encoding_support.h"

namespace varneth {
namespace {

using namespace std::string_literals;

// Feeds byte strings to the encoding detector and checks which encoding it settles on, how many
// bytes the mark takes and which rule decided. cases() supplies the rows, and the first test runs
// them through test::detect at several chunk sizes, since the outcome must not depend on where the
// input is cut. The other two tests look at how early a decision falls and at the label of a
// declaration that was passed over. A full run calls start_detection, then detect_encoding until
// it returns true or the bytes run out, then finish_detection.
constexpr std::size_t WINDOW = UTF8_WINDOW;

struct Case {
  const char* what;
  // A std::string, not a C string, because the UTF-16 rows hold NUL bytes; their literals need the
  // s suffix to keep them.
  std::string bytes;
  // Whether a declaration in the bytes counts: the same koi8-r tag decides with true and is passed
  // over with false.
  bool markup;
  const char* chosen;  // the -c label, or null
  const char* name;    // the decided encoding
  // Stays 0 when the leading bytes are not the mark of the decided encoding: EF BB BF under a
  // chosen latin1 is text.
  std::size_t mark_size;
  // The name alone is not enough, because windows-1252 can come from a choice, a declaration or
  // the fallback.
  DetectionRule rule;
};

// Makes a string of exactly `size` bytes that finishes with `end`, so that a row can place `end`
// right at a limit. `end` must not be longer than `size`, or the unsigned subtraction wraps. With
// size 1024 and the 23-byte koi8-r tag, 1001 fillers come first and the tag's last byte is byte
// 1024.
std::string padded(std::string start, std::size_t size, const std::string& end = "") {
  start.resize(size - end.size(), 'a');
  return start + end;
}

// The rows about the window's edge start with C3 A4, so the window opens at index 0 and its last
// index is WINDOW - 1. An FF at index WINDOW - 2 is inside and spoils UTF-8; one at index WINDOW
// is outside and does not. An E2 at index WINDOW - 1 is cut by the limit: it passes if the file
// goes on, whatever follows, but not if the file ends there.
std::vector<Case> cases() {
  using R = DetectionRule;
  // clang-format off
  const std::string utf8 = "Gr\xC3\xBC\xC3\x9F" "e";
  // The literal is split before the e because a hex escape takes in every hex digit that follows
  // it. FC cannot begin a UTF-8 sequence, so this word fails as UTF-8 at its first high byte.
  const std::string cp1252 = "Gr\xFC\xDF" "e";
  // clang-format on
  return {
      {"-c with its mark", "\xEF\xBB\xBFx", false, "utf-8", "UTF-8", 3, R::chosen},
      {"-c without a mark", cp1252, false, "utf-8", "UTF-8", 0, R::chosen},
      {"-c with another mark", "\xEF\xBB\xBFx", false, "latin1", "windows-1252", 0, R::chosen},
      {"-c utf-16 with its mark", "\xFF\xFEx\0"s, false, "utf-16", "UTF-16LE", 2, R::chosen},
      {"-c utf-16be with the other mark", "\xFF\xFEx\0"s, false, "utf-16be", "UTF-16BE", 0,
       R::chosen},
      {"-c over a declaration", "<meta charset=utf-8>" + cp1252, true, "koi8-r", "KOI8-R", 0,
       R::chosen},
      {"-c on an empty file", "", true, "utf-8", "UTF-8", 0, R::chosen},
      {"UTF-8 mark", "\xEF\xBB\xBF" + cp1252, false, nullptr, "UTF-8", 3, R::byte_order_mark},
      {"UTF-16LE mark", "\xFF\xFE<\0p\0>\0"s, true, nullptr, "UTF-16LE", 2, R::byte_order_mark},
      {"UTF-16BE mark", "\xFE\xFF\0a"s, false, nullptr, "UTF-16BE", 2, R::byte_order_mark},
      {"a mark alone", "\xFF\xFE", false, nullptr, "UTF-16LE", 2, R::byte_order_mark},
      {"a mark over a declaration", "\xEF\xBB\xBF<meta charset=koi8-r>", true, nullptr, "UTF-8", 3,
       R::byte_order_mark},
      {"a cut mark", "\xEF\xBB", false, nullptr, "windows-1252", 0, R::fallback},
      {"meta charset", "<meta charset=koi8-r>" + utf8, true, nullptr, "KOI8-R", 0, R::declaration},
      {"XML declaration", "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>" + utf8, true, nullptr,
       "windows-1252", 0, R::declaration},
      {"declared utf-8 over Windows-1252", "<meta charset=utf-8>" + cp1252, true, nullptr, "UTF-8",
       0, R::declaration},
      {"declaration in a text file", "<meta charset=koi8-r>" + utf8, false, nullptr, "UTF-8", 0,
       R::utf8_content},
      {"declared UTF-16", "<meta charset=utf-16>" + utf8, true, nullptr, "UTF-8", 0,
       R::utf8_content},
      {"declared unknown label", "<meta charset=utf-9>" + cp1252, true, nullptr, "windows-1252", 0,
       R::fallback},
      {"declared ASCII-incompatible", "<meta charset=utf-32>" + utf8, true, nullptr, "UTF-8", 0,
       R::utf8_content},
      {"declared UTF-7", "<meta charset=utf-7>" + cp1252, true, nullptr, "windows-1252", 0,
       R::fallback},
      {"declared x-user-defined", "<meta charset=x-user-defined>" + utf8, true, nullptr,
       "windows-1252", 0, R::declaration},
      {"declared iconv-only label", "<meta charset=cp850>", true, nullptr, "cp850", 0,
       R::declaration},
      {"declaration ending at byte 1024", padded("", 1024, "<meta charset=\"koi8-r\">"), true,
       nullptr, "KOI8-R", 0, R::declaration},
      {"declaration beyond byte 1024", padded("", 1026, "<meta charset=\"koi8-r\">"), true, nullptr,
       "windows-1252", 0, R::fallback},
      {"unquoted label cut at byte 1024", padded("", 1024, "<meta charset=utf-8") + "a", true,
       nullptr, "windows-1252", 0, R::fallback},
      {"unquoted label ending the file at 1024", padded("", 1024, "<meta charset=utf-8"), true,
       nullptr, "UTF-8", 0, R::declaration},
      {"ASCII only", "plain ASCII text.", false, nullptr, "windows-1252", 0, R::fallback},
      {"empty", "", true, nullptr, "windows-1252", 0, R::fallback},
      {"valid UTF-8", utf8, false, nullptr, "UTF-8", 0, R::utf8_content},
      {"Windows-1252", cp1252, false, nullptr, "windows-1252", 0, R::fallback},
      {"UTF-8 cut by the end of the file", utf8 + "\xE2\x82", false, nullptr, "windows-1252", 0,
       R::fallback},
      {"the first byte above 127 far in", padded("", 300000, "\xC3\xA4" + cp1252), false, nullptr,
       "windows-1252", 0, R::fallback},
      {"invalid just inside the window", "\xC3\xA4" + padded("", WINDOW - 3, "\xFF") + utf8, false,
       nullptr, "windows-1252", 0, R::fallback},
      {"invalid just beyond the window", "\xC3\xA4" + padded("", WINDOW - 2, "") + "\xFF", false,
       nullptr, "UTF-8", 0, R::utf8_content},
      {"a sequence cut by the window", "\xC3\xA4" + padded("", WINDOW - 2, "\xE2") + "\x82\xAC",
       false, nullptr, "UTF-8", 0, R::utf8_content},
      {"a broken sequence cut by the window", "\xC3\xA4" + padded("", WINDOW - 2, "\xE2") + "x",
       false, nullptr, "UTF-8", 0, R::utf8_content},
      {"a sequence cut by the window and the file", "\xC3\xA4" + padded("", WINDOW - 2, "\xE2"),
       false, nullptr, "windows-1252", 0, R::fallback},
  };
}

TEST(EncodingDetector, DecidesByTheFirstRuleThatApplies) {
  for (const Case& c : cases()) {
    std::optional<Encoding> chosen;
    if (c.chosen != nullptr) chosen = test::encoding_named(c.chosen);
    // Sizes 1 and 3 cut marks, tags and sequences in many places, 1000 puts a boundary shortly
    // before the declaration limit, and 1024 and 65536 end a chunk right on a limit. With 1024,
    // the unquoted utf-8 label ends its chunk, and only the next chunk shows that the file goes
    // on.
    for (const std::size_t chunk : {std::size_t{0}, std::size_t{1}, std::size_t{3},
                                    std::size_t{1000}, std::size_t{1024}, std::size_t{65536}}) {
      // Skips the 300000-byte row, which would be slow byte by byte; the rows of about 64 KiB
      // still run.
      if (chunk == 1 && c.bytes.size() > 100000) continue;
      const EncodingDecision decision = test::detect(c.bytes, c.markup, chosen, chunk);
      EXPECT_EQ(decision.encoding.name, c.name) << c.what << ", chunks of " << chunk;
      EXPECT_EQ(decision.mark_size, c.mark_size) << c.what;
      EXPECT_EQ(decision.rule, c.rule) << c.what << ", chunks of " << chunk;
    }
  }
}

TEST(EncodingDetector, DecidesAsSoonAsTheBytesAllow) {
  EncodingDetector detector;
  start_detection(detector, std::nullopt, false);
  // The first high byte is at index 3, and 2 + (WINDOW - 3) bytes count from there, one short of a
  // full window.
  const std::string start = "abc\xC3\xA4" + std::string(WINDOW - 3, 'x');
  const auto* bytes = reinterpret_cast<const unsigned char*>(start.data());
  // The window runs to 64 KiB after the first byte above 127...
  EXPECT_FALSE(detect_encoding(detector, bytes, start.size()));
  EXPECT_FALSE(detector.decision.has_value());
  // ...and is decided there, however much of the file follows.
  EXPECT_TRUE(detect_encoding(detector, bytes, 1));
  EXPECT_EQ(finish_detection(detector).rule, DetectionRule::utf8_content);
  // The extra byte was read from the front of the buffer again; the detector just counts it as the
  // next byte of the file.
  EXPECT_EQ(detector.offset, start.size() + 1);

  // Reuses the detector, so start_detection has to put back everything the UTF-8 run left in it.
  start_detection(detector, std::nullopt, true);
  // 2000 letters take the input past the 1024 bytes where a declaration counts. FF never occurs in
  // UTF-8, so the decision falls at once, without waiting for a full window.
  const std::string invalid = std::string(2000, 'a') + "\xFF";
  EXPECT_TRUE(detect_encoding(detector, reinterpret_cast<const unsigned char*>(invalid.data()),
                              invalid.size()));
  EXPECT_EQ(detector.decision->rule, DetectionRule::fallback);
}

TEST(EncodingDetector, KeepsTheLabelOfADeclarationItIgnored) {
  struct LabelCase {
    std::string bytes;
    bool markup;
    const char* chosen;
    const char* ignored;
  };
  // The first three labels are refused for different reasons: unknown, UTF-16, and not
  // ASCII-compatible. The label must survive whether the content then passes as UTF-8 (C3 A4) or
  // not (a lone E4).
  const LabelCase label_cases[] = {
      {"<meta charset=utf-9>\xE4", true, nullptr, "utf-9"},
      {"<meta charset=\"utf-16\">\xC3\xA4", true, nullptr, "utf-16"},
      {"<?xml version=\"1.0\" encoding=\"utf-32\"?>", true, nullptr, "utf-32"},
      {"<meta charset=koi8-r>", true, nullptr, ""},             // it decided
      {"<meta charset=utf-9>", false, nullptr, ""},             // no declarations in a text file
      {"\xEF\xBB\xBF<meta charset=utf-9>", true, nullptr, ""},  // the mark decided first
      {"<meta charset=utf-9>", true, "utf-8", ""},
  };
  for (const LabelCase& c : label_cases) {
    std::optional<Encoding> chosen;
    if (c.chosen != nullptr) chosen = test::encoding_named(c.chosen);
    EXPECT_EQ(test::detect(c.bytes, c.markup, chosen).ignored_label, c.ignored) << c.bytes;
  }
}

}  // namespace
}  // namespace varneth
