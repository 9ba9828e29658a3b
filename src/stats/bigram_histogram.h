// SPDX-License-Identifier: MIT
// Letter-pair histograms: the mapping of a byte pair to its bin, counting every
// Sentence's pairs, and normalising the histograms to parts per million.
#pragma once

#include <cstdint>

#include "common/records.h"

namespace varneth {

// Codes for pairs without a bin of their own.
inline constexpr int SKIP_PAIR = BIGRAM_BINS;       // counted nowhere
inline constexpr int OTHER_PAIR = BIGRAM_BINS + 1;  // counted in CATCH_ALL_BIN

// Bin 0..3248 of the pair (first, second) when both bytes have a letter class, else
// SKIP_PAIR or OTHER_PAIR. `classes` is always BIGRAM_CLASSES.
int bigram_index(int classes, unsigned char first, unsigned char second);

// The value of `bin` in a Sentence's histogram: 0 where it lists nothing.
int32_t bin_value(const SparseProfile& profile, int bin);

// Adds the pairs of every Sentence's text to its own bins and to the Document's.
// Returns 1.
int count_bigrams(Document& document);

// Scales the Document's histogram, then each Sentence's, to at most 1,000,000; a
// Sentence's bins that come out 0 are no longer listed. Returns 1.
int normalize_profiles(Document& document);

}  // namespace varneth
