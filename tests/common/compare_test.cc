// SPDX-License-Identifier: MIT
#include "common/compare.h"

#include <gtest/gtest.h>

namespace varneth {
namespace {

// Reduces a result to -1, 0 or 1, so the tests hold for any size of difference: 5 gives 1 - 0 and
// -5 gives 0 - 1.
int sign(int value) { return (value > 0) - (value < 0); }

TEST(CompareNocase, FoldsOnlyAsciiLettersAndComparesUnsignedBytes) {
  struct Case {
    const char* a;
    const char* b;
    int expected_sign;
  };
  // B sorts after a because it is folded first; as raw bytes, 66 and 97, the order would turn
  // round.
  const Case cases[] = {
      {"Varneth-Glanzor.exe", "VARNETH-GLANZOR.EXE", 0},
      {"yahoo!", "YaHoO!", 0},
      {"a", "b", -1},
      {"B", "a", 1},
      {"ab", "abc", -1},
      {"abc", "ab", 1},
      {"", "", 0},
      {"\xC4", "\xE4", -1},  // Ä and ä are not folded
      {"\x80", "z", 1},      // bytes above 127 sort after ASCII
      {"[", "{", -1},        // only A to Z fold: '[' is not '{'
      {"@", "`", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sign(compare_nocase(c.a, c.b)), c.expected_sign) << c.a << " vs " << c.b;
  }
}

TEST(CompareNocaseN, ComparesAtMostNBytes) {
  struct Case {
    const char* a;
    const char* b;
    std::size_t n;
    int expected_sign;
  };
  const Case cases[] = {
      {"-Quiet", "-q", 2, 0}, {"-N7", "-n", 2, 0},
      {"-", "-r", 2, -1},     {"<TD class=x>", "<TD", 3, 0},
      {"<Abbr>", "<A", 2, 0}, {"ab", "ab", 5, 0},  // both end together before n
      {"ab", "abc", 5, -1},   {"abc", "abd", 2, 0},
      {"x", "y", 0, 0},       {"\xE9", "\xC9", 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sign(compare_nocase_n(c.a, c.b, c.n)), c.expected_sign)
        << c.a << " vs " << c.b << " n=" << c.n;
  }
}

}  // namespace
}  // namespace varneth
