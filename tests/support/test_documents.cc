// SPDX-License-Identifier: MIT
#include "support/test_documents.h"

#include <map>

#include "stats/char_table.h"
#include "stats/scoring.h"

namespace varneth::test {

// `tail` points at the empty link that takes the next Sentence: first the head of the list, then
// the `next` of the Sentence just added. This keeps the order of `texts` without walking the list,
// and the count grows with each link. No texts give an empty list.
DocumentPtr make_document(const std::vector<std::string>& texts) {
  DocumentPtr document(new Document{});
  std::unique_ptr<Sentence>* tail = &document->sentences;
  for (const std::string& text : texts) {
    *tail = std::make_unique<Sentence>();
    (*tail)->text = text;
    tail = &(*tail)->next;
    ++document->sentence_count;
  }
  return document;
}

// The pointers do not own the Sentences; they are good only as long as `document` keeps them.
std::vector<Sentence*> sentences_of(Document& document) {
  std::vector<Sentence*> result;
  for (Sentence* s = document.sentences.get(); s != nullptr; s = s->next.get()) {
    result.push_back(s);
  }
  return result;
}

SparseProfile sparse_profile(const BinValues& bins) {
  // The map sorts the bins and keeps the last value of each: {5, 2}, {3, 1}, {5, 0} leaves only
  // bin 3 with value 1, since the zero is dropped after the replacement.
  std::map<int, int32_t> values;
  for (const auto& [bin, value] : bins) values[bin] = value;
  SparseProfile profile;
  for (const auto& [bin, value] : values) {
    if (value != 0) profile.nonzero.push_back({static_cast<uint16_t>(bin), value});
  }
  return profile;
}

BinValues nonzero_bins(const BigramProfile& profile) {
  BinValues bins;
  for (int i = 0; i < BIGRAM_BINS; ++i) {
    if (profile.bins[i] != 0) bins.emplace_back(i, profile.bins[i]);
  }
  return bins;
}

BinValues nonzero_bins(const SparseProfile& profile) {
  BinValues bins;
  for (const BinValue& bin : profile.nonzero) bins.emplace_back(bin.bin, bin.value);
  return bins;
}

DocumentPtr make_scored_document(const std::vector<SentenceSetup>& setups) {
  std::vector<std::string> texts;
  for (const SentenceSetup& setup : setups) texts.push_back(setup.text);
  DocumentPtr document = make_document(texts);
  // make_document keeps the order, so index i means the same Sentence in both vectors.
  std::vector<Sentence*> sentences = sentences_of(*document);
  for (std::size_t i = 0; i < setups.size(); ++i) {
    sentences[i]->score = setups[i].score;
    sentences[i]->profile = sparse_profile(setups[i].bins);
  }
  // Ranking comes after the loop, once the scores are set, and is left out for a document without
  // Sentences.
  if (document->sentences) build_rank_list(*document);
  return document;
}

std::vector<int> chosen_indices(Document& document) {
  std::vector<int> result;
  const std::vector<Sentence*> all = sentences_of(document);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i]->chosen) result.push_back(static_cast<int>(i));
  }
  return result;
}

int bin_of(unsigned char first, unsigned char second) {
  // The first letter's class picks the row, so the order counts: classes 2 and 3 give 2 *
  // BIGRAM_CLASSES + 3.
  return char_table[first].bigram_class * BIGRAM_CLASSES + char_table[second].bigram_class;
}

std::unique_ptr<BigramProfile> make_profile() { return std::make_unique<BigramProfile>(); }

}  // namespace varneth::test
