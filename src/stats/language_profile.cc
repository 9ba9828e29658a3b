// SPDX-License-Identifier: MIT
// Reading the German comparison profile from a file, weighting histograms with a
// language profile, and the choice between German and English. The built-in profiles
// themselves are generated from data/profiles at build time.
#include "stats/language_profile.h"

#include <cstddef>
#include <cstdio>
#include <vector>

#include "common/file_access.h"
#include "common/language.h"
#include "stats/profile_format.h"
#include "stats/scoring.h"
#include "stats/wrapping.h"

namespace varneth {
namespace {

// Reads up to `size` bytes; a read error ends the data like the end of the file.
void read_up_to(std::FILE* file, unsigned char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const std::size_t got = std::fread(bytes + done, 1, size - done, file);
    if (got == 0) return;
    done += got;
  }
}

// A bin survives only when it exceeds the language's weight by at least 2.
int32_t weighted(int32_t value, int32_t weight) {
  const int32_t excess = wrapping_sub(value, weight);
  return excess > 1 ? excess : 0;
}

void subtract(BigramProfile& histogram, const BigramProfile& weights) {
  for (int i = 0; i < BIGRAM_BINS; ++i) {
    histogram.bins[i] = weighted(histogram.bins[i], weights.bins[i]);
  }
}

// The bins in which a weight below -1 makes even an empty bin survive. The built-in
// profiles have none; a profile handed in by a caller may.
std::vector<int> raising_bins(const BigramProfile& weights) {
  std::vector<int> bins;
  for (int i = 0; i < BIGRAM_BINS; ++i) {
    if (weighted(0, weights.bins[i]) != 0) bins.push_back(i);
  }
  return bins;
}

// Weights a Sentence's histogram: its bins, and the `raising` bins it does not list,
// in bin order. `scratch` is reused from one Sentence to the next.
void subtract(SparseProfile& histogram, const BigramProfile& weights,
              const std::vector<int>& raising, std::vector<BinValue>& scratch) {
  scratch.clear();
  const auto keep = [&](int bin, int32_t value) {
    const int32_t excess = weighted(value, weights.bins[bin]);
    if (excess != 0) scratch.push_back({static_cast<uint16_t>(bin), excess});
  };
  auto raise = raising.begin();
  for (const BinValue& bin : histogram.nonzero) {
    for (; raise != raising.end() && *raise <= bin.bin; ++raise) {
      if (*raise < bin.bin) keep(*raise, 0);
    }
    keep(bin.bin, bin.value);
  }
  for (; raise != raising.end(); ++raise) keep(*raise, 0);
  histogram.nonzero.assign(scratch.begin(), scratch.end());
}

}  // namespace

int read_profile_file(const char* path, BigramProfile& profile) {
  const FilePtr file = open_for_reading(path);
  if (file == nullptr) return 0;
  // Bytes that a short file does not reach stay zero.
  unsigned char bytes[PROFILE_FILE_SIZE] = {};
  read_up_to(file.get(), bytes, sizeof bytes);
  profile = decode_profile(bytes, GERMAN);
  return 1;
}

int subtract_profile(Document& document, const BigramProfile& profile) {
  subtract(document.profile, profile);
  const std::vector<int> raising = raising_bins(profile);
  std::vector<BinValue> scratch;
  for (Sentence* s = document.sentences.get(); s != nullptr; s = s->next.get()) {
    subtract(s->profile, profile, raising, scratch);
  }
  return 1;
}

int choose_language(Document& document, const BigramProfile& german) {
  const int32_t german_similarity = bigram_similarity(document.profile, german);
  const int32_t english_similarity = bigram_similarity(document.profile, ENGLISH_PROFILE);
  // Ties, and a histogram that resembles neither, go to German.
  const bool english = wrapping_add(german_similarity, english_similarity) != 0 &&
                       english_similarity > german_similarity;
  document.profile.language = english ? ENGLISH : GERMAN;
  // The weighting always uses the built-in profile, whichever profile was compared.
  subtract_profile(document, english ? ENGLISH_PROFILE : GERMAN_PROFILE);
  return 1;
}

}  // namespace varneth
