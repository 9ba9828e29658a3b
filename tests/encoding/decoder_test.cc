// SPDX-License-Identifier: MIT
// The decoder of each kind of encoding: the single-byte ones, the encodings iconv
// decodes (cut sequences at every position, invalid bytes, stateful encodings), and
// real UTF-8 documents of this machine decoded without loss.
#include "encoding/decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "encoding/encoding_label.h"
#include "encoding/encoding_support.h"

namespace varneth {
namespace {

using namespace std::string_literals;

TEST(Decoder, ReadsEverySingleByteEncodingByteForByte) {
  std::string all(256, '\0');
  for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
  const std::u32string windows = test::decode_in_chunks(Encoding{}, all, 7);
  const std::u32string user = test::decode_in_chunks(test::encoding_named("x-user-defined"), all);
  ASSERT_EQ(windows.size(), 256u);
  ASSERT_EQ(user.size(), 256u);
  EXPECT_EQ(windows[0x41], U'A');
  EXPECT_EQ(windows[0x80], 0x20AC);
  EXPECT_EQ(windows[0x81], 0x0081);
  EXPECT_EQ(windows[0xFC], 0x00FC);
  EXPECT_EQ(user[0x7F], 0x7F);
  EXPECT_EQ(user[0x80], 0xF780);
  EXPECT_EQ(user[0xFF], 0xF7FF);
}

TEST(Decoder, ReadsTheEncodingsOfIconvAlikeAtEverySplit) {
  struct Case {
    const char* label;
    std::string bytes;
    std::u32string characters;
  };
  // clang-format off
  const Case cases[] = {
      {"windows-1250", "\xA3\xF3\x9F\xEA", U"Łóźę"},
      {"koi8-u", "\xF0\xD2\xC9\xD7\xA6\xD4 \xAE", U"Привіт ў"},
      {"iso-8859-7", "\xE1\xE2\xE3", U"αβγ"},
      {"shift_jis", "\x93\xFA\x96\x7B\x8C\xEA" "abc", U"日本語abc"},
      {"euc-jp", "\xC6\xFC\xCB\xDC", U"日本"},
      {"iso-2022-jp", "a\x1B$B\x46\x7C\x4B\x5C\x1B(Bb", U"a日本b"},
      {"gbk", "\xD6\xD0\xCE\xC4", U"中文"},
      {"gb18030", "\x81\x30\x81\x30" "x", U"\u0080x"},
      {"big5", "\xA4\xA4\xA4\xE5", U"中文"},
      {"euc-kr", "\xC7\xD1\xB1\xDB", U"한글"},
      {"iso-2022-kr", "\x1B$)Ca\x0E\x47\x51\x0F" "b", U"a한b"},
  };
  // clang-format on
  for (const Case& c : cases) {
    test::expect_decodes_at_every_split(test::encoding_named(c.label), c.bytes, c.characters,
                                        c.label);
  }
}

TEST(Decoder, ReplacesWhatIconvCannotReadAndGoesOn) {
  struct Case {
    const char* label;
    std::string bytes;
    std::u32string characters;
  };
  const Case cases[] = {
      {"shift_jis", "a\x81 b", U"a\uFFFD b"},  // a lead byte before a space
      {"shift_jis", "a\x81", U"a\uFFFD"},      // cut by the end
      {"euc-kr", "\xC7", U"\uFFFD"},
      {"iso-2022-jp", "\x1B$Bx", U"\uFFFD"},  // a cut double-byte character
      // Above U+10FFFF: one U+FFFD for the byte iconv cannot start at, one for the
      // three bytes left, which the end cuts.
      {"utf-32le", "\0\0\x11\0"s, U"\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    test::expect_decodes_at_every_split(test::encoding_named(c.label), c.bytes, c.characters,
                                        c.label);
  }
}

// iconv reads an ill-formed stateful text differently where a call of it ends; the
// decoder ends its calls at the same places however the text is cut.
TEST(Decoder, ReadsIllFormedStatefulTextAlikeAtEverySplit) {
  const std::pair<const char*, std::string> cases[] = {
      {"utf-7",
       "Eine e+inrfahrens waren bewegliche Le\xFF\xFF\x7F"
       "DOCTYPE +AGEA-x"},
      {"utf-7", std::string(4090, 'a') + "+inrfahrens waren"},  // across a block of iconv
      {"iso-2022-jp", "a\x1B$B\x46\x7C\xFF\x4B\x1B(Bb\x1B$"},
  };
  for (const auto& [label, bytes] : cases) {
    const Encoding encoding = test::encoding_named(label);
    const std::u32string whole = test::decode_in_chunks(encoding, bytes);
    test::expect_decodes_at_every_split(encoding, bytes, whole, label);
  }
}

TEST(Decoder, ReadsLongIconvInputInBoundedPieces) {
  const Encoding encoding = test::encoding_named("windows-1251");
  const std::string bytes(300000, '\xE0');  // а, which iconv writes 1024 at a time
  const std::u32string characters = test::decode_in_chunks(encoding, bytes, 65536);
  EXPECT_EQ(characters, std::u32string(300000, U'\u0430'));
}

// UTF-8 files that nobody here wrote, from this machine's documentation (the Debian
// reference in German and English, where installed, and the packages' copyright
// files): every one that glibc's iconv reads as valid UTF-8 decodes to exactly the
// text iconv reads, and that text encodes back to the file's bytes.
std::vector<std::filesystem::path> real_documents() {
  namespace fs = std::filesystem;
  std::vector<fs::path> paths;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/usr/share/debian-reference", error)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".de.html") || name.ends_with(".en.html")) paths.push_back(entry.path());
  }
  for (const auto& entry : fs::directory_iterator("/usr/share/doc", error)) {
    if (fs::is_regular_file(entry.path() / "copyright", error)) {
      paths.push_back(entry.path() / "copyright");
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

TEST(Decoder, ReadsRealUtf8DocumentsWithoutLoss) {
  const Encoding utf8 = builtin_encoding(EncodingKind::utf_8);
  const Encoding iconv_utf8{EncodingKind::iconv, "UTF-8", "UTF-8"};
  int documents = 0;
  int beyond_ascii = 0;
  for (const std::filesystem::path& path : real_documents()) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    const std::u32string expected = test::decode_in_chunks(iconv_utf8, bytes, 65536);
    if (expected.find(U'\uFFFD') != std::u32string::npos) continue;  // not valid UTF-8
    ++documents;
    beyond_ascii += expected.size() < bytes.size();
    EXPECT_EQ(test::decode_in_chunks(utf8, bytes, 65536), expected) << path;
    EXPECT_EQ(test::utf8_of(test::decode_in_chunks(utf8, bytes, 4099)), bytes) << path;
  }
  if (documents == 0) GTEST_SKIP() << "no UTF-8 documents on this machine";
  EXPECT_GT(beyond_ascii, 0);
}

}  // namespace
}  // namespace varneth
