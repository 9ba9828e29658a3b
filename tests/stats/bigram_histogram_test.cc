#include "stats/bigram_histogram.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/test_documents.h"

namespace varneth {
namespace {

using test::bin_of;
using test::make_document;

// clang-format off
TEST(BigramIndex, DependsOnTheKindsOfTheTwoBytes) {
  struct Case {
    unsigned char first;
    unsigned char second;
    int expected;
  };
  const Case cases[] = {
      {'a', 'b', 1},           {'A', 'B', 1},           {'z', 'z', 25 * 57 + 25},
      {'y', 'y', CATCH_ALL_BIN}, {0xFF, 0xFF, 3248},    {0xE6, 0xDF, 1878},
      {0xC4, 'u', 30 * 57 + 20}, {'a', ' ', SKIP_PAIR}, {' ', 'a', SKIP_PAIR},
      {' ', ' ', SKIP_PAIR},   {' ', '7', SKIP_PAIR},   {'7', ' ', SKIP_PAIR},
      {'1', '9', SKIP_PAIR},   {'x', '2', OTHER_PAIR},  {'2', 'x', OTHER_PAIR},
      {'d', '.', OTHER_PAIR},  {'.', 'd', OTHER_PAIR},  {',', ' ', OTHER_PAIR},
      {' ', ',', OTHER_PAIR},  {'9', '.', OTHER_PAIR},  {'.', '.', OTHER_PAIR},
      {'a', '\t', OTHER_PAIR}, {'\n', 'a', OTHER_PAIR}, {'\t', ' ', OTHER_PAIR},
      {'a', 0xF8, OTHER_PAIR}, {0xD7, 'a', OTHER_PAIR}, {'a', 0xDE, OTHER_PAIR},
      {'a', 0xFE, 55},         {0xA0, 'a', OTHER_PAIR}, {'a', 0x00, OTHER_PAIR},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bigram_index(BIGRAM_CLASSES, c.first, c.second), c.expected)
        << "pair 0x" << std::hex << int{c.first} << " 0x" << int{c.second};
  }
}
// clang-format on

// The non-zero bins of a histogram.
std::map<int, int> nonzero_bins(const BigramProfile& profile) {
  std::map<int, int> bins;
  for (int i = 0; i < BIGRAM_BINS; ++i) {
    if (profile.bins[i] != 0) bins[i] = profile.bins[i];
  }
  return bins;
}

TEST(CountBigrams, CountsLetterPairsAndSendsPunctuationToTheCatchAllBin) {
  struct Case {
    std::string text;
    std::map<int, int> expected;
  };
  const Case cases[] = {
      {"ab", {{1, 1}}},
      {"Ab aB AB", {{1, 3}}},
      {"a b", {}},
      {"end.", {{bin_of('e', 'n'), 1}, {bin_of('n', 'd'), 1}, {CATCH_ALL_BIN, 1}}},
      {"a, b", {{CATCH_ALL_BIN, 2}}},
      {"  ", {}},
      {"in 1999.", {{bin_of('i', 'n'), 1}, {CATCH_ALL_BIN, 1}}},
      {"x2", {{CATCH_ALL_BIN, 1}}},
      {"2x", {{CATCH_ALL_BIN, 1}}},
      {"\xFF\xFF", {}},
      {"yy", {{CATCH_ALL_BIN, 1}}},
      {"\xE6\xF8", {{CATCH_ALL_BIN, 1}}},
      {"\xE6\xDF", {{1878, 1}}},
      {"ab\tcd", {{1, 1}, {bin_of('c', 'd'), 1}, {CATCH_ALL_BIN, 2}}},
      {"ab\ncd", {{1, 1}, {bin_of('c', 'd'), 1}, {CATCH_ALL_BIN, 2}}},
      {"ab cd", {{1, 1}, {bin_of('c', 'd'), 1}}},
      {std::string("a\0b", 3), {{CATCH_ALL_BIN, 2}}},
      {std::string("ab\0\0ab", 6), {{1, 2}, {CATCH_ALL_BIN, 3}}},
      {"", {}},
      {"a", {}},
  };
  for (const Case& c : cases) {
    auto document = make_document({c.text});
    EXPECT_EQ(count_bigrams(*document), 1);
    EXPECT_EQ(nonzero_bins(document->sentences->profile), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(nonzero_bins(document->profile), c.expected) << '"' << c.text << '"';
  }
}

TEST(CountBigrams, DocumentSumsItsSentencesAndPairsNeverSpanTwoSentences) {
  auto document = make_document({"ab", "", "x", "ba", "ab."});
  document->title = "cd";
  count_bigrams(*document);
  const std::vector<Sentence*> s = test::sentences_of(*document);
  EXPECT_EQ(nonzero_bins(s[0]->profile), (std::map<int, int>{{1, 1}}));
  EXPECT_TRUE(nonzero_bins(s[1]->profile).empty());
  EXPECT_TRUE(nonzero_bins(s[2]->profile).empty());
  EXPECT_EQ(nonzero_bins(s[3]->profile), (std::map<int, int>{{bin_of('b', 'a'), 1}}));
  // "b" + "x" and "x" + "b" are not pairs, nor is anything in the title.
  EXPECT_EQ(nonzero_bins(document->profile),
            (std::map<int, int>{{1, 2}, {bin_of('b', 'a'), 1}, {CATCH_ALL_BIN, 1}}));
}

TEST(CountBigrams, AddsToWhatTheBinsAlreadyHold) {
  auto document = make_document({"ab"});
  count_bigrams(*document);
  count_bigrams(*document);
  EXPECT_EQ(document->sentences->profile.bins[1], 2);
  EXPECT_EQ(document->profile.bins[1], 2);
}

TEST(NormalizeProfiles, ScalesByOneRoundedFactorAndTruncates) {
  struct Case {
    std::map<int, int> counts;
    std::map<int, int> expected;
  };
  const Case cases[] = {
      {{{7, 29}}, {{7, 999999}}},
      {{{7, 55}}, {{7, 999999}}},
      {{{7, 11}, {8, 44}}, {{7, 199999}, {8, 799999}}},
      {{{7, 1}, {8, 2}}, {{7, 333333}, {8, 666666}}},
      {{{7, 1}}, {{7, 1000000}}},
      {{{0, 3}, {3248, 1}}, {{0, 750000}, {3248, 250000}}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    auto document = make_document({"x"});
    for (const auto& [bin, count] : c.counts) {
      document->profile.bins[bin] = count;
      document->sentences->profile.bins[bin] = count;
    }
    EXPECT_EQ(normalize_profiles(*document), 1);
    EXPECT_EQ(nonzero_bins(document->profile), c.expected);
    EXPECT_EQ(nonzero_bins(document->sentences->profile), c.expected);
  }
}

TEST(NormalizeProfiles, ScalesTheDocumentAndEverySentenceEachByItsOwnTotal) {
  auto document = make_document({"abab", "x", "cd, ab"});
  count_bigrams(*document);
  normalize_profiles(*document);
  const std::vector<Sentence*> s = test::sentences_of(*document);
  // "abab": ab 2, ba 1 of 3 pairs.
  EXPECT_EQ(nonzero_bins(s[0]->profile),
            (std::map<int, int>{{1, 666666}, {bin_of('b', 'a'), 333333}}));
  EXPECT_TRUE(nonzero_bins(s[1]->profile).empty());
  // "cd, ab": cd, ab and two catch-all pairs.
  EXPECT_EQ(nonzero_bins(s[2]->profile),
            (std::map<int, int>{{1, 250000}, {bin_of('c', 'd'), 250000}, {CATCH_ALL_BIN, 500000}}));
  // The Document's 7 pairs: ab 3, ba 1, cd 1, catch-all 2.
  EXPECT_EQ(nonzero_bins(document->profile), (std::map<int, int>{{1, 428571},
                                                                 {bin_of('b', 'a'), 142857},
                                                                 {bin_of('c', 'd'), 142857},
                                                                 {CATCH_ALL_BIN, 285714}}));
}

}  // namespace
}  // namespace varneth
