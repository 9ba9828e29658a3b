// SPDX-License-Identifier: MIT
// Similarity of histograms, Sentence and Document scores against a reference, and
// the score-ordered RankNode list with the three-quarter score.
#pragma once

#include <cstdint>

#include "common/records.h"

namespace varneth {

// The share of total(second) (the sum of its absolute values) that `first` covers,
// summing the smaller value in every bin where `second` is not 0, in parts per million.
// An all-zero `second` gives 0.
int bigram_similarity(const BigramProfile& first, const BigramProfile& second);

// total(h) of a Sentence's histogram as bigram_similarity divides by it: the sum of
// the absolute values of its bins, or 1,000,000 when that is 0.
int32_t similarity_total(const SparseProfile& histogram);

// bigram_similarity of two weighted Sentence histograms, which have no negative bins,
// so that their overlap is the same either way round: one of them is spread over all
// bins in `dense`, the other is `sparse`, and `second_total` is the similarity_total of
// the one that comes second. One pass over the bins that `sparse` lists.
int weighted_similarity(const int32_t (&dense)[BIGRAM_BINS], const SparseProfile& sparse,
                        int32_t second_total);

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
