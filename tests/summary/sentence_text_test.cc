// SPDX-License-Identifier: MIT
#include "summary/sentence_text.h"

#include <gtest/gtest.h>

#include <string>

namespace varneth {
namespace {

// Checks how a Sentence's text becomes Unicode characters and UTF-8. Each byte of `text` is one
// unit that stands for one character. When `characters` is empty the units are mapped one by one,
// 0x80 to € and 0x81 to U+0081; otherwise `characters` supplies the result. Both tests fill a
// Sentence from a table row, the first comparing the whole text and the second a leading part of
// it.
TEST(SentenceText, IsTheSentencesCharactersElseTheCharactersOfItsUnits) {
  struct Case {
    std::string text;
    std::string characters;
    std::u32string expected;
    std::string utf8;
  };
  const Case cases[] = {
      {"Caf\xE9 \x80\x81\x9F", "", U"Café €\u0081Ÿ", "Café €\u0081Ÿ"},
      {std::string("a\0b", 3), "", std::u32string(U"a\0b", 3), std::string("a\0b", 3)},
      {"L\xF3"
       "dz \x81",
       "Łódz Ω", U"Łódz Ω", "Łódz Ω"},
      {"\x81", "\U0001F600", U"\U0001F600", "\U0001F600"},
  };
  for (const Case& c : cases) {
    Sentence sentence{};
    sentence.text = c.text;
    sentence.characters = c.characters;
    EXPECT_EQ(sentence_characters(sentence), c.expected) << c.text;
    // One character for each unit: the single byte 0x81 stands for the single U+1F600, though that
    // takes four bytes in UTF-8.
    EXPECT_EQ(sentence_characters(sentence).size(), c.text.size()) << c.text;
    EXPECT_EQ(sentence_utf8(sentence), c.utf8) << c.text;
  }
}

// A count of characters cuts the UTF-8 between two characters, of a sentence with and
// without characters of its own.
TEST(SentenceText, CutsTheUtf8AfterACountOfCharacters) {
  struct Case {
    std::string text;
    std::string characters;
    std::size_t count;
    std::string utf8;
  };
  const Case cases[] = {
      {"Caf\xE9 \x80!", "", 4, "Café"},
      {"Caf\xE9 \x80!", "", 6, "Café €"},
      {"Caf\xE9 \x80!", "", 0, ""},
      {"Caf\xE9 \x80!", "", 99, "Café €!"},
      {"\x81\x81\x81", "\U0001F600Ω\u0142", 1, "\U0001F600"},
      {"\x81\x81\x81", "\U0001F600Ω\u0142", 2, "\U0001F600Ω"},
      {"\x81\x81\x81", "\U0001F600Ω\u0142", 3, "\U0001F600Ω\u0142"},
      {"\x81\x81\x81", "\U0001F600Ω\u0142", 0, ""},
      {"\x81\x81\x81", "\U0001F600Ω\u0142", 4, "\U0001F600Ω\u0142"},
  };
  for (const Case& c : cases) {
    Sentence sentence{};
    sentence.text = c.text;
    sentence.characters = c.characters;
    // A count above the length gives the whole text, as 99 does for seven characters.
    EXPECT_EQ(sentence_utf8(sentence, c.count), c.utf8) << c.text << " " << c.count;
  }
}

}  // namespace
}  // namespace varneth
