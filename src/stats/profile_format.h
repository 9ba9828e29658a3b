// SPDX-License-Identifier: MIT
// The profile file form: 13,004 bytes, little-endian int32 words, first `format`,
// then `bin_count`, then the 3249 bins in bin order. Decoding is constexpr so that the
// built-in profiles are decoded from their file bytes at compile time.
#pragma once

#include <cstdint>

#include "common/records.h"

namespace varneth {

// Size of a profile file: two header words and BIGRAM_BINS weights, little-endian.
inline constexpr int PROFILE_FILE_SIZE = 4 * (2 + BIGRAM_BINS);  // 13,004

// The little-endian int32 that starts at `bytes`.
constexpr int32_t decode_word(const unsigned char* bytes) {
  const uint32_t word = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
                        uint32_t{bytes[3]} << 24;
  return static_cast<int32_t>(word);
}

// The profile that the file bytes hold, with the given `language` word.
constexpr BigramProfile decode_profile(const unsigned char (&bytes)[PROFILE_FILE_SIZE],
                                       int32_t language) {
  BigramProfile profile{};
  profile.format = decode_word(bytes);
  profile.bin_count = decode_word(bytes + 4);
  for (int i = 0; i < BIGRAM_BINS; ++i) profile.bins[i] = decode_word(bytes + 8 + 4 * i);
  profile.language = language;
  return profile;
}

}  // namespace varneth
