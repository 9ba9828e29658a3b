// Documents and histograms built directly for the statistics tests, without a reader.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/records.h"

namespace varneth::test {

struct DocumentRelease {
  void operator()(Document* document) const;
};
using DocumentPtr = std::unique_ptr<Document, DocumentRelease>;

// A zero-filled Document with one Sentence per text, in order.
DocumentPtr make_document(const std::vector<std::string>& texts);

// The Sentences of `document` in list order.
std::vector<Sentence*> sentences_of(Document& document);

// The bin of the letter pair (first, second), by their letter classes.
int bin_of(unsigned char first, unsigned char second);

// A zero-filled histogram on the heap (the record is about 13 kB).
std::unique_ptr<BigramProfile> make_profile();

}  // namespace varneth::test
