// Counting letter pairs into the histograms of a Document and its Sentences, and
// scaling each histogram to parts per million.
#include "stats/bigram_histogram.h"

#include <cstddef>
#include <string>

#include "stats/char_table.h"
#include "stats/wrapping.h"

namespace varneth {
namespace {

enum class ByteKind { letter, space, digit, other };

ByteKind kind_of(unsigned char byte) {
  if (char_table[byte].bigram_class >= 0) return ByteKind::letter;
  if (byte == ' ') return ByteKind::space;
  if (byte >= '0' && byte <= '9') return ByteKind::digit;
  return ByteKind::other;
}

// The (ÿ, ÿ) bin is never counted: only indexes below it are added.
constexpr int LAST_BIN = BIGRAM_BINS - 1;

void add_pair(int32_t* sentence_bins, int32_t* document_bins, int index) {
  if (index < LAST_BIN) {
    sentence_bins[index] = wrapping_add(sentence_bins[index], 1);
    document_bins[index] = wrapping_add(document_bins[index], 1);
  } else if (index == OTHER_PAIR) {
    sentence_bins[CATCH_ALL_BIN] = wrapping_add(sentence_bins[CATCH_ALL_BIN], 1);
    document_bins[CATCH_ALL_BIN] = wrapping_add(document_bins[CATCH_ALL_BIN], 1);
  }
}

void count_text(const std::string& text, int32_t* sentence_bins, int32_t* document_bins) {
  for (std::size_t i = 1; i < text.size(); ++i) {
    const int index = bigram_index(BIGRAM_CLASSES, static_cast<unsigned char>(text[i - 1]),
                                   static_cast<unsigned char>(text[i]));
    add_pair(sentence_bins, document_bins, index);
  }
}

// A double truncated toward zero; values an int32 cannot hold give INT32_MIN, as the
// x86 conversion instruction does. Only a histogram whose total wrapped gets there.
int32_t truncate_to_int32(double value) {
  if (value > -2147483649.0 && value < 2147483648.0) return static_cast<int32_t>(value);
  return INT32_MIN;
}

void normalize(BigramProfile& profile) {
  int32_t total = 0;
  for (const int32_t bin : profile.bins) total = wrapping_add(total, bin);
  if (total <= 0) return;
  // One rounded factor for the whole histogram, so some bins come out one lower than
  // the exact integer quotient would give.
  const double factor = 1000000.0 / total;
  for (int32_t& bin : profile.bins) bin = truncate_to_int32(bin * factor);
}

}  // namespace

int bigram_index(int classes, unsigned char first, unsigned char second) {
  const ByteKind a = kind_of(first);
  const ByteKind b = kind_of(second);
  if (a == ByteKind::letter && b == ByteKind::letter) {
    return char_table[first].bigram_class * classes + char_table[second].bigram_class;
  }
  if (a == ByteKind::other || b == ByteKind::other) return OTHER_PAIR;
  if ((a == ByteKind::letter && b == ByteKind::digit) ||
      (a == ByteKind::digit && b == ByteKind::letter)) {
    return OTHER_PAIR;
  }
  return SKIP_PAIR;
}

int count_bigrams(Document& document) {
  for (Sentence* s = document.sentences.get(); s != nullptr; s = s->next.get()) {
    count_text(s->text, s->profile.bins, document.profile.bins);
  }
  return 1;
}

int normalize_profiles(Document& document) {
  normalize(document.profile);
  for (Sentence* s = document.sentences.get(); s != nullptr; s = s->next.get()) {
    normalize(s->profile);
  }
  return 1;
}

}  // namespace varneth
