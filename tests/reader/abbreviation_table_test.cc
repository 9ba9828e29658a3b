// SPDX-License-Identifier: MIT
#include "reader/abbreviation_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "reader/sentence_boundary.h"

namespace varneth {
namespace {

// The binary search relies on this order.
TEST(AbbreviationTable, IsStrictlyAscendingAsUnsignedBytes) {
  // strcmp compares bytes as unsigned char, so 0xE4 sorts after 'z'. Requiring less than zero
  // rather than at most zero also keeps duplicates out.
  for (std::size_t i = 1; i < ABBREVIATION_COUNT; ++i) {
    EXPECT_LT(std::strcmp(abbreviation_table[i - 1], abbreviation_table[i]), 0)
        << abbreviation_table[i - 1] << " before " << abbreviation_table[i];
  }
}

TEST(AbbreviationTable, EntriesAreLowerCaseWordsEndingInAFullStop) {
  for (const char* entry : abbreviation_table) {
    const std::string word = entry;
    EXPECT_GE(word.size(), 2u) << word;
    EXPECT_LE(word.size(), 9u) << word;
    EXPECT_EQ(word.back(), '.') << word;
    for (const char c : word) {
      EXPECT_FALSE(c >= 'A' && c <= 'Z') << word;
      // Where char is signed, 0xE4 is negative: uncast, it would pass as below 128, and so would
      // every other byte outside ASCII.
      const unsigned char byte = static_cast<unsigned char>(c);
      EXPECT_TRUE(byte < 128 || byte == 0xE4 || byte == 0xE9 || byte == 0xF6) << word;
    }
  }
}

TEST(FindAbbreviation, FindsEveryEntryAtItsIndex) {
  for (std::size_t i = 0; i < ABBREVIATION_COUNT; ++i) {
    EXPECT_EQ(find_abbreviation(abbreviation_table[i]), static_cast<int>(i))
        << abbreviation_table[i];
  }
}

TEST(FindAbbreviation, LandmarksAndWordsNotInTheTable) {
  struct Case {
    const char* word;
    int expected;
  };
  // The expected numbers are positions in the table, so an entry added or removed shifts those
  // behind it. Some words are split after a hex escape because the escape takes in every hex digit
  // that follows: "\xE9d." would be read as one oversized escape, whereas the 't' in "\xE9tablt."
  // ends it.
  const Case cases[] = {
      {"&a.", 0},
      {"\xE9tablt.", 468},
      {"\xE9"
       "d.",
       467},
      {"\xE4nd.", 462},
      {"m\xF6"
       "bl.",
       325},
      {"d\xE9pt.", 161},
      {"dd&shpg.", 136},
      {"usw.", 428},
      {"dr", -1},       // the full stop belongs to the entry
      {"Dr.", -1},      // entries are lower case; callers fold first
      {"\xC4nd.", -1},  // only A to Z are folded, so "Änd." stays unknown
      {"", -1},
      {"a.", -1},
      {"zz.", -1},
      {"\xFF.", -1},
      {"usw.x", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find_abbreviation(c.word), c.expected) << c.word;
  }
}

}  // namespace
}  // namespace varneth
