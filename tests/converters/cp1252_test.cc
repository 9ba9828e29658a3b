// SPDX-License-Identifier: MIT
// The Windows-1252 mapping: bytes of the code page, close equivalents, dropped
// characters, and the UTF-8 and UTF-16 decoders in front of it.
#include "converters/cp1252.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "converters/cp1252_table.h"

namespace varneth::convert {
namespace {

std::string mapped(char32_t code) {
  std::string out;
  append_cp1252(out, code);
  return out;
}

TEST(Cp1252, MapsEachCharacterToItsBytesAnEquivalentOrNothing) {
  struct Case {
    char32_t code;
    std::string bytes;
  };
  const Case cases[] = {
      {U'A', "A"},      {U'\t', " "},     {U'\n', " "},     {U'\r', " "},     {0x01, ""},
      {0x7F, ""},       {0x00E9, "\xE9"}, {0x00FC, "\xFC"}, {0x00DF, "\xDF"}, {0x00A0, " "},
      {0x00AD, "\xAD"}, {0x20AC, "\x80"}, {0x201E, "\x84"}, {0x201C, "\x93"}, {0x201D, "\x94"},
      {0x2019, "\x92"}, {0x2013, "\x96"}, {0x2014, "\x97"}, {0x2026, "\x85"}, {0x0152, "\x8C"},
      {0x017E, "\x9E"}, {0x2010, "-"},    {0x2212, "-"},    {0x2015, "\x97"}, {0x201B, "\x91"},
      {0x2032, "'"},    {0x202F, " "},    {0x2009, " "},    {0xFB01, "fi"},   {0xFB02, "fl"},
      {0xFB03, "ffi"},  {0x0141, "L"},    {0x010D, "c"},    {0x0151, "\xF6"}, {0x0171, "\xFC"},
      {0x0133, "ij"},   {0x017F, "s"},    {0x0085, ""},     {0x0081, ""},     {0x200B, ""},
      {0x4E2D, ""},     {0x1F600, ""},    {0xFFFD, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mapped(c.code), c.bytes) << std::hex << static_cast<unsigned>(c.code);
  }
}

TEST(Cp1252, EveryCharacterOfTheHighBytesMapsBack) {
  for (int i = 0; i < 32; ++i) {
    if (CP1252_HIGH[i] == 0) continue;
    EXPECT_EQ(mapped(CP1252_HIGH[i]), std::string(1, static_cast<char>(0x80 + i))) << i;
  }
}

TEST(Cp1252, CloseEquivalentsAreSortedForTheBinarySearch) {
  const CloseEquivalent* end = CLOSE_EQUIVALENTS + CLOSE_EQUIVALENT_COUNT;
  EXPECT_TRUE(std::adjacent_find(CLOSE_EQUIVALENTS, end, [](const auto& a, const auto& b) {
                return a.code >= b.code;
              }) == end);
}

TEST(Cp1252, DecodesUtf8AndDropsMalformedSequences) {
  struct Case {
    std::string utf8;
    std::string bytes;
  };
  // clang-format off
  const Case cases[] = {
      {"Gr\xC3\xBC\xC3\x9F" "e", "Gr\xFC\xDF" "e"},
      {"\xE2\x80\x9EHolz\xE2\x80\x9C", "\x84Holz\x93"},
      {"\xEF\xAC\x81nden", "finden"},
      {"a\xFF" "b", "ab"},                 // no lead byte
      {"a\xC3", "a"},                      // cut short at the end
      {"\xC3" "a", "a"},                   // lead byte without its continuation
      {"\xE0\x80\xAF" "x", "x"},           // overlong form of '/'
      {"\xF0\x80\x80\xAF" "x", "x"},       // the same in four bytes
      {"\xED\xA0\x80" "x", "x"},           // surrogate
      {"\xF0\x9F\x98\x80!", "!"},          // outside the code page
      {"\xF4\x90\x80\x80" "x", "x"},       // above U+10FFFF
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(utf8_to_cp1252(c.utf8), c.bytes) << c.utf8;
}

TEST(Cp1252, DecodesUtf16WithSurrogatePairs) {
  EXPECT_EQ(utf16_to_cp1252(u"M\u00FChle \u2013 \uFB02ach"), "M\xFChle \x96 flach");
  EXPECT_EQ(utf16_to_cp1252(u"a\U0001F600b"), "ab");
  const char16_t unpaired[] = {u'a', 0xD800, u'b', 0xDC00, u'c', 0};
  EXPECT_EQ(utf16_to_cp1252(unpaired), "abc");
}

TEST(Cp1252, UndoesADoubleUtf8EncodingOnly) {
  struct Case {
    std::string text;
    std::string once;
  };
  const Case cases[] = {
      {"Windm\xC3\x83\xC2\xBChlen", "Windm\xC3\xBChlen"},
      {"Windm\xC3\xBChlen", "Windm\xC3\xBChlen"},  // encoded once already
      {"plain", "plain"},
      {"\xE2\x80\x93", "\xE2\x80\x93"},  // above U+00FF: not Latin-1 taken for UTF-8
      {"\xC3\x83", "\xC3\x83"},          // "Ã" alone decodes to no UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(undo_double_utf8(c.text), c.once) << c.text;
}

}  // namespace
}  // namespace varneth::convert
