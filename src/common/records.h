// SPDX-License-Identifier: MIT
// The records that carry a document through the summariser: Document, its Sentence
// list, the BigramProfile histogram each of them embeds, and the RankNode list that
// orders the Sentences by score. Plain structs; the operations live in the subsystems.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varneth {

inline constexpr int BIGRAM_CLASSES = 57;
inline constexpr int BIGRAM_BINS = BIGRAM_CLASSES * BIGRAM_CLASSES;  // 3249
// Bin of the class pair (y, y); it also collects every pair involving punctuation,
// digits next to letters and other bytes without a letter class.
inline constexpr int CATCH_ALL_BIN = 24 * BIGRAM_CLASSES + 24;  // 1392
// A Sentence whose text is longer than this is never chosen nor printed.
inline constexpr int MAX_SENTENCE_LEN = 4000;
// Whether a Sentence whose text has `length` bytes may be chosen and printed.
constexpr bool fits_sentence_len(std::size_t length) {
  return length <= static_cast<std::size_t>(MAX_SENTENCE_LEN);
}

// One histogram of letter pairs. Inside a Sentence or a Document only `bins` (and,
// for a Document, `language`) are used; `format` and `bin_count` stay 0 there.
struct BigramProfile {
  int32_t format;
  int32_t bin_count;
  int32_t bins[BIGRAM_BINS];
  int32_t language;  // 0 German, 1 English
};

// One bin of a sparse histogram that is not 0, and its value.
struct BinValue {
  uint16_t bin;  // 0 to BIGRAM_BINS - 1
  int32_t value;

  friend bool operator==(const BinValue&, const BinValue&) = default;
};

// The histogram of a Sentence: the same bins as BigramProfile, listed only where they
// are not 0. A sentence touches a few dozen of the 3249 bins, so this is far smaller
// and quicker to walk than the flat form. `nonzero` is in ascending bin order, holds
// each bin at most once and no value 0; every bin it does not list is 0.
struct SparseProfile {
  std::vector<BinValue> nonzero;
};

// One candidate sentence. `text` is the sentence without its leading spaces, one
// Windows-1252 byte (a unit) per character, NUL bytes included: as printed for a
// document read as Windows-1252, and what every rule and statistic reads for all.
// `characters` is the sentence's own characters in UTF-8 when some of them are not the
// characters of their units (a character outside the code page, which the unit only
// stands for); empty otherwise, and always for a document read as Windows-1252.
struct Sentence {
  int32_t redundant;
  int32_t score;
  std::string text;
  std::string characters;
  SparseProfile profile;
  std::unique_ptr<Sentence> next;  // following Sentence in document order
  int32_t chosen;
  int32_t position;  // 0-based, in document order
};

// One element of a Document's score-ordered list; it refers to its Sentence without
// owning it.
struct RankNode {
  int32_t excluded;
  Sentence* sentence;
  std::unique_ptr<RankNode> next;
};

// One document under analysis, the input or the reference. It owns its texts, its
// Sentences and its RankNodes; `reference` is borrowed. `encoding` names the encoding
// its reader read it in ("windows-1252", "UTF-8", "UTF-16LE", a name iconv knows),
// empty before it is read; its `title`, like a Sentence's text, is in units.
struct Document {
  std::string path;
  std::optional<std::string> title;
  std::unique_ptr<Sentence> sentences;
  int32_t score;
  int32_t sentence_count;
  int32_t min_score;
  int32_t max_score;
  BigramProfile profile;
  std::unique_ptr<RankNode> rank_list;
  Document* reference;
  std::string encoding;
};

}  // namespace varneth
