// Similarity of histograms, Sentence and Document scores against a reference, and
// the score-ordered RankNode list with the three-quarter score.
#pragma once

#include <cstdint>
#include <vector>

#include "common/records.h"

namespace varneth {

// The share of total(second) (the sum of its absolute values) that `first` covers,
// summing the smaller value in every bin where `second` is not 0, in parts per million.
// An all-zero `second` gives 0.
int bigram_similarity(const BigramProfile& first, const BigramProfile& second);

// The bins of a histogram that are not 0, for measuring many histograms against it
// without a pass over all of its bins.
struct NonzeroBins {
  std::vector<uint16_t> index;
  std::vector<int32_t> value;
  int32_t total;  // total(h), or 1,000,000 when that is 0
};
NonzeroBins nonzero_bins(const BigramProfile& histogram);

// bigram_similarity of two weighted histograms a and b (no negative bins), with a
// first when `a_first` is true, else b first; `a_bins` and `b_bins` were made from
// them. Without negative bins the overlap is the same both ways, so one pass over
// b's nonzero bins serves, with a read where b has a bin.
int weighted_pair_similarity(const BigramProfile& a, const NonzeroBins& a_bins,
                             const NonzeroBins& b_bins, bool a_first);

// Sets a's `score` against the reference b (b may be a). Returns 1.
int score_document(Document& a, const Document& b);

// Sets the `score` of every Sentence of a against b (b may be a), and a's
// `min_score` and `max_score`. Returns 1.
int score_sentences(Document& a, const Document& b);

// Replaces the Document's rank list by one over all its Sentences, best score first,
// a later Sentence before an earlier one on equal scores. Returns 1. When memory runs
// out, std::bad_alloc propagates and the Document is left without a list.
int build_rank_list(Document& document);

// Replaces `max_score` by the score of the node at position n - n / 4 of the rank list
// (n the `sentence_count`), or of its last node when the list is shorter. Without a
// rank list nothing changes. Returns 1.
int set_quartile_score(Document& document);

// Frees the rank list; `rank_list` becomes null. Returns 1.
int free_rank_list(Document& document);

// Frees every Sentence and the rank list; both lists become null. Returns 1.
int free_sentences(Document& document);

}  // namespace varneth
