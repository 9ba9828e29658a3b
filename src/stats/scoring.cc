// Similarity and scores from the overlap of two histograms, and the score-ordered
// RankNode list with its three-quarter score. Every measure is one pass over the bins;
// sums wrap around as in 32 bits, so hostile profile weights cause no undefined
// behaviour.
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

// Sum of the absolute values of the bins; a total of 0 counts as 1,000,000 so that
// nothing can be similar to, or score well against, an empty histogram.
int32_t total_or_million(const BigramProfile& profile) {
  uint32_t total = 0;
  for (const int32_t bin : profile.bins) total += wrapping_abs(bin);
  return total == 0 ? MILLION : static_cast<int32_t>(total);
}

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

struct Coverage {
  int32_t overlap;
  int32_t shared_bins;  // bins where b is not 0 and a is positive
};

Coverage coverage(const BigramProfile& a, const BigramProfile& b) {
  uint32_t sum = 0;
  int32_t shared = 0;
  for (int i = 0; i < BIGRAM_BINS; ++i) {
    const auto smaller = static_cast<uint32_t>(std::min(a.bins[i], b.bins[i]));
    sum += smaller & mask_nonzero(b.bins[i]);
    shared += static_cast<int32_t>(mask_nonzero(b.bins[i]) & static_cast<uint32_t>(a.bins[i] > 0));
  }
  return {static_cast<int32_t>(sum), shared};
}

int32_t positive_bins(const BigramProfile& profile) {
  int32_t count = 0;
  for (const int32_t bin : profile.bins) count += bin > 0 ? 1 : 0;
  return count;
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
  std::size_t letters = 0;
  std::size_t brackets = 0;
  for (const char c : text) {
    letters += is_ascii_letter(c) ? 1 : 0;
    brackets += (c == '|' || c == '[') ? 1 : 0;
  }
  return letters < 15 || brackets > 3;
}

int32_t sentence_score(const Sentence& s, const BigramProfile& reference, int32_t total,
                       int32_t positive) {
  const Coverage c = coverage(s.profile, reference);
  int32_t o = c.overlap;
  // Scaled by the share of the reference's bins that the Sentence touches at all.
  if (positive > 0) o = static_cast<int32_t>(int64_t{o} * c.shared_bins / positive);
  if (counts_half(s.text)) o /= 2;
  return score_of(total, o);
}

// The Sentences ordered by ascending score, a later Sentence before an earlier one on
// equal scores: the order that inserting each Sentence before the first node with an
// equal or higher score gives.
std::vector<Sentence*> ranked_sentences(Document& document) {
  std::size_t count = 0;
  for (const Sentence* s = document.sentences.get(); s != nullptr; s = s->next.get()) ++count;
  std::vector<Sentence*> order;
  order.reserve(count);
  for (Sentence* s = document.sentences.get(); s != nullptr; s = s->next.get()) {
    order.push_back(s);
  }
  std::reverse(order.begin(), order.end());
  std::stable_sort(order.begin(), order.end(),
                   [](const Sentence* x, const Sentence* y) { return x->score < y->score; });
  return order;
}

}  // namespace

int bigram_similarity(const BigramProfile& first, const BigramProfile& second) {
  return similarity_of(overlap(first, second), total_or_million(second));
}

NonzeroBins nonzero_bins(const BigramProfile& histogram) {
  NonzeroBins bins{{}, {}, total_or_million(histogram)};
  for (int i = 0; i < BIGRAM_BINS; ++i) {
    if (histogram.bins[i] == 0) continue;
    bins.index.push_back(static_cast<uint16_t>(i));
    bins.value.push_back(histogram.bins[i]);
  }
  return bins;
}

int weighted_pair_similarity(const BigramProfile& a, const NonzeroBins& a_bins,
                             const NonzeroBins& b_bins, bool a_first) {
  uint32_t sum = 0;
  for (std::size_t i = 0; i < b_bins.index.size(); ++i) {
    sum += static_cast<uint32_t>(std::min(a.bins[b_bins.index[i]], b_bins.value[i]));
  }
  return similarity_of(static_cast<int32_t>(sum), a_first ? b_bins.total : a_bins.total);
}

int score_document(Document& a, const Document& b) {
  const int32_t total = total_or_million(b.profile);
  a.score = score_of(total, overlap(a.profile, b.profile));
  return 1;
}

int score_sentences(Document& a, const Document& b) {
  const int32_t total = total_or_million(b.profile);
  const int32_t positive = positive_bins(b.profile);
  int32_t min = MILLION;
  int32_t max = 0;
  for (Sentence* s = a.sentences.get(); s != nullptr; s = s->next.get()) {
    s->score = sentence_score(*s, b.profile, total, positive);
    min = std::min(min, s->score);
    max = std::max(max, s->score);
  }
  a.min_score = min;
  a.max_score = max;
  return 1;
}

int build_rank_list(Document& document) {
  free_rank_list(document);
  try {
    const std::vector<Sentence*> order = ranked_sentences(document);
    // Linked from the end, so the list is complete whenever a node is added.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      std::unique_ptr<RankNode> node = std::make_unique<RankNode>();
      node->sentence = *it;
      node->next = std::move(document.rank_list);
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
