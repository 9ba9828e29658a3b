#include "summary/sentence_text.h"

#include <gtest/gtest.h>

#include <string>

namespace varneth {
namespace {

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
    EXPECT_EQ(sentence_characters(sentence).size(), c.text.size()) << c.text;
    EXPECT_EQ(sentence_utf8(sentence), c.utf8) << c.text;
  }
}

}  // namespace
}  // namespace varneth
