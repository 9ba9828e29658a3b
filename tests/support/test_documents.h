// SPDX-License-Identifier: MIT
// Documents and histograms built directly for the tests, without a reader.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/records.h"
#include "summary/document_ptr.h"

namespace varneth::test {

using varneth::DocumentPtr;

// A zero-filled Document with one Sentence per text, in order.
DocumentPtr make_document(const std::vector<std::string>& texts);

// The Sentences of `document` in list order.
std::vector<Sentence*> sentences_of(Document& document);

// (bin, value) pairs of a histogram.
using BinValues = std::vector<std::pair<int, int32_t>>;

// The Sentence histogram with these bins: a later pair for a bin replaces an earlier
// one, and a value of 0 lists nothing.
SparseProfile sparse_profile(const BinValues& bins);

// The (bin, value) pairs of a histogram where it is not 0, in bin order.
BinValues nonzero_bins(const BigramProfile& profile);
BinValues nonzero_bins(const SparseProfile& profile);

// The set-up of a test Sentence for the selection and output tests: its text, its
// score and the nonzero bins of its weighted profile.
struct SentenceSetup {
  SentenceSetup(std::string text_, int32_t score_, BinValues bins_ = {})
      : text(std::move(text_)), score(score_), bins(std::move(bins_)) {}

  std::string text;
  int32_t score;
  BinValues bins;
};

// A Document with these Sentences in this order, ranked by score.
DocumentPtr make_scored_document(const std::vector<SentenceSetup>& setups);

// Indices (in list order) of the Sentences that are chosen.
std::vector<int> chosen_indices(Document& document);

// The bin of the letter pair (first, second), by their letter classes.
int bin_of(unsigned char first, unsigned char second);

// A zero-filled histogram on the heap (the record is about 13 kB).
std::unique_ptr<BigramProfile> make_profile();

}  // namespace varneth::test
