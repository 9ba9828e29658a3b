// SPDX-License-Identifier: MIT
#include "common/ascii.h"

#include <gtest/gtest.h>

#include <string>

namespace varneth {
namespace {

// Each class by every byte value: the bytes around each range's ends, and no byte
// above 127, whatever the code page.
TEST(Ascii, ClassesHoldExactlyTheirRanges) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const std::string lower = "abcdefghijklmnopqrstuvwxyz";
  const std::string digits = "0123456789";
  const std::string blanks = "\t\n\v\f\r ";
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const bool low = byte < 128;
    EXPECT_EQ(is_ascii_letter(byte), low && letters.find(c) != std::string::npos) << byte;
    EXPECT_EQ(is_ascii_lower(byte), low && lower.find(c) != std::string::npos) << byte;
    EXPECT_EQ(is_ascii_digit(byte), low && digits.find(c) != std::string::npos) << byte;
    EXPECT_EQ(is_ascii_blank(byte), low && blanks.find(c) != std::string::npos) << byte;
    const char folded = byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 32) : c;
    EXPECT_EQ(ascii_lower(c), folded) << byte;
  }
}

}  // namespace
}  // namespace varneth
