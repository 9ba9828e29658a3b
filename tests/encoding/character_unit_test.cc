// SPDX-License-Identifier: MIT
// The units the statistics read for characters of any document: Windows-1252 bytes,
// base letters, and the neutral unit, which must trigger nothing.
#include "encoding/character_unit.h"

#include <gtest/gtest.h>

#include "common/ascii.h"
#include "encoding/base_letters.h"
#include "encoding/windows_1252.h"
#include "stats/char_table.h"

namespace varneth {
namespace {

TEST(CharacterUnit, IsTheByteTheBaseLetterOrTheNeutralUnit) {
  struct Case {
    char32_t code;
    unsigned char unit;
  };
  const Case cases[] = {
      {U'A', 'A'},
      {0x00, 0x00},
      {0x1A, 0x1A},
      {0x00E9, 0xE9},          // e with acute
      {0x00A0, 0xA0},          // no-break space
      {0x20AC, 0x80},          // euro sign
      {0x2019, 0x92},          // right single quotation mark
      {0x0152, 0x8C},          // OE ligature
      {0x017D, 0x8E},          // Z with caron
      {0x0192, 0x83},          // f with hook
      {0x0081, 0x81},          // the C1 control of an undefined byte
      {0x0142, 'l'},           // l with stroke
      {0x0141, 'L'},           // L with stroke
      {0x010D, 'c'},           // c with caron
      {0x0151, 'o'},           // o with double acute
      {0x0171, 'u'},           // u with double acute
      {0x0131, 'i'},           // dotless i
      {0x0133, 'i'},           // ij ligature
      {0x017F, 's'},           // long s
      {0x0219, 's'},           // s with comma below
      {0x021B, 't'},           // t with comma below
      {0x01C6, 'd'},           // dz with caron
      {0x01FD, 0xE6},          // ae with acute
      {0x01FE, 0xD8},          // O with stroke and acute
      {0x1E9E, 0xDF},          // capital sharp s
      {0x1EC7, 'e'},           // e with circumflex and dot below
      {0x1EF9, 'y'},           // y with tilde
      {0x0259, NEUTRAL_UNIT},  // schwa
      {0x0080, NEUTRAL_UNIT},  // a C1 control Windows-1252 has no byte for
      {0x0085, NEUTRAL_UNIT},
      {0x03B1, NEUTRAL_UNIT},   // alpha
      {0x0416, NEUTRAL_UNIT},   // Cyrillic zhe
      {0x4E2D, NEUTRAL_UNIT},   // a CJK ideograph
      {0x1F600, NEUTRAL_UNIT},  // an emoji
      {0xFFFD, NEUTRAL_UNIT},
      {0xFEFF, NEUTRAL_UNIT},
      {0x2009, NEUTRAL_UNIT},  // thin space
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unit_of(c.code), c.unit) << std::hex << static_cast<unsigned>(c.code);
  }
}

TEST(CharacterUnit, TheNeutralUnitHasNoClassNoNameAndNoRule) {
  const CharEntry& entry = char_table[NEUTRAL_UNIT];
  EXPECT_EQ(entry.bigram_class, -1);
  EXPECT_STREQ(entry.entity_name, "");
  EXPECT_FALSE(is_ascii_blank(NEUTRAL_UNIT));
  EXPECT_GE(NEUTRAL_UNIT, 0x80);  // not ASCII: no letter, digit, punctuation or control
  // Windows-1252 itself has no character for it, so no document text means it.
  EXPECT_EQ(cp1252_to_unicode(NEUTRAL_UNIT), char32_t{NEUTRAL_UNIT});
}

TEST(BaseLetters, AreLettersOfWindows1252) {
  int letters = 0;
  for (char32_t code = 0x0100; code < 0x1F00; ++code) {
    const unsigned char base = base_letter(code);
    if (base == 0) continue;
    ++letters;
    // An ASCII letter or ae, sharp s (with a letter class), or o with stroke, which has
    // none in the character table, as the code page's own o with stroke has none.
    const bool has_class = char_table[base].bigram_class >= 0;
    EXPECT_TRUE(is_ascii_letter(base) || (has_class && base >= 0xC0) || base == 0xD8 ||
                base == 0xF8)
        << std::hex << static_cast<unsigned>(code);
  }
  // All of Latin Extended-A but the two OE ligatures, most of -B and Additional.
  EXPECT_GT(letters, 500);
  for (char32_t code = 0x0100; code < 0x0180; ++code) {
    if (code == 0x0152 || code == 0x0153) continue;
    EXPECT_NE(base_letter(code), 0) << static_cast<unsigned>(code);
  }
}

TEST(BaseLetters, KeepTheCaseOfTheLetter) {
  // Capital and small letters of a pair map to the capital and small base letter.
  for (const unsigned capital : {0x0100u, 0x0141u, 0x01CDu, 0x1E00u, 0x1EA0u}) {
    const unsigned char upper = base_letter(capital);
    const unsigned char lower = base_letter(capital + 1);
    EXPECT_TRUE(upper >= 'A' && upper <= 'Z') << capital;
    EXPECT_EQ(ascii_lower(static_cast<char>(upper)), static_cast<char>(lower)) << capital;
  }
  EXPECT_EQ(base_letter(0x00FF), 0);  // ÿ is a letter of the code page itself
  EXPECT_EQ(base_letter(0x0250), 0);  // beyond the covered blocks
}

}  // namespace
}  // namespace varneth
