// The records that carry a document through the summariser: Document, its Sentence
// list, the BigramProfile histogram each of them embeds, and the RankNode list that
// orders the Sentences by score. Plain structs; the operations live in the subsystems.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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

// One candidate sentence. `text` is the sentence as printed: bytes of the document,
// NUL bytes included, without its leading spaces.
struct Sentence {
  int32_t redundant;
  int32_t score;
  std::string text;
  BigramProfile profile;
  std::unique_ptr<Sentence> next;  // following Sentence in document order
  int32_t chosen;
};

// One element of a Document's score-ordered list; it refers to its Sentence without
// owning it.
struct RankNode {
  int32_t excluded;
  Sentence* sentence;
  std::unique_ptr<RankNode> next;
};

// One document under analysis, the input or the reference. It owns its texts, its
// Sentences and its RankNodes; `reference` is borrowed.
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
};

}  // namespace varneth
