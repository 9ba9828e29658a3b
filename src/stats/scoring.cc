// SPDX-License-Identifier: MIT
// Similarity and scores from the overlap of two histograms, and the score-ordered
// RankNode list with its three-quarter score. Every measure is one pass over the bins,
// or over the bins that a Sentence's histogram lists; sums wrap around as in 32 bits,
// so hostile profile weights cause no undefined behaviour.
#include "stats/scoring.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/ascii.h"
#include "stats/wrapping.h"

namespace varneth {
namespace {

constexpr int32_t MILLION = 1000000;

// Sum of the absolute values of a histogram's bins, `value_of` giving each element's
// value; a total of 0 counts as 1,000,000 so that nothing can be similar to, or score
// well against, an empty histogram.
template <typename Elements, typename ValueOf>
int32_t total_or_million(const Elements& elements, ValueOf value_of) {
  uint32_t total = 0;
  for (const auto& element : elements) total += wrapping_abs(value_of(element));
  return total == 0 ? MILLION : static_cast<int32_t>(total);
}

int32_t bin_itself(int32_t bin) { return bin; }

// All ones where `b` is not 0, else 0: a select without a branch, so that the loops
// over the bins stay vectorisable.
uint32_t mask_nonzero(int32_t b) { return 0u - static_cast<uint32_t>(b != 0); }

// Over the bins where `b` is not 0, the sum of the smaller of the two values.
int32_t overlap(const BigramProfile& a, const BigramProfile& b) {
  uint32_t sum = 0;
  for (int i = 0; i < BIGRAM_BINS; ++i) {
    const auto smaller = static_cast<uint32_t>(std::min(a.bins[i], b.bins[i]));
    sum += smaller & mask_nonzero(b.bins[i]);
  }
  return static_cast<int32_t>(sum);
}

// What the Sentence scores need of the reference histogram, taken once for all.
struct Reference {
  const BigramProfile& histogram;
  int32_t total;
  int32_t positive;   // bins above 0
  uint32_t negative;  // the sum of the bins below 0, which a bin of 0 overlaps in full
};

Reference reference_of(const BigramProfile& histogram) {
  Reference reference{histogram, total_or_million(histogram.bins, bin_itself), 0, 0};
  for (const int32_t bin : histogram.bins) {
    reference.positive += bin > 0 ? 1 : 0;
    reference.negative += static_cast<uint32_t>(std::min(bin, 0));
  }
  return reference;
}

struct Coverage {
  int32_t overlap;
  int32_t shared_bins;  // bins where the reference is not 0 and the Sentence is positive
};

// The overlap of a Sentence with the reference over the bins the Sentence lists; in
// every other bin the Sentence holds 0, which overlaps only the reference's negative
// bins, and those are summed once in `negative`.
Coverage coverage(const SparseProfile& sentence, const Reference& reference) {
  uint32_t sum = reference.negative;
  int32_t shared = 0;
  for (const BinValue& bin : sentence.nonzero) {
    const int32_t b = reference.histogram.bins[bin.bin];
    const uint32_t mask = mask_nonzero(b);
    const auto smaller = static_cast<uint32_t>(std::min(bin.value, b));
    sum += (smaller - static_cast<uint32_t>(std::min(b, 0))) & mask;
    shared += static_cast<int32_t>(mask & static_cast<uint32_t>(bin.value > 0));
  }
  return {static_cast<int32_t>(sum), shared};
}

// The overlap in parts per million of the total, the product formed in 64 bits.
int32_t similarity_of(int32_t overlap_value, int32_t total) {
  return static_cast<int32_t>(int64_t{overlap_value} * MILLION / total);
}

// 1,000,000 minus the overlap scaled by the integer factor 1,000,000 / total, taken
// first: with a total above 500,000 the factor is 1, so even a perfect match keeps
// 1,000,000 - total.
int32_t score_of(int32_t total, int32_t overlap_value) {
  return wrapping_sub(MILLION, wrapping_mul(MILLION / total, overlap_value));
}

// Short texts and texts full of table and link brackets count for half.
bool counts_half(const std::string& text) {
  // 32-bit counts of unsigned bytes keep the loop vectorisable; a text has far fewer
  // than 2^32 bytes.
  uint32_t letters = 0;
  uint32_t brackets = 0;
  for (const unsigned char c : text) {
    letters += is_ascii_letter(c) ? 1 : 0;
    brackets += (c == '|' || c == '[') ? 1 : 0;
  }
  return letters < 15 || brackets > 3;
}

int32_t sentence_score(const Sentence& s, const Reference& reference) {
  const Coverage c = coverage(s.profile, reference);
  int32_t o = c.overlap;
  // Scaled by the share of the reference's bins that the Sentence touches at all.
  if (reference.positive > 0) {
    o = static_cast<int32_t>(int64_t{o} * c.shared_bins / reference.positive);
  }
  if (counts_half(s.text)) o /= 2;
  return score_of(reference.total, o);
}

// The Sentences ordered by ascending score, a later Sentence before an earlier one on
// equal scores: the order that inserting each Sentence before the first node with an
// equal or higher score gives. The keys are sorted in one flat array, so that the sort
// does not reach into the Sentences.
std::vector<Sentence*> ranked_sentences(Document& document) {
  struct Entry {
    int32_t score;
    uint32_t position;  // in document order
    Sentence* sentence;
  };
  std::vector<Entry> entries;
  uint32_t position = 0;
  for (Sentence* s = document.sentences.get(); s != nullptr; s = s->next.get()) {
    entries.push_back({s->score, position++, s});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
    return x.score != y.score ? x.score < y.score : x.position > y.position;
  });
  std::vector<Sentence*> order;
  order.reserve(entries.size());
  for (const Entry& entry : entries) order.push_back(entry.sentence);
  return order;
}

// The nodes of the Document's rank list, unlinked; the list becomes empty. Only the
// reserve can run out of memory, and it comes before anything is unlinked.
std::vector<std::unique_ptr<RankNode>> unlinked_nodes(Document& document) {
  std::size_t count = 0;
  for (const RankNode* node = document.rank_list.get(); node != nullptr; node = node->next.get()) {
    ++count;
  }
  std::vector<std::unique_ptr<RankNode>> nodes;
  nodes.reserve(count);
  while (document.rank_list) {
    std::unique_ptr<RankNode> next = std::move(document.rank_list->next);
    nodes.push_back(std::move(document.rank_list));
    document.rank_list = std::move(next);
  }
  return nodes;
}

}  // namespace

int bigram_similarity(const BigramProfile& first, const BigramProfile& second) {
  return similarity_of(overlap(first, second), total_or_million(second.bins, bin_itself));
}

int32_t similarity_total(const SparseProfile& histogram) {
  return total_or_million(histogram.nonzero, [](const BinValue& bin) { return bin.value; });
}

int weighted_similarity(const int32_t (&dense)[BIGRAM_BINS], const SparseProfile& sparse,
                        int32_t second_total) {
  uint32_t sum = 0;
  for (const BinValue& bin : sparse.nonzero) {
    sum += static_cast<uint32_t>(std::min(dense[bin.bin], bin.value));
  }
  return similarity_of(static_cast<int32_t>(sum), second_total);
}

int score_document(Document& a, const Document& b) {
  const int32_t total = total_or_million(b.profile.bins, bin_itself);
  a.score = score_of(total, overlap(a.profile, b.profile));
  return 1;
}

int score_sentences(Document& a, const Document& b) {
  const Reference reference = reference_of(b.profile);
  int32_t min = MILLION;
  int32_t max = 0;
  for (Sentence* s = a.sentences.get(); s != nullptr; s = s->next.get()) {
    s->score = sentence_score(*s, reference);
    min = std::min(min, s->score);
    max = std::max(max, s->score);
  }
  a.min_score = min;
  a.max_score = max;
  return 1;
}

int build_rank_list(Document& document) {
  try {
    // The nodes of the list being replaced serve again.
    std::vector<std::unique_ptr<RankNode>> spare = unlinked_nodes(document);
    const std::vector<Sentence*> order = ranked_sentences(document);
    // Linked from the end, so the list is complete whenever a node is added.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      std::unique_ptr<RankNode> node;
      if (spare.empty()) {
        node = std::make_unique<RankNode>();
      } else {
        node = std::move(spare.back());
        spare.pop_back();
      }
      *node = {0, *it, std::move(document.rank_list)};
      document.rank_list = std::move(node);
    }
  } catch (...) {
    // Out of memory: no partial list is left behind.
    free_rank_list(document);
    throw;
  }
  return 1;
}

int set_quartile_score(Document& document) {
  const RankNode* node = document.rank_list.get();
  if (node == nullptr) return 1;
  const int32_t q = document.sentence_count / 4;
  for (int32_t i = document.sentence_count; node->next != nullptr && i > q; --i) {
    node = node->next.get();
  }
  document.max_score = node->sentence->score;
  return 1;
}

int free_rank_list(Document& document) {
  // One node at a time: a long chain of owners must not be destroyed recursively.
  while (document.rank_list) document.rank_list = std::move(document.rank_list->next);
  return 1;
}

int free_sentences(Document& document) {
  while (document.sentences) document.sentences = std::move(document.sentences->next);
  return free_rank_list(document);
}

}  // namespace varneth
