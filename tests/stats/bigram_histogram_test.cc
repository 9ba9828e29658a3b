// SPDX-License-Identifier: MIT
#include "stats/bigram_histogram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_documents.h"

namespace varneth {
namespace {

using test::bin_of;
using test::BinValues;
using test::make_document;
using test::nonzero_bins;

// clang-format off
TEST(BigramIndex, DependsOnTheKindsOfTheTwoBytes) {
  struct Case {
    unsigned char first;
    unsigned char second;
    int expected;
  };
  // A letter pair has the index class of first * 57 + class of second. For 0xE6 and 0xDF that is
  // 32 * 57 + 54 = 1878, and for 'z' twice 25 * 57 + 25 = 1450. The pair "yy" falls on 24 * 57 +
  // 24 = 1392, the very bin that also collects the other pairs. Blanks next to letters or digits,
  // and digits next to digits, are skipped, while a letter next to a digit counts as an other
  // pair.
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
    // Inserting an unsigned char into a stream prints a character, so the bytes are widened to int
    // to show as hexadecimal numbers.
    EXPECT_EQ(bigram_index(BIGRAM_CLASSES, c.first, c.second), c.expected)
        << "pair 0x" << std::hex << int{c.first} << " 0x" << int{c.second};
  }
}
// clang-format on

TEST(CountBigrams, CountsLetterPairsAndSendsPunctuationToTheCatchAllBin) {
  struct Case {
    std::string text;
    BinValues expected;
  };
  // Skipped pairs leave no count: "in 1999." has seven pairs, but only "in" and "9." are counted.
  // A zero byte does not end a text: "ab", two zeros and "ab" give five pairs, two of them "ab"
  // and three for the catch-all bin. Two 0xFF bytes have an index of their own, 3248, but are not
  // counted.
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
    // With a single sentence the Document's histogram must equal the sentence's, so one expected
    // value serves for both.
    auto document = make_document({c.text});
    EXPECT_EQ(count_bigrams(*document), 1);
    EXPECT_EQ(nonzero_bins(document->sentences->profile), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(nonzero_bins(document->profile), c.expected) << '"' << c.text << '"';
  }
}

TEST(CountBigrams, DocumentSumsItsSentencesAndPairsNeverSpanTwoSentences) {
  // The empty text and the single letter have no pair, and they stand between the others so that a
  // pair formed across sentences would show up.
  auto document = make_document({"ab", "", "x", "ba", "ab."});
  document->title = "cd";
  count_bigrams(*document);
  const std::vector<Sentence*> s = test::sentences_of(*document);
  EXPECT_EQ(nonzero_bins(s[0]->profile), (BinValues{{1, 1}}));
  EXPECT_TRUE(nonzero_bins(s[1]->profile).empty());
  EXPECT_TRUE(nonzero_bins(s[2]->profile).empty());
  EXPECT_EQ(nonzero_bins(s[3]->profile), (BinValues{{bin_of('b', 'a'), 1}}));
  // "b" + "x" and "x" + "b" are not pairs, nor is anything in the title.
  EXPECT_EQ(nonzero_bins(document->profile),
            (BinValues{{1, 2}, {bin_of('b', 'a'), 1}, {CATCH_ALL_BIN, 1}}));
}

TEST(CountBigrams, CountsEveryBytePairWhereBigramIndexPutsIt) {
  std::vector<std::string> texts;
  // Makes one sentence for each of the 65536 byte pairs, in such an order that sentence i holds
  // the bytes i / 256 and i % 256.
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      texts.push_back({static_cast<char>(first), static_cast<char>(second)});
    }
  }
  auto document = make_document(texts);
  count_bigrams(*document);
  std::vector<int32_t> expected_document(BIGRAM_BINS);
  const std::vector<Sentence*> s = test::sentences_of(*document);
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The casts matter where char is signed: a byte such as 0xE4 would otherwise reach
    // bigram_index as a negative value turned into a large one, or index a table wrongly when used
    // elsewhere.
    const int index = bigram_index(BIGRAM_CLASSES, static_cast<unsigned char>(s[i]->text[0]),
                                   static_cast<unsigned char>(s[i]->text[1]));
    BinValues expected;
    // The last bin is left out because its pair, 0xFF twice, is not counted. The test also relies
    // on SKIP_PAIR not being below that bin, so that a skipped pair expects nothing.
    if (index < BIGRAM_BINS - 1) expected = {{index, 1}};
    if (index == OTHER_PAIR) expected = {{CATCH_ALL_BIN, 1}};
    // Several pairs share a bin, since capital and small letters have the same class: "ab", "aB",
    // "Ab" and "AB" all add to bin 1.
    for (const auto& [bin, count] : expected) expected_document[bin] += count;
    // Stops at the first wrong pair, which keeps one fault from printing up to 65536 failures.
    ASSERT_EQ(nonzero_bins(s[i]->profile), expected) << "pair " << i / 256 << " " << i % 256;
  }
  for (int i = 0; i < BIGRAM_BINS; ++i) {
    ASSERT_EQ(document->profile.bins[i], expected_document[i]) << "bin " << i;
  }
}

TEST(CountBigrams, AddsToWhatTheBinsAlreadyHold) {
  auto document = make_document({"ab"});
  count_bigrams(*document);
  count_bigrams(*document);
  // Counting does not clear the bins first, so a caller who wants plain counts must run it once on
  // empty histograms.
  EXPECT_EQ(nonzero_bins(document->sentences->profile), (BinValues{{1, 2}}));
  EXPECT_EQ(document->profile.bins[1], 2);

  // Bins held before, between and after the counted ones stay in bin order; the
  // Document gets only the new counts.
  auto held = make_document({"abbc"});
  // The text "abbc" adds one each to ab, bb and bc. The bin for bc thus rises from 7 to 8 in the
  // sentence, while the Document, which held nothing, gets 1.
  held->sentences->profile = test::sparse_profile({{0, 5}, {bin_of('b', 'c'), 7}, {3000, 1}});
  count_bigrams(*held);
  EXPECT_EQ(nonzero_bins(held->sentences->profile),
            (BinValues{{0, 5}, {1, 1}, {bin_of('b', 'b'), 1}, {bin_of('b', 'c'), 8}, {3000, 1}}));
  EXPECT_EQ(nonzero_bins(held->profile),
            (BinValues{{1, 1}, {bin_of('b', 'b'), 1}, {bin_of('b', 'c'), 1}}));
}

TEST(NormalizeProfiles, ScalesByOneRoundedFactorAndTruncates) {
  struct Case {
    BinValues counts;
    BinValues expected;
  };
  // The factor is rounded before it is applied and the product is cut off, so a bin that holds the
  // whole total can come out as 999999, as 29 of 29 does, while 1 of 1 gives 1000000. In the same
  // way 11 of 55 gives 199999 and not 200000. One count among 2000002 is worth less than 1 and is
  // cut to 0.
  const Case cases[] = {
      {{{7, 29}}, {{7, 999999}}},
      {{{7, 55}}, {{7, 999999}}},
      {{{7, 11}, {8, 44}}, {{7, 199999}, {8, 799999}}},
      {{{7, 1}, {8, 2}}, {{7, 333333}, {8, 666666}}},
      {{{7, 1}}, {{7, 1000000}}},
      {{{0, 3}, {3248, 1}}, {{0, 750000}, {3248, 250000}}},
      // A bin that comes out 0 is no longer listed in a Sentence's histogram.
      {{{7, 1}, {8, 2000001}}, {{8, 999999}}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    // The text "x" has no pair of its own; the counts are put in by hand below and count_bigrams
    // is not called.
    auto document = make_document({"x"});
    // The Document's bins are a plain array indexed by bin, while the sentence's histogram lists
    // its bins, so the same counts are set in two ways.
    for (const auto& [bin, count] : c.counts) document->profile.bins[bin] = count;
    document->sentences->profile = test::sparse_profile(c.counts);
    // The result is 1 for an empty histogram too, where the total is 0 and the bins must stay
    // empty.
    EXPECT_EQ(normalize_profiles(*document), 1);
    EXPECT_EQ(nonzero_bins(document->profile), c.expected);
    EXPECT_EQ(nonzero_bins(document->sentences->profile), c.expected);
  }
}

TEST(NormalizeProfiles, ScalesTheDocumentAndEverySentenceEachByItsOwnTotal) {
  auto document = make_document({"abab", "x", "cd, ab"});
  count_bigrams(*document);
  // The Document is scaled from its own counts, not from the scaled sentences: ab is 3 of 7 pairs
  // there, 428571, although it has 666666 in the first sentence and 250000 in the third.
  normalize_profiles(*document);
  const std::vector<Sentence*> s = test::sentences_of(*document);
  // "abab": ab 2, ba 1 of 3 pairs.
  EXPECT_EQ(nonzero_bins(s[0]->profile), (BinValues{{1, 666666}, {bin_of('b', 'a'), 333333}}));
  EXPECT_TRUE(nonzero_bins(s[1]->profile).empty());
  // "cd, ab": cd, ab and two catch-all pairs.
  EXPECT_EQ(nonzero_bins(s[2]->profile),
            (BinValues{{1, 250000}, {bin_of('c', 'd'), 250000}, {CATCH_ALL_BIN, 500000}}));
  // The Document's 7 pairs: ab 3, ba 1, cd 1, catch-all 2.
  EXPECT_EQ(nonzero_bins(document->profile), (BinValues{{1, 428571},
                                                        {bin_of('b', 'a'), 142857},
                                                        {bin_of('c', 'd'), 142857},
                                                        {CATCH_ALL_BIN, 285714}}));
}

}  // namespace
}  // namespace varneth
