/*
 * Builds Documents and histograms in memory for the statistics tests and releases them through
 * scoring's own free functions.
 */
#include "stats/test_documents.h"

#include "stats/char_table.h"
#include "stats/scoring.h"

namespace varneth::test {

void DocumentRelease::operator()(Document* document) const {
  // The lists go first, because deleting a Document with a long chain would otherwise recurse once
  // per node.
  free_sentences(*document);
  delete document;
}

DocumentPtr make_document(const std::vector<std::string>& texts) {
  DocumentPtr document(new Document{});
  std::unique_ptr<Sentence>* tail = &document->sentences;
  for (const std::string& text : texts) {
    *tail = std::make_unique<Sentence>();
    (*tail)->text = text;
    // Points at the empty link after the new Sentence, so texts keep their order without a walk.
    tail = &(*tail)->next;
    ++document->sentence_count;
  }
  return document;
}

std::vector<Sentence*> sentences_of(Document& document) {
  std::vector<Sentence*> result;
  for (Sentence* s = document.sentences.get(); s != nullptr; s = s->next.get()) {
    result.push_back(s);
  }
  return result;
}

int bin_of(unsigned char first, unsigned char second) {
  // The first letter picks the row, so swapping letters of different classes gives another bin.
  return char_table[first].bigram_class * BIGRAM_CLASSES + char_table[second].bigram_class;
}

std::unique_ptr<BigramProfile> make_profile() { return std::make_unique<BigramProfile>(); }

}  // namespace varneth::test
