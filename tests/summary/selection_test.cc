// SPDX-License-Identifier: MIT
#include "summary/selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_documents.h"

namespace varneth {
namespace {

using test::chosen_indices;
using test::make_scored_document;
using test::SentenceSetup;
using Bins = std::vector<std::pair<int, int32_t>>;

// X and W are similar both ways, X against Y only with X first; Z is like nothing.
const Bins X = {{0, 100}, {1, 100}};
// The expected marks below fit a measure of how much of the second profile the first one covers,
// in millionths. X first covers 200 of the 210 in W, about 952381, and W first covers all of X, so
// the two are similar in either order.
const Bins W = {{0, 100}, {1, 100}, {2, 10}};
// X first covers all of Y, but Y first covers 100 of the 200 in X, which is 500000 and too little.
// This pair therefore shows which of two Sentences the selection puts first.
const Bins Y = {{0, 100}};
const Bins Z = {{5, 100}};

std::vector<int> redundant_indices(Document& document) {
  std::vector<int> result;
  const auto all = test::sentences_of(document);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i]->redundant) result.push_back(static_cast<int>(i));
  }
  return result;
}

// With p at 0 the budget is n as given; a positive p replaces n. The capture must end before
// another one starts, since gtest allows one stdout capturer at a time.
int32_t select_quietly(Document& document, int32_t n, int32_t p, std::string* printed = nullptr) {
  testing::internal::CaptureStdout();
  const int32_t result = select_sentences(document, n, p);
  const std::string out = testing::internal::GetCapturedStdout();
  if (printed != nullptr) *printed = out;
  return result;
}

TEST(Selection, MarksRepeatsInDocumentOrder) {
  struct Case {
    const char* name;
    std::vector<SentenceSetup> sentences;
    std::vector<int> redundant;
  };
  const std::string text = "Ein Satz.";
  const std::string longer = "Ein laengerer Satz.";
  // In a pair the shorter text goes first, and on equal lengths the later Sentence does. So {Y, X}
  // of equal length compares X against Y and marks 1, while {X, Y} compares Y against X and marks
  // nothing. The limit itself is not similar: {0: 4} covers 4 of the 5 in {0: 4, 1: 1}, exactly
  // 800000.
  const Case cases[] = {
      {"four similar followers mark the first too",
       {{text, 1, X}, {text, 2, X}, {text, 3, X}, {text, 4, X}, {text, 5, X}},
       {0, 1, 2, 3, 4}},
      {"three similar followers leave the first alone",
       {{text, 1, X}, {text, 2, X}, {text, 3, X}, {text, 4, X}, {text, 5, Z}},
       {1, 2, 3}},
      {"similar profiles that are not identical",
       {{text, 1, X}, {text, 2, W}, {text, 3, W}, {text, 4, W}, {text, 5, W}},
       {0, 1, 2, 3, 4}},
      {"after a dissimilar pair the partner becomes the current one",
       {{text, 1, Z}, {text, 2, X}, {text, 3, X}},
       {2}},
      {"the shorter text comes first", {{longer, 1, Y}, {text, 2, X}}, {1}},
      {"the shorter text comes first, the other way", {{longer, 1, X}, {text, 2, Y}}, {}},
      {"on equal lengths the partner comes first", {{text, 1, Y}, {text, 2, X}}, {1}},
      {"on equal lengths the partner comes first, the other way", {{text, 1, X}, {text, 2, Y}}, {}},
      {"800000 is not similar", {{text, 1, {{0, 4}, {1, 1}}}, {text, 2, {{0, 4}}}}, {}},
      {"800001 is similar", {{text, 1, {{0, 800001}, {1, 199999}}}, {text, 2, {{0, 800001}}}}, {1}},
      {"profiles cancelled to zero are never similar", {{text, 1, {}}, {text, 2, {}}}, {}},
  };
  for (const Case& c : cases) {
    auto document = make_scored_document(c.sentences);
    // The budget of 1 has no bearing on the expected marks, which cover the whole document however
    // few Sentences are chosen.
    select_quietly(*document, 1, 0);
    EXPECT_EQ(redundant_indices(*document), c.redundant) << c.name;
  }
}

// A lower score ranks better. A first pass takes Sentences in rank order and passes over repeats,
// junk and a score equal to the previous one; if the budget is not used up, a fill-up takes what
// was passed over, except texts above 4000 bytes.
TEST(Selection, ChoosesBestFirstAndFillsUp) {
  struct Case {
    const char* name;
    std::vector<SentenceSetup> sentences;
    int32_t n;
    std::vector<int> chosen;
  };
  const std::string text = "Ein Satz.";
  // These two values sit on either side of the junk limit. Both Sentences score 10 against 20 and
  // so rank first, yet the one with 140001 loses its place to the second Sentence.
  Bins junk = {{CATCH_ALL_BIN, 140001}};
  Bins not_junk = {{CATCH_ALL_BIN, 140000}};
  // Chosen indices are in document order, not in rank order. With the scores 10, 10 and 20 and a
  // budget of 2, the result is {1, 2}: of the two equal scores the later Sentence is taken, and
  // index 0 has to wait for the fill-up.
  const Case cases[] = {
      {"a repeat of the best-ranked Sentence is excluded",
       {{text, 10, X}, {text, 30, Z}, {text, 20, X}},
       2,
       {0, 1}},
      {"junk is passed over", {{text, 10, junk}, {text, 20, Z}}, 1, {1}},
      {"140000 is not junk", {{text, 10, not_junk}, {text, 20, Z}}, 1, {0}},
      {"a best score of 0 equals the previous score", {{text, 0, Z}, {text, 5, Y}}, 1, {1}},
      {"an equal score is passed over",
       {{text, 10, {{10, 5}}}, {text, 10, {{20, 5}}}, {text, 20, {{30, 5}}}},
       2,
       {1, 2}},
      {"the fill-up takes it",
       {{text, 10, {{10, 5}}}, {text, 10, {{20, 5}}}, {text, 20, {{30, 5}}}},
       3,
       {0, 1, 2}},
      {"the fill-up takes redundant and junk Sentences",
       {{text, 10, X}, {text, 20, X}, {text, 30, junk}},
       3,
       {0, 1, 2}},
      {"4000 bytes fit, 4001 never",
       {{std::string(4001, 'a'), 10, {{10, 5}}}, {std::string(4000, 'b'), 20, {{20, 5}}}},
       2,
       {1}},
      {"no budget chooses nothing", {{text, 10, X}}, 0, {}},
      {"a negative budget chooses nothing", {{text, 10, X}}, -2, {}},
  };
  for (const Case& c : cases) {
    auto document = make_scored_document(c.sentences);
    // The result is the budget, not the number of Sentences chosen: it stays 2 where the 4001-byte
    // text leaves one chosen, and -2 comes back unchanged.
    EXPECT_EQ(select_quietly(*document, c.n, 0), c.n) << c.name;
    EXPECT_EQ(chosen_indices(*document), c.chosen) << c.name;
  }
}

// The budget goes back to the caller, which prints it; the selection prints nothing.
TEST(Selection, TurnsAPercentageIntoABudget) {
  struct Case {
    int sentences;
    int32_t p;
    int32_t n;
  };
  // The budget is sentences * p / 100, rounded down: 5 * 39 / 100 gives 1. The product needs more
  // than 32 bits, and the quotient is capped: 200 * 2147483647 / 100 is 4294967294, which becomes
  // 2147483647.
  const Case cases[] = {
      {5, 10, 0},
      {5, 100, 5},
      {5, 39, 1},
      {5, 2147483647, 107374182},
      {200, 2147483647, 2147483647},
  };
  for (const Case& c : cases) {
    std::vector<SentenceSetup> setups;
    for (int i = 0; i < c.sentences; ++i) setups.push_back({"Ein Satz.", i + 1, X});
    auto document = make_scored_document(setups);
    std::string printed;
    // The 7 must not show up in any result, because the percentage takes its place.
    EXPECT_EQ(select_quietly(*document, 7, c.p, &printed), c.n);
    EXPECT_EQ(printed, "");
    // All Sentences here are repeats of one profile, so reaching this count depends on the
    // fill-up. A budget beyond the document chooses every Sentence.
    const std::size_t expected_chosen = std::min<std::size_t>(c.n, c.sentences);
    EXPECT_EQ(chosen_indices(*document).size(), expected_chosen) << c.p;
  }
}

TEST(Selection, PrintsNothingWithoutAPercentage) {
  auto document = make_scored_document({{"Ein Satz.", 1, X}});
  std::string printed;
  select_quietly(*document, 1, 0, &printed);
  EXPECT_EQ(printed, "");
}

// The marks of both repeat passes. The walk steps over a block of equal Sentences at
// once; the marks must stay those of comparing every pair.
struct Marks {
  std::vector<int> redundant;  // positions in document order
  std::vector<int> excluded;   // positions in the rank list
};

Marks select_and_collect(Document& document) {
  testing::internal::CaptureStdout();
  select_sentences(document, 1, 0);
  testing::internal::GetCapturedStdout();
  Marks marks;
  int position = 0;
  // The document owns both chains, so these raw pointers are valid only while it lives.
  for (const Sentence* s = document.sentences.get(); s != nullptr; s = s->next.get()) {
    if (s->redundant) marks.redundant.push_back(position);
    ++position;
  }
  // Rank positions are numbered separately, so the same number in both vectors can mean different
  // Sentences.
  position = 0;
  for (const RankNode* node = document.rank_list.get(); node != nullptr; node = node->next.get()) {
    if (node->excluded) marks.excluded.push_back(position);
    ++position;
  }
  return marks;
}

TEST(Selection, MarksRepeatsAsComparingEveryPairWould) {
  struct Case {
    // In the interleaved case the document order alternates X and Z, so no neighbours are similar
    // and nothing is redundant. The rank list reads X X X X Z Z Z: three followers leave position
    // 0 alone, and Z at 4 starts a new run, which gives {1, 2, 3, 5, 6}.
    const char* name;
    std::vector<SentenceSetup> sentences;
    Marks marks;
  };
  const std::string text = "Ein Satz.";
  const std::string longer = "Ein laengerer Satz.";
  // The scores give the rank list; ascending scores keep the document order.
  // clang-format off
  const Case cases[] = {
      {"a dissimilar sentence between repeats breaks the run",
       {{text, 1, X}, {text, 2, X}, {text, 3, Z}, {text, 4, X}, {text, 5, X}, {text, 6, X},
        {text, 7, X}},
       {{1, 4, 5, 6}, {1, 4, 5, 6}}},
      {"runs of different similar repeats add up",
       {{text, 1, X}, {text, 2, W}, {text, 3, W}, {text, 4, X}, {text, 5, X}},
       {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}}},
      {"three repeats leave the first alone, a fourth marks it",
       {{text, 1, X}, {text, 2, X}, {text, 3, X}, {text, 4, X}, {text, 5, Z}, {text, 6, X},
        {text, 7, X}, {text, 8, X}, {text, 9, X}, {text, 10, X}},
       {{1, 2, 3, 5, 6, 7, 8, 9}, {1, 2, 3, 5, 6, 7, 8, 9}}},
      {"a repeated profile in a text of another length is compared anew",
       {{text, 1, X}, {longer, 2, Y}, {longer, 3, Y}, {text, 4, Y}, {longer, 5, Y}},
       {{1, 2, 3, 4}, {1, 2, 3, 4}}},
      {"the rank order groups repeats that the document order interleaves",
       {{text, 1, X}, {text, 5, Z}, {text, 2, X}, {text, 6, Z}, {text, 3, X}, {text, 7, Z},
        {text, 4, X}},
       {{}, {1, 2, 3, 5, 6}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    auto document = make_scored_document(c.sentences);
    const Marks marks = select_and_collect(*document);
    EXPECT_EQ(marks.redundant, c.marks.redundant) << c.name;
    EXPECT_EQ(marks.excluded, c.marks.excluded) << c.name;
  }
}

TEST(Selection, MarksALineRepeatedThousandsOfTimesThroughout) {
  // The first is marked for its four equal followers, every other one as a follower.
  std::vector<SentenceSetup> sentences;
  // Rising scores from 1 make the rank list match the document order, so one expected vector
  // serves both passes. Comparing every pair here would take 12497500 comparisons.
  for (int i = 0; i < 5000; ++i) sentences.push_back({"Ein Satz.", i + 1, X});
  auto document = make_scored_document(sentences);
  const Marks marks = select_and_collect(*document);
  std::vector<int> all;
  for (int i = 0; i < 5000; ++i) all.push_back(i);
  EXPECT_EQ(marks.redundant, all);
  EXPECT_EQ(marks.excluded, all);
}

}  // namespace
}  // namespace varneth
