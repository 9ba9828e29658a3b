// SPDX-License-Identifier: MIT
#include "stats/scoring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/ascii.h"
#include "support/test_documents.h"

namespace varneth {
namespace {

using test::make_document;
using test::make_profile;

// A text with `letters` ASCII letters, `brackets` '[' and some bytes that are neither.
std::string text_with(int letters, int brackets) {
  // The fixed tail of digits, punctuation and accented bytes must add to neither count, so
  // text_with(14, 0) stays exactly one letter below the limit of 15.
  return std::string(letters, 'a') + std::string(brackets, '[') + " 12, \xE4\xF6\xFC";
}

// Sets `count` bins from `first` on to `value`.
void fill(BigramProfile& profile, int first, int count, int32_t value) {
  for (int i = first; i < first + count; ++i) profile.bins[i] = value;
}

// The sparse form lists only nonzero bins, so it is rebuilt from its old entries with the new ones
// appended. The callers here start from an empty profile, which keeps the bins ascending and
// without duplicates.
void fill(SparseProfile& profile, int first, int count, int32_t value) {
  test::BinValues bins = test::nonzero_bins(profile);
  for (int i = first; i < first + count; ++i) bins.emplace_back(i, value);
  profile = test::sparse_profile(bins);
}

// The overlap sums min(first, second) over the bins where second is not 0; the total sums the
// absolute values of second. The result is overlap × 1,000,000 / total, truncated. For {1: 1}
// against {1: 1, 2: 2} the overlap is 1 and the total 3, giving 333,333.
TEST(Similarity, IsTheCoveredShareOfTheSecondHistogram) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int32_t>> first;
    std::vector<std::pair<int, int32_t>> second;
    int expected;
  };
  // In the negative case the overlap is min(10, -10) + min(0, 30) = -10 and the total 10 + 30 =
  // 40, so the share is -10 × 1,000,000 / 40 = -250,000.
  const Case cases[] = {
      {"identical", {{1, 300000}, {2, 300000}}, {{1, 300000}, {2, 300000}}, 1000000},
      {"first covers half", {{1, 100000}}, {{1, 200000}}, 500000},
      {"first larger than second", {{1, 900000}}, {{1, 200000}}, 1000000},
      {"one third, truncated", {{1, 1}}, {{1, 1}, {2, 2}}, 333333},
      {"only where second is not 0", {{1, 5}, {2, 7}}, {{2, 7}}, 1000000},
      {"second all zero", {{1, 5}}, {}, 0},
      {"both all zero", {}, {}, 0},
      // A negative weight counts in full, in the overlap and in the total.
      {"negative weight", {{1, 10}}, {{1, -10}, {2, 30}}, -250000},
      // O × 1,000,000 needs more than 32 bits.
      {"large product", {{1, 999999}}, {{1, 1000000}}, 999999},
  };
  for (const Case& c : cases) {
    auto first = make_profile();
    auto second = make_profile();
    for (const auto& [bin, value] : c.first) first->bins[bin] = value;
    for (const auto& [bin, value] : c.second) second->bins[bin] = value;
    EXPECT_EQ(bigram_similarity(*first, *second), c.expected) << c.name;
  }
}

TEST(Similarity, HostileWeightsWrapAroundAsIn32Bits) {
  auto first = make_profile();
  fill(*first, 0, 1000, 1000);  // total 1,000,000
  auto second = make_profile();
  // Every bin INT32_MIN: total and overlap both wrap to INT32_MIN.
  fill(*second, 0, BIGRAM_BINS, INT32_MIN);
  // The bin count, 3249, is odd, so 3249 × -2^31 leaves -2^31 modulo 2^32. Overlap and total are
  // then the same number and the quotient is exactly 1.
  EXPECT_EQ(bigram_similarity(*first, *second), 1000000);
  // Every bin INT32_MAX: the total wraps to 2^31 - 3249; the overlap is first's total.
  fill(*second, 0, BIGRAM_BINS, INT32_MAX);
  // The LL suffix keeps the expected product of 10^12 in 64 bits; the division then truncates to
  // 465.
  EXPECT_EQ(bigram_similarity(*first, *second), 1000000LL * 1000000 / 2147480399);
}

// With no negative bins the overlap is the same whichever histogram comes first, as a bin empty on
// either side adds min = 0. Only the divisor differs: b's total gives the similarity of a to b,
// a's total that of b to a.
TEST(Similarity, OfWeightedSentencesAgreesWithTheFullPassBothWays) {
  std::mt19937 random(7);
  auto a = make_profile();
  auto b = make_profile();
  for (int round = 0; round < 300; ++round) {
    *a = BigramProfile{};
    *b = BigramProfile{};
    const int spread = round % 3 == 0 ? 20 : BIGRAM_BINS;  // dense overlaps, and sparse ones
    for (int k = 0; k < 60; ++k) {
      // Values run from 2 to 90,001, never 0 or negative, which the symmetry of the overlap rests
      // on. A bin drawn twice keeps its last value.
      a->bins[random() % spread] = static_cast<int32_t>(random() % 90000) + 2;
      b->bins[random() % spread] = static_cast<int32_t>(random() % 90000) + 2;
    }
    if (round == 1) *b = BigramProfile{};  // an empty histogram counts as 1,000,000
    const SparseProfile sparse_a = test::sparse_profile(test::nonzero_bins(*a));
    const SparseProfile sparse_b = test::sparse_profile(test::nonzero_bins(*b));
    EXPECT_EQ(weighted_similarity(a->bins, sparse_b, similarity_total(sparse_b)),
              bigram_similarity(*a, *b));
    EXPECT_EQ(weighted_similarity(a->bins, sparse_b, similarity_total(sparse_a)),
              bigram_similarity(*b, *a));
  }
}

// The score is 1,000,000 - (1,000,000 / total) × overlap, with the quotient truncated before it is
// multiplied. A total of 400,000 and an overlap of 100,000 give 1,000,000 - 2 × 100,000 = 800,000,
// where an exact factor of 2.5 would give 750,000.
TEST(ScoreDocument, TakesTheIntegerFactorFirst) {
  struct Case {
    int32_t reference_total;  // in one bin of the reference
    int32_t overlap;          // the scored Document's value in that bin
    int32_t expected;
  };
  const Case cases[] = {
      {600000, 600000, 400000},  // a perfect match still keeps 1,000,000 - total
      {400000, 100000, 800000},  // factor 2
      {500001, 500001, 499999},  // factor 1
      {500000, 500000, 0},       // factor 2
      {333334, 333334, 333332},  // factor 2
      {333333, 333333, 1},       // factor 3
      {1000, 10, 990000},        // factor 1000
      {0, 0, 1000000},           // an empty reference counts as 1,000,000
  };
  for (const Case& c : cases) {
    auto a = make_document({});
    auto b = make_document({});
    a->profile.bins[5] = c.overlap;
    b->profile.bins[5] = c.reference_total;
    EXPECT_EQ(score_document(*a, *b), 1);
    EXPECT_EQ(a->score, c.expected) << c.reference_total << " " << c.overlap;
  }
}

// The same Document serves as both arguments. Six bins of 100,000 total 600,000, so the factor is
// 1 and even a complete match leaves 400,000 rather than 0.
TEST(ScoreDocument, AgainstItself) {
  auto a = make_document({});
  fill(a->profile, 0, 6, 100000);
  score_document(*a, *a);
  EXPECT_EQ(a->score, 400000);
}

// The overlap is scaled by shared bins / positive reference bins, then halved for a text with
// fewer than 15 letters or more than three brackets, and only then multiplied by the factor. With
// 50 of 200 bins shared, 100,000 × 50 / 200 = 25,000, so a long text scores 950,000.
TEST(ScoreSentences, ScalesByCoverageThenHalvesShortOrBracketedTexts) {
  struct Case {
    const char* name;
    int shared;  // of the reference's 200 bins of 2,000 each, the Sentence holds 2,000 in so many
    std::string text;
    int32_t expected;
  };
  // Total 400,000: factor 2.
  const Case cases[] = {
      {"all bins, long text", 200, text_with(15, 0), 1000000 - 2 * 400000},
      {"a quarter of the bins", 50, text_with(15, 3), 1000000 - 2 * (100000 * 50 / 200)},
      {"14 letters", 200, text_with(14, 0), 1000000 - 2 * (400000 / 2)},
      {"four brackets", 200, text_with(20, 4), 1000000 - 2 * (400000 / 2)},
      {"two '|' and two '['", 200, std::string(20, 'b') + "||[[", 1000000 - 2 * (400000 / 2)},
      {"accented letters do not count", 200, std::string(14, 'a') + "\xE4\xE4", 600000},
      {"coverage, then halving", 50, text_with(3, 0), 1000000 - 2 * ((100000 * 50 / 200) / 2)},
      {"nothing shared", 0, text_with(20, 0), 1000000},
  };
  for (const Case& c : cases) {
    auto a = make_document({c.text});
    auto b = make_document({});
    fill(b->profile, 0, 200, 2000);
    fill(a->sentences->profile, 0, c.shared, 2000);
    EXPECT_EQ(score_sentences(*a, *b), 1);
    EXPECT_EQ(a->sentences->score, c.expected) << c.name;
  }
}

TEST(ScoreSentences, TruncatesEachStep) {
  // Reference: bins 0..2 of 100,001 and bin 3 of 5 (total 300,008, factor 3, P = 4).
  auto b = make_document({});
  fill(b->profile, 0, 3, 100001);
  b->profile.bins[3] = 5;
  // Sentence: overlap 100,001 + 5 in two of the four bins gives 100,006 × 2 / 4 = 50,003;
  // a short text halves it to 25,001.
  auto a = make_document({"short"});
  // The 200,000 in bin 0 is capped at the reference's 100,001. The product has to be formed before
  // dividing by 4, since 2 / 4 alone truncates to 0.
  a->sentences->profile = test::sparse_profile({{0, 200000}, {3, 5}});
  score_sentences(*a, *b);
  EXPECT_EQ(a->sentences->score, 1000000 - 3 * 25001);
}

// A Sentence's score taken over every bin of its histogram in flat form.
int32_t score_over_every_bin(const BigramProfile& s, const std::string& text,
                             const BigramProfile& b) {
  // A plain restatement of the scoring rule to compare score_sentences with. The sums are 64-bit
  // so that the product of overlap and shared bins cannot overflow.
  int64_t total = 0, o = 0, positive = 0, shared = 0;
  for (int i = 0; i < BIGRAM_BINS; ++i) {
    total += std::abs(b.bins[i]);
    positive += b.bins[i] > 0 ? 1 : 0;
    // Only bins where the reference is 0 are left out. A negative reference bin counts even where
    // the Sentence has nothing: min(0, -5) adds -5 to the overlap.
    if (b.bins[i] == 0) continue;
    o += std::min(s.bins[i], b.bins[i]);
    // Shared bins include those where the reference is negative, while `positive` counts only bins
    // above 0, so the coverage ratio can exceed 1.
    shared += s.bins[i] > 0 ? 1 : 0;
  }
  // An empty reference would otherwise divide by zero below; with this total the factor is 1 and
  // the overlap stays 0.
  if (total == 0) total = 1000000;
  // Without a positive reference bin there is no coverage to measure, and the unscaled overlap is
  // kept instead of dividing by zero.
  if (positive > 0) o = o * shared / positive;
  const auto letters =
      std::count_if(text.begin(), text.end(), [](char c) { return is_ascii_letter(c); });
  // Counting '[' is enough here because the texts come from text_with; score_sentences counts '|'
  // as well.
  if (letters < 15 || std::count(text.begin(), text.end(), '[') > 3) o /= 2;
  return static_cast<int32_t>(1000000 - (1000000 / total) * o);
}

TEST(ScoreSentences, AgreeWithAPassOverEveryBin) {
  // References with negative and zero bins, which a Sentence's unlisted bins overlap.
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    const int spread = round % 3 == 0 ? 30 : BIGRAM_BINS;
    // Odd rounds have 20 letters and 0 to 4 brackets, so they are halved only at 4; even rounds
    // have 10 letters and are halved each time.
    const std::string text = round % 2 ? text_with(20, round % 5) : text_with(10, 0);
    auto a = make_document({text});
    auto b = make_document({});
    auto flat = make_profile();
    for (int k = 0; k < 60; ++k) {
      b->profile.bins[random() % spread] = static_cast<int32_t>(random() % 100001) - 50000;
      flat->bins[random() % spread] = static_cast<int32_t>(random() % 60001) - 10000;
    }
    a->sentences->profile = test::sparse_profile(test::nonzero_bins(*flat));
    score_sentences(*a, *b);
    ASSERT_EQ(a->sentences->score, score_over_every_bin(*flat, text, b->profile)) << round;
  }
}

TEST(ScoreSentences, FormsTheCoverageProductIn64Bits) {
  // 3,000 positive bins of 300: total 900,000 (factor 1); a Sentence covering all of
  // them has O × M = 900,000 × 3,000, beyond 32 bits.
  auto a = make_document({text_with(20, 0)});
  auto b = make_document({});
  fill(b->profile, 0, 3000, 300);
  fill(a->sentences->profile, 0, 3000, 300);
  score_sentences(*a, *b);
  // Full coverage divides the product by 3,000 again, back to 900,000. Twenty letters avoid the
  // halving, which leaves 1,000,000 - 900,000.
  EXPECT_EQ(a->sentences->score, 100000);
}

// The Document is its own reference, with ten bins of 50,000. The first Sentence shares five of
// them and scores 750,000, the second shares none, and the third shares all but is halved for its
// two letters.
TEST(ScoreSentences, RecordsTheLowestAndHighestScore) {
  auto a = make_document({text_with(20, 0), text_with(20, 0), text_with(2, 0)});
  const std::vector<Sentence*> s = test::sentences_of(*a);
  fill(a->profile, 0, 10, 50000);
  fill(s[0]->profile, 0, 5, 50000);
  fill(s[2]->profile, 0, 10, 50000);
  score_sentences(*a, *a);  // total 500,000: factor 2
  EXPECT_EQ(s[0]->score, 1000000 - 2 * (250000 * 5 / 10));
  EXPECT_EQ(s[1]->score, 1000000);
  EXPECT_EQ(s[2]->score, 1000000 - 2 * (500000 / 2));
  EXPECT_EQ(a->min_score, 500000);
  EXPECT_EQ(a->max_score, 1000000);

  // With no Sentence to score, both bounds still have to be reset from their old 7s, which leaves
  // the lowest above the highest.
  auto empty = make_document({});
  empty->min_score = 7;
  empty->max_score = 7;
  score_sentences(*empty, *a);
  EXPECT_EQ(empty->min_score, 1000000);
  EXPECT_EQ(empty->max_score, 0);
}

// No bin overlaps an all-zero reference, so the short "x" gains nothing from halving either: half
// of 0 is 0.
TEST(ScoreSentences, AnEmptyReferenceScoresEverySentence1000000) {
  auto a = make_document({text_with(20, 0), "x"});
  fill(a->sentences->profile, 0, 10, 1000);
  auto b = make_document({});
  score_sentences(*a, *b);
  for (const Sentence* s : test::sentences_of(*a)) EXPECT_EQ(s->score, 1000000);
}

// The order of the rank list as Sentence positions in document order.
std::vector<int> rank_order(Document& document) {
  const std::vector<Sentence*> s = test::sentences_of(document);
  std::vector<int> order;
  // Nodes are matched to Sentences by address, not by score, so that the order among ties shows.
  // Each node has to point at a Sentence of this Document.
  for (const RankNode* node = document.rank_list.get(); node != nullptr; node = node->next.get()) {
    int position = 0;
    while (s[position] != node->sentence) ++position;
    order.push_back(position);
    EXPECT_EQ(node->excluded, 0);
  }
  return order;
}

test::DocumentPtr document_with_scores(const std::vector<int32_t>& scores) {
  auto document = make_document(std::vector<std::string>(scores.size(), "text"));
  const std::vector<Sentence*> s = test::sentences_of(*document);
  // Scores are written directly, so the ranking tests do not depend on score_sentences.
  for (std::size_t i = 0; i < scores.size(); ++i) s[i]->score = scores[i];
  return document;
}

// The order that inserting each Sentence, in document order, before the first entry
// with an equal or higher score gives.
std::vector<int> insertion_order(const std::vector<int32_t>& scores) {
  std::vector<int> order;
  for (int q = 0; q < static_cast<int>(scores.size()); ++q) {
    auto at = order.begin();
    while (at != order.end() && scores[*at] < scores[q]) ++at;
    // The search stops at the first score that is not lower, so a tie puts the newcomer in front.
    // For {500, 300, 300} the order grows from {0} to {1, 0} to {2, 1, 0}.
    order.insert(at, q);
  }
  return order;
}

TEST(BuildRankList, OrdersByScorePuttingLaterSentencesFirstOnTies) {
  struct Case {
    std::vector<int32_t> scores;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{500, 300, 300}, {2, 1, 0}},
      {{7}, {0}},
      {{1, 2, 3}, {0, 1, 2}},
      {{3, 2, 1}, {2, 1, 0}},
      {{5, 5, 5, 5}, {3, 2, 1, 0}},
      {{2, 1, 2, 1, 0}, {4, 3, 1, 2, 0}},
      {{1000000, 0, -5, 1000000}, {2, 1, 3, 0}},
  };
  for (const Case& c : cases) {
    auto document = document_with_scores(c.scores);
    EXPECT_EQ(build_rank_list(*document), 1);
    EXPECT_EQ(rank_order(*document), c.expected);
  }
}

// With a range of 1 every score is 0, and the expected order is document order reversed.
TEST(BuildRankList, GivesTheOrderOfLinearInsertionOnRandomScores) {
  std::mt19937 random(4);
  for (int round = 0; round < 300; ++round) {
    const int count = 1 + static_cast<int>(random() % 60);
    const int32_t range = 1 + static_cast<int32_t>(random() % 8);  // few values: many ties
    std::vector<int32_t> scores(count);
    for (int32_t& score : scores) score = static_cast<int32_t>(random() % range) * 1000;
    auto document = document_with_scores(scores);
    build_rank_list(*document);
    ASSERT_EQ(rank_order(*document), insertion_order(scores)) << "round " << round;
  }
}

TEST(BuildRankList, ReplacesAnExistingList) {
  auto document = document_with_scores({2, 1});
  build_rank_list(*document);
  for (RankNode* node = document->rank_list.get(); node != nullptr; node = node->next.get()) {
    node->excluded = 1;
  }
  // The first list was {1, 0}. Lowering this score to 0 turns the order round, so a list that was
  // kept and not rebuilt would show.
  test::sentences_of(*document)[0]->score = 0;
  build_rank_list(*document);
  EXPECT_EQ(rank_order(*document), (std::vector<int>{0, 1}));  // and no node excluded

  // A Sentence more than the list had nodes.
  test::sentences_of(*document)[1]->next = std::make_unique<Sentence>();
  test::sentences_of(*document)[2]->score = -1;
  build_rank_list(*document);
  EXPECT_EQ(rank_order(*document), (std::vector<int>{2, 0, 1}));
}

// The expected scores fit position count × 3 / 4, rounded up and counted from 0, held to the last
// node. Eight Sentences give position 6 and score 60, eleven give 8.25, so 9 and 90; three give
// position 3, past the end, so the last score, 20.
TEST(SetQuartileScore, TakesTheScoreAtThreeQuartersOrTheLast) {
  struct Case {
    int count;
    int32_t expected;  // Sentence i scores i × 10, so the list is in document order
  };
  const Case cases[] = {
      {1, 0}, {2, 10}, {3, 20}, {4, 30}, {7, 60}, {8, 60}, {11, 90}, {12, 90}, {100, 750},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> scores;
    for (int i = 0; i < c.count; ++i) scores.push_back(i * 10);
    auto document = document_with_scores(scores);
    build_rank_list(*document);
    // No score here is negative, so a -1 left over would show that the field was not written.
    document->max_score = -1;
    EXPECT_EQ(set_quartile_score(*document), 1);
    EXPECT_EQ(document->max_score, c.expected) << c.count << " Sentences";
  }
}

TEST(SetQuartileScore, CountsBySentenceCountAndStopsAtTheLastNode) {
  // The scores are out of document order, so the result shows that the position is counted along
  // the rank list.
  auto document = document_with_scores({40, 10, 30, 20, 50, 60, 70, 80});
  build_rank_list(*document);
  set_quartile_score(*document);
  EXPECT_EQ(document->max_score, 70);  // the seventh-lowest of eight

  // A count larger than the list ends on its last node.
  document->sentence_count = 100;
  // A count of 100 asks for position 75, but the list holds eight nodes, so the walk has to end on
  // the highest score.
  set_quartile_score(*document);
  EXPECT_EQ(document->max_score, 80);
}

TEST(FreeLists, ReleaseEverythingAndLeaveNullLists) {
  auto document = document_with_scores({3, 1, 2});
  build_rank_list(*document);
  EXPECT_EQ(free_rank_list(*document), 1);
  EXPECT_EQ(document->rank_list, nullptr);
  EXPECT_NE(document->sentences, nullptr);

  build_rank_list(*document);
  // Rank nodes point at Sentences, so releasing the Sentences must release the rank list too, or
  // its pointers would dangle.
  EXPECT_EQ(free_sentences(*document), 1);
  EXPECT_EQ(document->sentences, nullptr);
  EXPECT_EQ(document->rank_list, nullptr);
  // Releasing lists that are already null must succeed as well.
  EXPECT_EQ(free_sentences(*document), 1);
}

// Each node owns the next through a unique_ptr, so simply dropping the head would nest one
// destructor call per node. Three million of them would exhaust a usual stack, so free_rank_list
// has to detach nodes one at a time.
TEST(FreeLists, ReleaseLongChainsWithoutDeepRecursion) {
  Document* document = new Document{};
  std::unique_ptr<RankNode>* tail = &document->rank_list;
  for (int i = 0; i < 3000000; ++i) {
    *tail = std::make_unique<RankNode>();
    // `tail` addresses the empty link at the end, so each append takes constant time and no walk
    // from the head.
    tail = &(*tail)->next;
  }
  free_rank_list(*document);
  EXPECT_EQ(document->rank_list, nullptr);
  // The chain is already gone by now, so destroying the Document has no long list left to unwind.
  delete document;
}

}  // namespace
}  // namespace varneth
