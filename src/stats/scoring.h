// Similarity of histograms, Sentence and Document scores against a reference, and
// the score-ordered RankNode list with the three-quarter score.
#pragma once

#include "common/records.h"

namespace varneth {

// The share of total(second) that `first` covers, in parts per million.
int bigram_similarity(const BigramProfile& first, const BigramProfile& second);

// Sets a's `score` against the reference b (b may be a). Returns 1.
int score_document(Document& a, const Document& b);

// Sets the `score` of every Sentence of a against b (b may be a), and a's
// `min_score` and `max_score`. Returns 1.
int score_sentences(Document& a, const Document& b);

// Replaces the Document's rank list by one over all its Sentences, best score first,
// a later Sentence before an earlier one on equal scores. Returns 1.
int build_rank_list(Document& document);

// REQUIRES: the Document has a rank list. Replaces `max_score` by the score at the
// three-quarter position. Returns 1.
int set_quartile_score(Document& document);

// Frees the rank list; `rank_list` becomes null. Returns 1.
int free_rank_list(Document& document);

// Frees every Sentence and the rank list; both lists become null. Returns 1.
int free_sentences(Document& document);

}  // namespace varneth
