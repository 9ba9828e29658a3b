// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "stats/language_profile.h"
#include "stats/profile_format.h"
#include "support/temp_dir.h"
#include "support/test_documents.h"

namespace varneth {
namespace {

// The file form of a profile, as written by the profile builder.
std::string file_bytes(const BigramProfile& profile) {
  std::string bytes;
  // Writes the lowest byte first whatever the byte order of the machine: 0x01020304 becomes 04 03
  // 02 01. Going through uint32_t keeps the shifts free of sign bits.
  const auto put = [&bytes](int32_t value) {
    const auto word = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(word >> shift));
  };
  // The order is part of the file form: format, bin count, then the bins. The language is not
  // written, so a file does not tell which language it describes.
  put(profile.format);
  put(profile.bin_count);
  for (const int32_t bin : profile.bins) put(bin);
  return bytes;
}

// Ends in a slash, so a file name can be appended directly. The source directory comes in as a
// macro that the build has to define.
const std::string PROFILE_DIR = std::string(VARNETH_SOURCE_DIR) + "/data/profiles/";

TEST(BuiltinProfiles, AreTheProfileFilesByteForByte) {
  const std::string german = test::read_file(PROFILE_DIR + "varneth.de");
  const std::string english = test::read_file(PROFILE_DIR + "varneth.en");
  ASSERT_EQ(german.size(), static_cast<std::size_t>(PROFILE_FILE_SIZE));
  ASSERT_EQ(english.size(), static_cast<std::size_t>(PROFILE_FILE_SIZE));
  // Compared inside EXPECT_TRUE so that a mismatch does not print both strings, which are whole
  // binary files; the sizes are checked first for a clearer message.
  EXPECT_TRUE(file_bytes(GERMAN_PROFILE) == german);
  EXPECT_TRUE(file_bytes(ENGLISH_PROFILE) == english);
  EXPECT_EQ(GERMAN_PROFILE.language, 0);
  EXPECT_EQ(ENGLISH_PROFILE.language, 1);
}

TEST(BuiltinProfiles, ReadBackFromTheirFilesAsTheGermanComparisonProfile) {
  BigramProfile read{};
  ASSERT_EQ(read_profile_file((PROFILE_DIR + "varneth.en").c_str(), read), 1);
  // The file holds no language, so read_profile_file sets 0, the number of the German profile,
  // even for the English file.
  EXPECT_EQ(read.language, 0);
  read.language = ENGLISH_PROFILE.language;
  EXPECT_TRUE(file_bytes(read) == file_bytes(ENGLISH_PROFILE));
}

struct PairValue {
  unsigned char first;
  unsigned char second;
  int32_t value;
};

struct Figures {
  const char* name;
  const BigramProfile& profile;
  int64_t sum;
  int nonzero;
  int32_t catch_all;
  // Ordered from the largest down. The last entry serves as the bound that all other bins must
  // stay below.
  PairValue largest[10];
  // Pairs that tell the languages apart or check rare bins: "wh" has 35 in German but 1610 in
  // English.
  PairValue telling[4];
  int64_t accented;  // all bins with a class from 26 up in either place
};

// clang-format off
const Figures FIGURES[] = {
    {"German", GERMAN_PROFILE, 999274, 993, 0,
     {{'e', 'n', 42899}, {'e', 'r', 41498}, {'c', 'h', 28307}, {'d', 'e', 21847},
      {'i', 'n', 19842}, {'u', 'n', 19593}, {'t', 'e', 19551}, {'e', 'i', 19534},
      {'i', 'e', 18002}, {'n', 'd', 15344}},
     {{'t', 'h', 2086}, {'w', 'h', 35}, {'a', 0xDF, 838}, {0xE4, 'u', 338}},
     31891},
    {"English", ENGLISH_PROFILE, 999346, 1096, 5,
     {{'i', 'n', 25722}, {'t', 'h', 20456}, {'e', 'r', 20322}, {'o', 'n', 18694},
      {'r', 'e', 16905}, {'h', 'e', 16588}, {'t', 'i', 16291}, {'t', 'e', 15817},
      {'a', 'n', 15785}, {'e', 's', 15699}},
     {{'c', 'h', 7971}, {'w', 'h', 1610}, {'q', 'u', 1925}, {'a', 0xDF, 9}},
     2735},
};
// clang-format on

TEST(BuiltinProfiles, HoldEveryPublishedFigure) {
  for (const Figures& f : FIGURES) {
    // Adds the profile's name to every failure in this round of the loop, since both profiles run
    // through the same checks.
    SCOPED_TRACE(f.name);
    const BigramProfile& p = f.profile;
    EXPECT_EQ(p.format, 2);
    EXPECT_EQ(p.bin_count, BIGRAM_BINS);
    int64_t sum = 0;
    int64_t accented = 0;
    int nonzero = 0;
    for (int i = 0; i < BIGRAM_BINS; ++i) {
      EXPECT_GE(p.bins[i], 0) << "bin " << i;
      sum += p.bins[i];
      nonzero += p.bins[i] != 0;
      // Undoes the index: the quotient is the class of the first byte, the remainder that of the
      // second. Bin 1878 gives 32 and 54, so it counts as accented. A bin with both classes from
      // 26 up is added once.
      if (i / BIGRAM_CLASSES >= 26 || i % BIGRAM_CLASSES >= 26) accented += p.bins[i];
    }
    EXPECT_EQ(sum, f.sum);
    EXPECT_EQ(nonzero, f.nonzero);
    EXPECT_EQ(accented, f.accented);
    EXPECT_EQ(p.bins[CATCH_ALL_BIN], f.catch_all);
    // The last bin belongs to two 0xFF bytes, a pair that count_bigrams leaves out.
    EXPECT_EQ(p.bins[BIGRAM_BINS - 1], 0);

    bool is_largest[BIGRAM_BINS] = {};
    for (const PairValue& pair : f.largest) {
      const int bin = test::bin_of(pair.first, pair.second);
      EXPECT_EQ(p.bins[bin], pair.value) << pair.first << pair.second;
      // Marks the bin so that the loop below skips it when it compares the remaining bins with the
      // tenth value.
      is_largest[bin] = true;
    }
    const int32_t tenth = f.largest[9].value;
    for (int i = 0; i < BIGRAM_BINS; ++i) {
      if (!is_largest[i]) {
        // Strictly less, so no other bin may tie with the tenth: in German every bin not listed
        // has to be below 15344.
        EXPECT_LT(p.bins[i], tenth) << "bin " << i;
      }
    }
    for (const PairValue& pair : f.telling) {
      EXPECT_EQ(p.bins[test::bin_of(pair.first, pair.second)], pair.value)
          << pair.first << pair.second;
    }
  }
}

}  // namespace
}  // namespace varneth
