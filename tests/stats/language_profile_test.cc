// SPDX-License-Identifier: MIT
#include "stats/language_profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "stats/bigram_histogram.h"
#include "stats/profile_format.h"
#include "support/temp_dir.h"
#include "support/test_documents.h"

namespace varneth {
namespace {

using test::make_document;
using test::make_profile;

void put_word(std::string& bytes, uint32_t word) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(word >> shift));
}

// The file form of a profile: format, bin_count, then bin i holding `bin_value(i)`.
template <typename BinValue>
std::string profile_bytes(uint32_t format, uint32_t bin_count, BinValue bin_value) {
  std::string bytes;
  put_word(bytes, format);
  put_word(bytes, bin_count);
  for (int i = 0; i < BIGRAM_BINS; ++i) put_word(bytes, static_cast<uint32_t>(bin_value(i)));
  return bytes;
}

std::unique_ptr<BigramProfile> filled_with(int32_t value) {
  auto profile = make_profile();
  profile->format = value;
  profile->bin_count = value;
  for (int32_t& bin : profile->bins) bin = value;
  profile->language = value;
  return profile;
}

TEST(ReadProfileFile, DecodesLittleEndianWordsAndValidatesNothing) {
  test::TempDir dir;
  const std::string bytes =
      profile_bytes(7, 0, [](int i) { return i == 1 ? -2 : i * 1000 + 0x01020304; });
  const std::string path = dir.write("varneth.de", bytes + "extra bytes are ignored");
  auto profile = filled_with(-9);
  EXPECT_EQ(read_profile_file(path.c_str(), *profile), 1);
  EXPECT_EQ(profile->format, 7);
  EXPECT_EQ(profile->bin_count, 0);
  EXPECT_EQ(profile->bins[0], 0x01020304);
  EXPECT_EQ(profile->bins[1], -2);
  EXPECT_EQ(profile->bins[3248], 3248 * 1000 + 0x01020304);
  EXPECT_EQ(profile->language, 0);
}

TEST(ReadProfileFile, AShortFileFillsWhatItHoldsAndTheRestIsZero) {
  struct Case {
    std::size_t size;
    int32_t format;
    int32_t bin_count;
    int32_t bin0;
    int32_t bin1;
  };
  // Every byte of the full form is 0x11; a cut inside a word keeps its low bytes.
  const Case cases[] = {
      {0, 0, 0, 0, 0},
      {2, 0x1111, 0, 0, 0},
      {6, 0x11111111, 0x1111, 0, 0},
      {8, 0x11111111, 0x11111111, 0, 0},
      {13, 0x11111111, 0x11111111, 0x11111111, 0x11},
  };
  const std::string full(PROFILE_FILE_SIZE, '\x11');
  for (const Case& c : cases) {
    test::TempDir dir;
    const std::string path = dir.write("varneth.de", full.substr(0, c.size));
    auto profile = filled_with(-9);
    EXPECT_EQ(read_profile_file(path.c_str(), *profile), 1) << c.size;
    EXPECT_EQ(profile->format, c.format) << c.size;
    EXPECT_EQ(profile->bin_count, c.bin_count) << c.size;
    EXPECT_EQ(profile->bins[0], c.bin0) << c.size;
    EXPECT_EQ(profile->bins[1], c.bin1) << c.size;
    EXPECT_EQ(profile->bins[3248], 0) << c.size;
    EXPECT_EQ(profile->language, 0) << c.size;
  }
}

TEST(ReadProfileFile, LeavesTheRecordUntouchedWhenNothingOpens) {
  test::TempDir dir;
  const std::string directory = dir.path() + "/varneth.de";
  ASSERT_TRUE(std::filesystem::create_directory(directory));
  const std::string paths[] = {dir.path() + "/missing", directory, ""};
  for (const std::string& path : paths) {
    auto profile = filled_with(-9);
    EXPECT_EQ(read_profile_file(path.c_str(), *profile), 0) << path;
    EXPECT_EQ(profile->format, -9);
    EXPECT_EQ(profile->bins[0], -9);
    EXPECT_EQ(profile->bins[3248], -9);
    EXPECT_EQ(profile->language, -9);
  }
}

TEST(ReadProfileFile, UsesAFileThatTheUserMayNotWrite) {
  test::TempDir dir;
  const std::string path = dir.write("varneth.de", profile_bytes(2, 3249, [](int) { return 5; }));
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  auto profile = make_profile();
  EXPECT_EQ(read_profile_file(path.c_str(), *profile), 1);
  EXPECT_EQ(profile->bins[100], 5);
}

// clang-format off
TEST(SubtractProfile, KeepsOnlyExcessesOfAtLeastTwo) {
  struct Case {
    int32_t bin;
    int32_t weight;
    int32_t expected;
  };
  const Case cases[] = {
      {11, 10, 0},  {12, 10, 2},   {500, 10, 490}, {3, 10, 0},
      {0, 0, 0},    {1, 0, 0},     {2, 0, 2},      {5, -10, 15},  // a negative weight raises
      {0, -1, 0},   {0, -2, 2},
      // Hostile weights wrap around as on a 32-bit machine.
      {5, INT32_MIN, 0}, {1, INT32_MIN + 2, INT32_MAX},
  };
  for (const Case& c : cases) {
    auto document = make_document({"x"});
    auto weights = make_profile();
    weights->bins[9] = c.weight;
    document->profile.bins[9] = c.bin;
    document->sentences->profile = test::sparse_profile({{9, c.bin}});
    EXPECT_EQ(subtract_profile(*document, *weights), 1);
    EXPECT_EQ(document->profile.bins[9], c.expected) << c.bin << " - " << c.weight;
    EXPECT_EQ(bin_value(document->sentences->profile, 9), c.expected) << c.bin << " - " << c.weight;
  }
}
// clang-format on

TEST(SubtractProfile, RaisesTheEmptyBinsOfASentenceInBinOrder) {
  // Negative weights raise bins the Sentence does not list, before, between and after
  // the bins it does.
  auto document = make_document({"x"});
  document->sentences->profile = test::sparse_profile({{5, 100}, {20, 3}});
  auto weights = make_profile();
  for (const auto& [bin, weight] : test::BinValues{{3, -5}, {5, 10}, {10, -3}, {20, 1}, {30, -2}}) {
    weights->bins[bin] = weight;
  }
  subtract_profile(*document, *weights);
  EXPECT_EQ(test::nonzero_bins(document->sentences->profile),
            (test::BinValues{{3, 5}, {5, 90}, {10, 3}, {20, 2}, {30, 2}}));
  EXPECT_EQ(test::nonzero_bins(document->profile), (test::BinValues{{3, 5}, {10, 3}, {30, 2}}));
}

// A Document of the given texts, counted and normalised as the pipeline does.
test::DocumentPtr counted(const std::vector<std::string>& texts) {
  auto document = make_document(texts);
  count_bigrams(*document);
  normalize_profiles(*document);
  return document;
}

TEST(ChooseLanguage, NoLetterPairsIsGermanAndOnlyCatchAllPairsIsEnglish) {
  auto digits = counted({"12 345 6789", "0 0"});
  choose_language(*digits, GERMAN_PROFILE);
  EXPECT_EQ(digits->profile.language, 0);

  // Only the English profile has a weight in the catch-all bin.
  ASSERT_EQ(GERMAN_PROFILE.bins[CATCH_ALL_BIN], 0);
  ASSERT_GT(ENGLISH_PROFILE.bins[CATCH_ALL_BIN], 0);
  auto numbers = counted({"3.14 2,5 1.000.000"});
  choose_language(*numbers, GERMAN_PROFILE);
  EXPECT_EQ(numbers->profile.language, 1);
  // The catch-all share exceeds the English weight by far and survives the weighting.
  EXPECT_EQ(numbers->profile.bins[CATCH_ALL_BIN], 1000000 - ENGLISH_PROFILE.bins[CATCH_ALL_BIN]);
}

// clang-format off
TEST(ChooseLanguage, WeightsWithTheBuiltInProfileOfTheChosenLanguage) {
  auto document = counted({"Die Katze schl\xE4" "ft in der Sonne.", "Und der Hund auch."});
  auto expected = counted({"Die Katze schl\xE4" "ft in der Sonne.", "Und der Hund auch."});
  subtract_profile(*expected, GERMAN_PROFILE);
  // A comparison profile that is a copy of the English one makes both similarities equal.
  BigramProfile english_copy = ENGLISH_PROFILE;
  english_copy.language = 0;
  EXPECT_EQ(choose_language(*document, english_copy), 1);
  EXPECT_EQ(document->profile.language, 0);
  for (int i = 0; i < BIGRAM_BINS; ++i) {
    ASSERT_EQ(document->profile.bins[i], expected->profile.bins[i]) << i;
  }
  EXPECT_EQ(document->sentences->next->profile.nonzero, expected->sentences->next->profile.nonzero);
}
// clang-format on

TEST(ChooseLanguage, ComparesAgainstTheGivenGermanProfile) {
  // A German comparison profile that matches the document exactly beats English; one
  // that shares nothing with it loses to English whenever English shares anything.
  auto text = std::vector<std::string>{"the cat sat on the mat"};
  auto document = counted(text);
  BigramProfile perfect = document->profile;
  choose_language(*document, perfect);
  EXPECT_EQ(document->profile.language, 0);

  auto other = counted(text);
  auto nothing = make_profile();
  nothing->bins[3000] = 1000000;
  choose_language(*other, *nothing);
  EXPECT_EQ(other->profile.language, 1);
}

}  // namespace
}  // namespace varneth
