// SPDX-License-Identifier: MIT
// The system's decoders on Windows, its code pages: which labels name one, their
// characters at every split (a character cut by a chunk or by a block of the decoder),
// what they cannot read, and long input.
#include <gtest/gtest.h>

#include <string>

#include "encoding/decoder.h"
#include "encoding/encoding_label.h"
#include "encoding/encoding_support.h"
#include "encoding/unicode.h"

namespace varneth {
namespace {

TEST(CodePageDecoder, KnowsTheLabelsOfItsCodePagesAndNoOther) {
  for (const char* label : {"ibm866", "iso-8859-2", "iso-8859-8-i", "iso-8859-15", "koi8-r",
                            "koi8-u", "macintosh", "x-mac-cyrillic", "windows-874", "cp1250",
                            "windows-1258", "shift_jis", "euc-jp", "big5", "euc-kr"}) {
    const std::optional<Encoding> encoding = find_encoding(label);
    ASSERT_TRUE(encoding.has_value()) << label;
    EXPECT_EQ(encoding->kind, EncodingKind::iconv) << label;
  }
  // No code page; no iconv to ask about names outside the table of labels.
  for (const char* label : {"iso-8859-16", "hz-gb-2312", "iso-2022-kr", "iso-2022-cn",
                            "replacement", "CP850", "UTF-7", "utf-9"}) {
    EXPECT_FALSE(find_encoding(label).has_value()) << label;
  }
}

TEST(CodePageDecoder, ReadsItsEncodingsAlikeAtEverySplit) {
  struct Case {
    const char* label;
    std::string bytes;
    std::u32string characters;
  };
  // clang-format off
  const Case cases[] = {
      {"windows-1250", "\xA3\xF3\x9F\xEA", U"Łóźę"},
      {"koi8-r", "\xF0\xD2\xC9\xD7\xC5\xD4", U"Привет"},
      {"iso-8859-7", "\xE1\xE2\xE3", U"αβγ"},
      {"ibm866", "\xAC\xA8\xE0", U"мир"},
      {"shift_jis", "\x93\xFA\x96\x7B\x8C\xEA" "abc", U"日本語abc"},
      {"euc-jp", "\xC6\xFC\xCB\xDC", U"日本"},
      {"big5", "\xA4\xA4\xA4\xE5", U"中文"},
      {"euc-kr", "\xC7\xD1\xB1\xDB", U"한글"},
      // Across the end of the decoder's first block of 4096 bytes.
      {"shift_jis", std::string(4095, 'a') + "\x93\xFA", std::u32string(4095, U'a') + U"日"},
      {"big5", std::string(4095, 'a') + "\xA4\xA4" "b", std::u32string(4095, U'a') + U"中b"},
      // Cut by the end of the text.
      {"shift_jis", "a\x93", U"a\uFFFD"},
      {"euc-kr", "\xC7", U"\uFFFD"},
  };
  // clang-format on
  for (const Case& c : cases) {
    test::expect_decodes_at_every_split(test::encoding_named(c.label), c.bytes, c.characters,
                                        c.label);
  }
}

// GB18030's four-byte sequences, where the system has its code page.
TEST(CodePageDecoder, ReadsGb18030AlikeAtEverySplit) {
  if (!find_encoding("gb18030")) GTEST_SKIP() << "no code page 54936 here";
  const Encoding encoding = test::encoding_named("gb18030");
  test::expect_decodes_at_every_split(encoding, "\xD6\xD0\x81\x30\x81\x30x", U"中\u0080x", "short");
  test::expect_decodes_at_every_split(encoding, std::string(4094, 'a') + "\x81\x30\x81\x30",
                                      std::u32string(4094, U'a') + U"\u0080", "across a block");
  test::expect_decodes_at_every_split(encoding, "\x95\x32\x82\x36", U"\U00010000", "astral");
}

// ISO-2022-JP's shift states, where the system has its code page: each piece that
// the decoder cuts starts in the state it had in the whole text.
TEST(CodePageDecoder, ReadsIso2022JpAlikeAtEverySplit) {
  if (!find_encoding("iso-2022-jp")) GTEST_SKIP() << "no code page 50220 here";
  const Encoding encoding = test::encoding_named("iso-2022-jp");
  std::string long_run = "\x1B$B";
  for (int i = 0; i < 2100; ++i) long_run += "\x46\x7C";
  const std::pair<std::string, std::u32string> cases[] = {
      {"a\x1B$B\x46\x7C\x4B\x5C\x1B(Bb", U"a日本b"},
      {std::string(4094, 'a') + "\x1B$B\x46\x7C\x1B(Bb", std::u32string(4094, U'a') + U"日b"},
      {long_run + "\x1B(Bb", std::u32string(2100, U'日') + U"b"},
  };
  for (const auto& [bytes, characters] : cases) {
    test::expect_decodes_at_every_split(encoding, bytes, characters, "iso-2022-jp");
  }
}

// Whatever the bytes, every one is read, none twice, and the text decodes alike
// however it is cut.
TEST(CodePageDecoder, ReadsAnyBytesAlikeAtEverySplit) {
  std::string all;
  for (int i = 255; i >= 0; --i) all += static_cast<char>(i);
  for (const char* label : {"shift_jis", "euc-jp", "big5", "euc-kr", "windows-874", "gb18030"}) {
    const std::optional<Encoding> encoding = find_encoding(label);
    if (!encoding) continue;
    const std::u32string whole = test::decode_in_chunks(*encoding, all);
    EXPECT_GE(whole.size(), 128u) << label;
    EXPECT_LE(whole.size(), all.size()) << label;
    for (const char32_t c : whole) EXPECT_TRUE(is_scalar_value(c)) << label;
    test::expect_decodes_at_every_split(*encoding, all, whole, label);
  }
}

TEST(CodePageDecoder, ReadsLongInputInBoundedPieces) {
  const Encoding encoding = test::encoding_named("windows-1251");
  const std::string bytes(300000, '\xE0');
  EXPECT_EQ(test::decode_in_chunks(encoding, bytes, 65536), std::u32string(300000, U'\u0430'));
}

}  // namespace
}  // namespace varneth
