// SPDX-License-Identifier: MIT
#include "reader/sentence_boundary.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reader/reader_support.h"

namespace varneth {
namespace {

using namespace std::string_literals;

struct Outcome {
  bool declined;
  std::optional<std::string> sentence;
};

// Offers `pending` as the whole pending text of a fresh pass, with a byte of room
// behind it, and reports what became of it.
Outcome offer(const std::string& pending, bool final_boundary = false) {
  std::vector<char> buffer(pending.begin(), pending.end());
  buffer.push_back('#');
  char* const start = buffer.data();
  char* cursor = start + pending.size();
  auto document = std::make_unique<Document>();
  Sentence* last = nullptr;
  if (final_boundary) {
    close_final_sentence(*document, last, start, cursor);
  } else {
    EXPECT_EQ(close_sentence(*document, last, start, cursor), 1);
  }
  const bool declined = cursor != start;
  if (declined) {
    EXPECT_EQ(cursor, start + pending.size()) << pending;
  }
  const std::vector<std::string> texts = test::sentence_texts(*document);
  EXPECT_LE(texts.size(), 1u);
  EXPECT_EQ(last, document->sentences.get());
  if (texts.empty()) return {declined, std::nullopt};
  return {declined, texts[0]};
}

// A pending text that is accepted, and the Sentence it becomes, if any.
struct Case {
  std::string pending;
  std::optional<std::string> sentence;
};

TEST(CloseSentence, DeclinesAfterAbbreviationsInitialsNumbersAndYahoo) {
  const std::string cases[] = {
      "Das sagte Dr.",
      "Dr.",
      "Wir kommen usw.",
      "Obst, Brot etc.",
      "Es sprach Prof.",
      "Rot bzw.",
      "Das ist USW.",  // folded to "usw." before the look-up
      "Das war (Dr.",
      "am 3.",
      "12 34.",
      "J.",
      "J. R.",
      "A.",
      "Das ist z.B.",  // the word is "B."
      "die x-Achse a-b.",
      "AT&T.",
      "Wir nutzen Yahoo!",
      "Wir nutzen YAHOO!",
      "Wir (yahoo!",
      "die \xE4nd.",
      "Preis dd&shpg.",  // the word is "shpg."
  };
  for (const std::string& pending : cases) {
    const Outcome outcome = offer(pending);
    EXPECT_TRUE(outcome.declined) << pending;
    EXPECT_EQ(outcome.sentence, std::nullopt) << pending;
  }
}

TEST(CloseSentence, AcceptsOtherEndsAndKeepsTextWithTwoLetters) {
  const Case cases[] = {
      {"Das war gut!", "Das war gut!"},
      {"  Ab.", "Ab."},
      {"\tAb.", "\tAb."},  // only byte 32 counts as a leading space
      {"Zwei W\xF6rter ", "Zwei W\xF6rter "},
      {"Kein Punkt", "Kein Punkt"},
      {"Ist das so?", "Ist das so?"},
      {"\xC4nd.", "\xC4nd."},  // 'Ä' is not folded, so no abbreviation
      {"Nr. 5 ist gut.", "Nr. 5 ist gut."},
      {"Text .", "Text ."},
      {"-yahoo!", "-yahoo!"},  // '-' does not end the word before a '!'
      {"ein a-bc.", "ein a-bc."},
      {"ab\0cd."s, "ab\0cd."s},  // a NUL byte is text like any other
      {"Wort " + std::string(300, 'x') + ".", "Wort " + std::string(300, 'x') + "."},
      {"1,5 x!", {}},
      {"..", {}},
      {"\xE4\xF6\xFC x!", {}},  // bytes above 127 are no ASCII letters
      {"     ", {}},
      {"\0."s, {}},
  };
  for (const Case& c : cases) {
    const Outcome outcome = offer(c.pending);
    EXPECT_FALSE(outcome.declined) << c.pending;
    EXPECT_EQ(outcome.sentence, c.sentence) << c.pending;
  }
}

TEST(CloseSentence, LeavesAPendingTextOfOneByteUntouched) {
  for (const std::string pending : {"", ".", "x"}) {
    std::string buffer = pending + "#";
    char* const start = buffer.data();
    char* cursor = start + pending.size();
    auto document = std::make_unique<Document>();
    Sentence* last = nullptr;
    close_sentence(*document, last, start, cursor);
    EXPECT_EQ(cursor, start + pending.size());
    EXPECT_EQ(buffer, pending + "#") << "nothing is written, not even the terminator";
  }
}

TEST(CloseSentence, AppendsInOrderAndLinksTheLastSentence) {
  char buffer[64];
  auto document = std::make_unique<Document>();
  Sentence* last = nullptr;
  for (const std::string text : {"Erster Satz.", "Dr.", " Zweiter Satz!", "x.", "Dritter "}) {
    char* cursor = buffer;
    for (const char c : text) *cursor++ = c;
    close_sentence(*document, last, buffer, cursor);
  }
  EXPECT_EQ(test::sentence_texts(*document),
            (std::vector<std::string>{"Erster Satz.", "Zweiter Satz!", "Dritter "}));
  EXPECT_EQ(last, document->sentences->next->next.get());
  EXPECT_EQ(last->next, nullptr);
  EXPECT_EQ(last->score, 0);
  EXPECT_TRUE(last->profile.nonzero.empty());
}

// The end of a pass takes what is pending without the tests for a false end.
TEST(CloseFinalSentence, AcceptsWhateverQualifies) {
  const Case cases[] = {
      {"Wir treffen uns am 3.", "Wir treffen uns am 3."},
      {"Siehe Nr.", "Siehe Nr."},
      {"  Dr.", "Dr."},
      {"Wir nutzen Yahoo!", "Wir nutzen Yahoo!"},
      {"J.", {}},
      {"x", {}},
      {"", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) {
    const Outcome outcome = offer(c.pending, true);
    EXPECT_FALSE(outcome.declined) << c.pending;
    EXPECT_EQ(outcome.sentence, c.sentence) << c.pending;
  }
}

}  // namespace
}  // namespace varneth
