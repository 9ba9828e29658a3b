#include "support/test_documents.h"

#include "stats/char_table.h"
#include "stats/scoring.h"

namespace varneth::test {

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

std::vector<Sentence*> sentences_of(Document& document) {
  std::vector<Sentence*> result;
  for (Sentence* s = document.sentences.get(); s != nullptr; s = s->next.get()) {
    result.push_back(s);
  }
  return result;
}

DocumentPtr make_scored_document(const std::vector<SentenceSpec>& specs) {
  std::vector<std::string> texts;
  for (const SentenceSpec& sentence : specs) texts.push_back(sentence.text);
  DocumentPtr document = make_document(texts);
  std::vector<Sentence*> sentences = sentences_of(*document);
  for (std::size_t i = 0; i < specs.size(); ++i) {
    sentences[i]->score = specs[i].score;
    for (const auto& [bin, weight] : specs[i].bins) sentences[i]->profile.bins[bin] = weight;
  }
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
  return char_table[first].bigram_class * BIGRAM_CLASSES + char_table[second].bigram_class;
}

std::unique_ptr<BigramProfile> make_profile() { return std::make_unique<BigramProfile>(); }

}  // namespace varneth::test
