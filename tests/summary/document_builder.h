// Documents made by hand for the selection and output tests: each Sentence with its
// text, score and the nonzero bins of its weighted profile.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/records.h"

namespace varneth::test {

struct SentenceSpec {
  SentenceSpec(std::string text_, int32_t score_, std::vector<std::pair<int, int32_t>> bins_ = {})
      : text(std::move(text_)), score(score_), bins(std::move(bins_)) {}

  std::string text;
  int32_t score;
  std::vector<std::pair<int, int32_t>> bins;  // (bin, weight)
};

// A Document with these Sentences in this order, ranked by score.
std::unique_ptr<Document> make_document(const std::vector<SentenceSpec>& specs);

// The Sentences of `document` in document order.
std::vector<Sentence*> sentences_of(Document& document);

// Indices (in document order) of the Sentences that are chosen.
std::vector<int> chosen_indices(Document& document);

}  // namespace varneth::test
