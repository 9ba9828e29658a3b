// SPDX-License-Identifier: MIT
// Character references: the generated table of named references, numeric references
// as HTML reads them (digit overflow included), and writing numeric references.
#include "encoding/html_references.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace varneth {
namespace {

// Checks the lookup of named character references, the reading of numeric ones and the writing of
// decimal ones. Names are passed without the ampersand and the semicolon, and each table gives the
// expected characters or marks the name as no reference. The test on the generated table protects
// the order that find_named_reference needs for its search.
TEST(HtmlReferences, FindsNamedReferencesCaseAndAll) {
  struct Case {
    const char* name;
    char32_t first;  // 0: none
    // Nonzero only for a name that stands for two characters, such as fjlig.
    char32_t second;
  };
  const Case cases[] = {
      {"rsquo", 0x2019, 0}, {"mdash", 0x2014, 0},
      {"euro", 0x20AC, 0},  {"AElig", 0x00C6, 0},
      {"AMP", 0x0026, 0},   {"amp", 0x0026, 0},
      {"zwnj", 0x200C, 0},  {"NotEqualTilde", 0x2242, 0x0338},
      {"fjlig", 'f', 'j'},  {"Afr", 0x1D504, 0},
      {"RSQUO", 0, 0},      {"rsquo;", 0, 0},
      {"", 0, 0},           {"nbs", 0, 0},
      {"zzz", 0, 0},
  };
  for (const Case& c : cases) {
    const NamedReference* reference = find_named_reference(c.name);
    if (c.first == 0) {
      EXPECT_EQ(reference, nullptr) << c.name;
      continue;
    }
    // Stops here on null, since the next lines read through the pointer.
    ASSERT_NE(reference, nullptr) << c.name;
    EXPECT_EQ(reference->first, c.first) << c.name;
    EXPECT_EQ(reference->second, c.second) << c.name;
  }
}

TEST(HtmlReferences, TableIsSortedForTheBinarySearch) {
  EXPECT_EQ(NAMED_REFERENCE_COUNT, 2125u);
  for (std::size_t i = 1; i < NAMED_REFERENCE_COUNT; ++i) {
    // The order is by byte value, capitals before small letters. A strict less-than also rules out
    // two equal names.
    EXPECT_LT(std::string_view(NAMED_REFERENCES[i - 1].name), NAMED_REFERENCES[i].name);
  }
  for (std::size_t i = 0; i < NAMED_REFERENCE_COUNT; ++i) {
    // Compares addresses, so the search has to reach every row, the first and the last included.
    EXPECT_EQ(find_named_reference(NAMED_REFERENCES[i].name), &NAMED_REFERENCES[i]);
  }
}

TEST(HtmlReferences, DecodesNumericReferencesAsHtmlDoes) {
  struct Case {
    const char* name;
    char32_t code;  // 0: not a numeric reference
  };
  // 128 to 159 are read as Windows-1252 bytes, so 128 gives the euro sign, while 129, undefined
  // there, stays U+0081. Zero, surrogates and values above 10FFFF give U+FFFD. The long digit
  // strings exceed 64 bits: a sum that wrapped could land on a valid character.
  const Case cases[] = {
      {"#8217", 0x2019},
      {"#x2014", 0x2014},
      {"#X2014", 0x2014},
      {"#xaBc", 0x0ABC},
      {"#65", 'A'},
      {"#0000065", 'A'},
      {"#x0041", 'A'},
      {"#128", 0x20AC},
      {"#x80", 0x20AC},
      {"#150", 0x2013},
      {"#129", 0x0081},
      {"#x9F", 0x0178},
      {"#160", 0x00A0},
      {"#0", 0xFFFD},
      {"#xD800", 0xFFFD},
      {"#xDFFF", 0xFFFD},
      {"#x10FFFF", 0x10FFFF},
      {"#x110000", 0xFFFD},
      {"#1114112", 0xFFFD},
      {"#99999999999999999999999", 0xFFFD},
      {"#xFFFFFFFFFFFFFFFFFFFF", 0xFFFD},
      {"#13", 0x0D},
      {"#xFFFE", 0xFFFE},
      {"#", 0},
      {"#x", 0},
      {"#X", 0},
      {"#12a", 0},
      {"#-1", 0},
      {"#+1", 0},
      {"# 1", 0},
      {"#x1g", 0},
      {"x41", 0},
      {"", 0},
      {"#\xD9\xA1", 0},  // an Arabic-Indic digit is no digit
  };
  for (const Case& c : cases) {
    const std::optional<char32_t> code = numeric_reference(c.name);
    // Zero can mean "none" in the table because even #0 yields U+FFFD.
    if (c.code == 0) {
      EXPECT_FALSE(code.has_value()) << c.name;
    } else {
      EXPECT_EQ(code.value_or(0), c.code) << c.name;
    }
  }
}

TEST(HtmlReferences, WritesDecimalNumericReferences) {
  struct Case {
    char32_t code;
    const char* text;
  };
  // A surrogate or a value above 10FFFF is written as 65533, which is U+FFFD. Zero is written as
  // it is, although reading it back gives U+FFFD.
  const Case cases[] = {
      {0, "&#0;"},
      {'A', "&#65;"},
      {0x2019, "&#8217;"},
      {0x1F600, "&#128512;"},
      {0x10FFFF, "&#1114111;"},
      {0xD800, "&#65533;"},
      {0x110000, "&#65533;"},
  };
  for (const Case& c : cases) {
    char out[NUMERIC_REFERENCE_MAX_LENGTH];
    const int length = write_numeric_reference(c.code, out);
    // The text is taken by its length, without relying on a final NUL. The longest one here, for
    // 10FFFF, has 10 characters.
    EXPECT_EQ(std::string(out, length), c.text);
  }
}

}  // namespace
}  // namespace varneth
