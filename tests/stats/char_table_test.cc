// SPDX-License-Identifier: MIT
#include "stats/char_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace varneth {
namespace {

// Checks the table that holds a letter class and an HTML entity name for each of the 256 byte
// values. The classes are compared with a list of ranges that must cover all bytes without a gap.
// The names are checked twice: selected entries by their text, then the whole table for which
// bytes have a name at all and whether the upper ones are distinct.
TEST(CharTable, LetterClassesCoverTheirRangesInOrder) {
  struct Range {
    int first_byte;
    int last_byte;
    int first_class;  // -1: no byte of the range has a class
  };
  // Capital and small letters share their classes: 0x41 and 0x61 both start at 0, 0xC0 and 0xE0
  // both at 26. The range from 0xC0 to 0xD6 uses up 26 to 48, so 0xD9 goes on with 49 although two
  // bytes without a class lie between.
  const Range ranges[] = {
      {0x00, 0x40, -1}, {0x41, 0x5A, 0},  {0x5B, 0x60, -1}, {0x61, 0x7A, 0},  {0x7B, 0xBF, -1},
      {0xC0, 0xD6, 26}, {0xD7, 0xD8, -1}, {0xD9, 0xDD, 49}, {0xDE, 0xDE, -1}, {0xDF, 0xDF, 54},
      {0xE0, 0xF6, 26}, {0xF7, 0xF8, -1}, {0xF9, 0xFD, 49}, {0xFE, 0xFE, 55}, {0xFF, 0xFF, 56},
  };
  int next_byte = 0;
  for (const Range& r : ranges) {
    // Each range must start where the last one ended; a gap would leave bytes unchecked without
    // any failure.
    ASSERT_EQ(r.first_byte, next_byte);
    for (int b = r.first_byte; b <= r.last_byte; ++b) {
      // Classes rise with the byte inside a range: 0xC4 is the fifth byte from 0xC0, so 26 + 4 =
      // 30.
      const int expected = r.first_class < 0 ? -1 : r.first_class + (b - r.first_byte);
      EXPECT_EQ(char_table[b].bigram_class, expected) << "byte 0x" << std::hex << b;
    }
    next_byte = r.last_byte + 1;
  }
  EXPECT_EQ(next_byte, 256);
}

TEST(CharTable, EntityNamesAreThoseOfHtmlForLatin1) {
  struct Case {
    int byte;
    const char* name;
  };
  // Both 0x27 and 0x60 carry the name "quot", like the double quote at 0x22, so a name does not
  // lead back to a single byte. A byte without a name has an empty string.
  const Case cases[] = {
      {0x22, "quot"},   {0x26, "amp"},   {0x27, "quot"},  {0x3C, "lt"},     {0x3E, "gt"},
      {0x60, "quot"},   {0xA0, ""},      {0xA1, "iexcl"}, {0xA4, "curren"}, {0xA6, "brvbar"},
      {0xAD, "shy"},    {0xAF, "macr"},  {0xB5, "micro"}, {0xB7, "middot"}, {0xBC, "frac14"},
      {0xBF, "iquest"}, {0xC4, "Auml"},  {0xC6, "AElig"}, {0xD0, "ETH"},    {0xD7, "times"},
      {0xD8, "Oslash"}, {0xDE, "THORN"}, {0xDF, "szlig"}, {0xE6, "aelig"},  {0xF0, "eth"},
      {0xF7, "divide"}, {0xFC, "uuml"},  {0xFE, "thorn"}, {0xFF, "yuml"},   {0x00, ""},
      {0x41, ""},       {0x7F, ""},      {0x80, ""},      {0x9F, ""},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(char_table[c.byte].entity_name, c.name) << "byte 0x" << std::hex << c.byte;
  }
}

TEST(CharTable, OnlyTheSixMarkupBytesAndTheUpperHalfFromA1HaveNames) {
  int named = 0;
  std::set<std::string> upper_names;
  for (int b = 0; b < 256; ++b) {
    const char* name = char_table[b].entity_name;
    // Has to stop the test on null, because the first character of the name is read below.
    ASSERT_NE(name, nullptr) << b;
    const bool expected =
        b >= 0xA1 || b == 0x22 || b == 0x26 || b == 0x27 || b == 0x3C || b == 0x3E || b == 0x60;
    EXPECT_EQ(name[0] != '\0', expected) << "byte 0x" << std::hex << b;
    named += name[0] != '\0';
    if (b >= 0xA1) upper_names.insert(name);
  }
  // The upper part runs from 0xA1 to 0xFF, which is 255 - 161 + 1 = 95 bytes.
  EXPECT_EQ(named, 6 + 95);
  EXPECT_EQ(upper_names.size(), 95u);  // one distinct name per code
}

}  // namespace
}  // namespace varneth
