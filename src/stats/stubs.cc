// Placeholders until the statistics are built: nothing reaches them while reading
// always fails, and none of them claims a result it did not compute.
#include "stats/bigram_histogram.h"
#include "stats/char_table.h"
#include "stats/language_profile.h"
#include "stats/scoring.h"

namespace varneth {

const CharEntry char_table[256] = {};
const BigramProfile GERMAN_PROFILE = {};
const BigramProfile ENGLISH_PROFILE = {};

int bigram_index(int, unsigned char, unsigned char) { return OTHER_PAIR; }
int count_bigrams(Document&) { return 0; }
int normalize_profiles(Document&) { return 0; }
int read_profile_file(const char*, BigramProfile&) { return 0; }
int subtract_profile(Document&, const BigramProfile&) { return 0; }
int choose_language(Document&, const BigramProfile&) { return 0; }
int bigram_similarity(const BigramProfile&, const BigramProfile&) { return 0; }
int score_document(Document&, const Document&) { return 0; }
int score_sentences(Document&, const Document&) { return 0; }
int build_rank_list(Document&) { return 0; }
int set_quartile_score(Document&) { return 0; }

int free_rank_list(Document& document) {
  while (document.rank_list) document.rank_list = std::move(document.rank_list->next);
  return 1;
}

int free_sentences(Document& document) {
  while (document.sentences) document.sentences = std::move(document.sentences->next);
  return free_rank_list(document);
}

}  // namespace varneth
