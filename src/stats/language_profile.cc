// Reading the German comparison profile from a file, weighting histograms with a
// language profile, and the choice between German and English. The built-in profiles
// themselves are generated from data/profiles at build time.
#include "stats/language_profile.h"

#include <cstddef>
#include <cstdio>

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
void subtract(BigramProfile& histogram, const BigramProfile& weights) {
  for (int i = 0; i < BIGRAM_BINS; ++i) {
    const int32_t value = wrapping_sub(histogram.bins[i], weights.bins[i]);
    histogram.bins[i] = value > 1 ? value : 0;
  }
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
  for (Sentence* s = document.sentences.get(); s != nullptr; s = s->next.get()) {
    subtract(s->profile, profile);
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
