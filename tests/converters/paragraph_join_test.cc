// SPDX-License-Identifier: MIT
// Joining a paragraph's lines, with words hyphenated at a line end rejoined.
#include "converters/paragraph_join.h"

#include <gtest/gtest.h>

namespace varneth::convert {
namespace {

TEST(ParagraphJoin, JoinsLinesAndRejoinsHyphenatedWords) {
  struct Case {
    std::vector<std::string> lines;
    std::string text;
  };
  const Case cases[] = {
      {{"For more than", "two centuries"}, "For more than two centuries"},
      {{"cargo ships and fer-", "ries through"}, "cargo ships and ferries through"},
      {{"die Bockwindm\xFC"
        "h-",
        "len"},
       "die Bockwindm\xFC"
       "hlen"},
      {{"wurde ge-", "\xE4ndert"}, "wurde ge\xE4ndert"},  // lower-case umlaut goes on
      {{"Nord-", "Ostsee"}, "Nord-Ostsee"},               // capital: a hyphenated compound
      {{"die Shell-", "Befehle"}, "die Shell-Befehle"},
      {{"is OP-", "TIONAL here"}, "is OPTIONAL here"},  // capitals on both sides: one word
      {{"the API-", "Aufruf"}, "the API-Aufruf"},       // a capital, then lower case
      {{"pages 3-", "5"}, "pages 3- 5"},                // no letter before, no letter after
      {{"a - ", "b"}, "a - b"},
      {{"M\xFChl\xAD", "Steine"}, "M\xFChlSteine"},        // soft hyphen: always one word
      {{"Ton\xADleiter und Takt"}, "Tonleiter und Takt"},  // an inner soft hyphen goes
      {{"  two   spaces  ", "", "  next "}, "two spaces next"},
      {{"ends with a hyphen-"}, "ends with a hyphen-"},
      {{"", ""}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(join_lines(c.lines), c.text) << (c.lines.empty() ? "" : c.lines[0]);
  }
}

TEST(ParagraphJoin, KeepsTheHyphenOfACompoundThatTheDocumentWritesElsewhere) {
  HyphenVocabulary vocabulary;
  for (const auto& [line, next] : {std::pair{"into the package-", "version/ folder"},
                                   {"a non-", "standard lamp"},
                                   {"every eve-", "ning"},
                                   {"a re-", "entry"},
                                   {"a non-", "stop run"}}) {
    want_broken_word(vocabulary, line, next);
  }
  learn_words(vocabulary, "unpack package-version/ here and a non-standard lens");
  learn_words(vocabulary, "the evening and a re-entry but reentry too");
  learn_words(vocabulary, "never learnt: the last word counts not as a non-stop");
  const std::string cases[][3] = {
      {"into the package-", "version/ folder", "into the package-version/ folder"},
      {"a non-", "standard lamp", "a non-standard lamp"},
      {"every eve-", "ning", "every evening"},  // no compound known
      {"a re-", "entry", "a reentry"},          // the word is known without the hyphen too
      {"a non-", "stop run", "a nonstop run"},  // learnt only from a line's last word
  };
  for (const auto& [line, next, joined] : cases) {
    EXPECT_EQ(join_lines({line, next}, &vocabulary), joined);
  }
}

}  // namespace
}  // namespace varneth::convert
