// SPDX-License-Identifier: MIT
// Counting letter pairs into the histograms of a Document and its Sentences, and
// scaling each histogram to parts per million.
#include "stats/bigram_histogram.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "common/ascii.h"
#include "stats/char_table.h"
#include "stats/wrapping.h"

namespace varneth {
namespace {

// Bytes as the pair rule sees them: the letter class, or one code for each other kind
// (a space is byte 32 only).
constexpr int SPACE_CODE = BIGRAM_CLASSES;
constexpr int DIGIT_CODE = BIGRAM_CLASSES + 1;
constexpr int OTHER_CODE = BIGRAM_CLASSES + 2;
constexpr int CODES = BIGRAM_CLASSES + 3;
constexpr int CODE_PAIRS = CODES * CODES;

int code_of(unsigned char byte) {
  const int32_t letter_class = char_table[byte].bigram_class;
  if (letter_class >= 0) return letter_class;
  if (byte == ' ') return SPACE_CODE;
  if (is_ascii_digit(byte)) return DIGIT_CODE;
  return OTHER_CODE;
}

// bigram_index of two bytes with the codes `a` and `b`: word boundaries, runs of spaces
// and numbers are skipped; a letter or digit next to punctuation, and any pair with a
// control byte, are other pairs.
constexpr int index_of_codes(int classes, int a, int b) {
  const bool letter_a = a < BIGRAM_CLASSES;
  const bool letter_b = b < BIGRAM_CLASSES;
  if (letter_a && letter_b) return a * classes + b;
  if (a == OTHER_CODE || b == OTHER_CODE) return OTHER_PAIR;
  if ((letter_a && b == DIGIT_CODE) || (a == DIGIT_CODE && letter_b)) return OTHER_PAIR;
  return SKIP_PAIR;
}

// The (ÿ, ÿ) bin is never counted: only indexes below it are added.
constexpr int LAST_BIN = BIGRAM_BINS - 1;
// Counting adds every pair to one slot: its bin, CATCH_ALL_BIN, or this one past the
// bins for the pairs that count nowhere, which saves a branch per pair.
constexpr int NOWHERE = BIGRAM_BINS;
constexpr int SLOTS = BIGRAM_BINS + 1;

constexpr int counted_slot(int index) {
  if (index < LAST_BIN) return index;
  return index == OTHER_PAIR ? CATCH_ALL_BIN : NOWHERE;
}

// The slot of every pair of codes.
constexpr std::array<uint16_t, CODE_PAIRS> PAIR_SLOTS = [] {
  std::array<uint16_t, CODE_PAIRS> slots{};
  for (int a = 0; a < CODES; ++a) {
    for (int b = 0; b < CODES; ++b) {
      slots[a * CODES + b] =
          static_cast<uint16_t>(counted_slot(index_of_codes(BIGRAM_CLASSES, a, b)));
    }
  }
  return slots;
}();

// The code of every byte.
std::array<uint8_t, 256> byte_codes() {
  std::array<uint8_t, 256> codes{};
  for (int byte = 0; byte < 256; ++byte) {
    codes[byte] = static_cast<uint8_t>(code_of(static_cast<unsigned char>(byte)));
  }
  return codes;
}

// The counts of one Sentence while its text is walked, in a flat array that is cleared
// again slot by slot, with a bitmap of the slots touched: the sparse form then comes
// out in bin order without a sort and without a pass over every bin.
struct SentenceCounts {
  int32_t counts[SLOTS] = {};
  uint64_t touched[(SLOTS + 63) / 64] = {};
  BinValue listed[SLOTS];  // the sparse form, built here and then copied at its size

  void add(int slot, int32_t amount) {
    counts[slot] = wrapping_add(counts[slot], amount);
    touched[slot / 64] |= uint64_t{1} << (slot % 64);
  }

  // Adds the pairs of `text` to the bins of `profile` and to `document_bins`, leaving
  // every count 0 again. The bins the profile already holds are counted in first and
  // taken off the Document's, which therefore gains only the pairs of `text`.
  void count(const std::string& text, const std::array<uint8_t, 256>& codes, SparseProfile& profile,
             int32_t* document_bins) {
    for (const BinValue& bin : profile.nonzero) {
      add(bin.bin, bin.value);
      document_bins[bin.bin] = wrapping_sub(document_bins[bin.bin], bin.value);
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    int row = codes[bytes[0]] * CODES;
    for (std::size_t i = 1; i < text.size(); ++i) {
      const int code = codes[bytes[i]];
      add(PAIR_SLOTS[row + code], 1);
      row = code * CODES;
    }
    move_to(profile, document_bins);
  }

  void move_to(SparseProfile& profile, int32_t* document_bins) {
    std::size_t size = 0;
    for (std::size_t word = 0; word < std::size(touched); ++word) {
      for (uint64_t bits = std::exchange(touched[word], 0); bits != 0; bits &= bits - 1) {
        const int slot = static_cast<int>(word * 64) + std::countr_zero(bits);
        const int32_t value = std::exchange(counts[slot], 0);
        if (slot == NOWHERE || value == 0) continue;
        document_bins[slot] = wrapping_add(document_bins[slot], value);
        listed[size++] = {static_cast<uint16_t>(slot), value};
      }
    }
    profile.nonzero.assign(listed, listed + size);
  }
};

// A double truncated toward zero; values an int32 cannot hold give INT32_MIN, as the
// x86 conversion instruction does. Only a histogram whose total wrapped gets there.
int32_t truncate_to_int32(double value) {
  if (value > -2147483649.0 && value < 2147483648.0) return static_cast<int32_t>(value);
  return INT32_MIN;
}

// Scales the bins of one histogram, `value_of` giving a reference to each element's
// value.
template <typename Elements, typename ValueOf>
void normalize_values(Elements& elements, ValueOf value_of) {
  int32_t total = 0;
  for (auto& element : elements) total = wrapping_add(total, value_of(element));
  if (total <= 0) return;
  // One rounded factor for the whole histogram, so some bins come out one lower than
  // the exact integer quotient would give.
  const double factor = 1000000.0 / total;
  for (auto& element : elements) value_of(element) = truncate_to_int32(value_of(element) * factor);
}

void normalize(SparseProfile& profile) {
  normalize_values(profile.nonzero, [](BinValue& bin) -> int32_t& { return bin.value; });
  std::erase_if(profile.nonzero, [](const BinValue& bin) { return bin.value == 0; });
}

}  // namespace

int bigram_index(int classes, unsigned char first, unsigned char second) {
  return index_of_codes(classes, code_of(first), code_of(second));
}

int32_t bin_value(const SparseProfile& profile, int bin) {
  const auto at = std::ranges::lower_bound(profile.nonzero, bin, {}, &BinValue::bin);
  return at != profile.nonzero.end() && at->bin == bin ? at->value : 0;
}

int count_bigrams(Document& document) {
  // Made anew for each Document, a few hundred steps, so that no state outlives a call.
  const std::array<uint8_t, 256> codes = byte_codes();
  const auto counts = std::make_unique<SentenceCounts>();
  for (Sentence* s = document.sentences.get(); s != nullptr; s = s->next.get()) {
    if (s->text.size() >= 2) counts->count(s->text, codes, s->profile, document.profile.bins);
  }
  return 1;
}

int normalize_profiles(Document& document) {
  normalize_values(document.profile.bins, [](int32_t& bin) -> int32_t& { return bin; });
  for (Sentence* s = document.sentences.get(); s != nullptr; s = s->next.get()) {
    normalize(s->profile);
  }
  return 1;
}

}  // namespace varneth
