/*
 * Turns hand-written specs into a linked, ranked Document and reads the chosen Sentences back as
 * positions that tests can compare.
 */
#include "summary/document_builder.h"

#include "stats/scoring.h"

namespace varneth::test {

std::unique_ptr<Document> make_document(const std::vector<SentenceSpec>& specs) {
  auto document = std::make_unique<Document>();
  Sentence* last = nullptr;
  for (const SentenceSpec& spec : specs) {
    auto sentence = std::make_unique<Sentence>();
    sentence->text = spec.text;
    sentence->score = spec.score;
    for (const auto& [bin, weight] : spec.bins) sentence->profile.bins[bin] = weight;
    // The plain pointer is taken before the move, which leaves sentence null.
    Sentence* added = sentence.get();
    (last == nullptr ? document->sentences : last->next) = std::move(sentence);
    last = added;
    ++document->sentence_count;
  }
  // Ranking waits until all scores are set and linked. With no specs it is skipped, and the
  // Document keeps an empty rank list.
  if (document->sentences) build_rank_list(*document);
  return document;
}

std::vector<Sentence*> sentences_of(Document& document) {
  std::vector<Sentence*> result;
  for (Sentence* s = document.sentences.get(); s != nullptr; s = s->next.get()) {
    result.push_back(s);
  }
  return result;
}

std::vector<int> chosen_indices(Document& document) {
  std::vector<int> result;
  const std::vector<Sentence*> all = sentences_of(document);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i]->chosen) result.push_back(static_cast<int>(i));
  }
  return result;
}

}  // namespace varneth::test
