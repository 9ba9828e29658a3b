#include "summary/selection.h"

#include <cstdio>
#include <unordered_map>
#include <vector>

#include "stats/scoring.h"

namespace varneth {
namespace {

constexpr int32_t SIMILAR_ABOVE = 800000;  // similarity in parts per million
constexpr int32_t RUN_LIMIT = 3;           // similar followers before the current one is marked
constexpr int32_t JUNK_ABOVE = 140000;     // weight of CATCH_ALL_BIN that makes a Sentence junk

// A Sentence as the repeat passes compare it: with the nonzero bins of its weighted
// profile, which are few. A document that repeats a line many times makes long runs
// of similar Sentences, whose comparisons grow with the square of the run.
struct Candidate {
  const Sentence* sentence;
  const NonzeroBins* bins;
};

// The similarity of a pair, with the shorter text's profile first; on equal
// lengths the partner's comes first. The current Sentence's profile is the one read
// whole, since it stays the same while the partners move on.
int32_t pair_similarity(const Candidate& current, const Candidate& partner) {
  const bool current_first = current.sentence->text.size() < partner.sentence->text.size();
  return weighted_pair_similarity(current.sentence->profile, *current.bins, *partner.bins,
                                  current_first);
}

// The walk of both repeat passes, over the Sentences in one order: each is compared
// with the unbroken run of similar Sentences after it and with the first dissimilar
// one; `mark` gets the position of a similar partner, and of the current Sentence
// from its fourth similar follower on.
template <typename Mark>
void mark_repeats(const std::vector<Candidate>& order, Mark mark) {
  std::size_t current = 0;
  std::size_t partner = 1;
  int32_t run = 0;
  while (current < order.size()) {
    if (partner < order.size() && pair_similarity(order[current], order[partner]) > SIMILAR_ABOVE) {
      mark(partner);
      if (++run > RUN_LIMIT) mark(current);
      ++partner;
      continue;
    }
    ++current;
    partner = current + 1;
    run = 0;
  }
}

bool fits(const Sentence& sentence) {
  return sentence.text.size() <= static_cast<std::size_t>(MAX_SENTENCE_LEN);
}

int32_t percent_budget(int32_t sentence_count, int32_t p) {
  const int64_t n = int64_t{sentence_count} * p / 100;
  return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

// Marks the Sentences that repeat their neighbours in document order.
void mark_redundant(Document& input, const std::vector<NonzeroBins>& bins) {
  std::vector<Sentence*> sentences;
  std::vector<Candidate> order;
  for (Sentence* s = input.sentences.get(); s != nullptr; s = s->next.get()) {
    s->redundant = 0;
    order.push_back({s, &bins[sentences.size()]});
    sentences.push_back(s);
  }
  mark_repeats(order, [&](std::size_t i) { sentences[i]->redundant = 1; });
}

// Excludes the redundant and the junk Sentences from the first pick, and those that
// repeat a better-ranked neighbour in the rank list.
void exclude_from_first_pick(Document& input, const std::vector<NonzeroBins>& bins) {
  std::unordered_map<const Sentence*, const NonzeroBins*> bins_of;
  std::size_t position = 0;
  for (const Sentence* s = input.sentences.get(); s != nullptr; s = s->next.get()) {
    bins_of.emplace(s, &bins[position++]);
  }
  std::vector<RankNode*> nodes;
  std::vector<Candidate> order;
  for (RankNode* node = input.rank_list.get(); node != nullptr; node = node->next.get()) {
    const Sentence& sentence = *node->sentence;
    node->excluded = sentence.redundant ? 1 : 0;
    if (sentence.profile.bins[CATCH_ALL_BIN] > JUNK_ABOVE) node->excluded = 1;
    nodes.push_back(node);
    order.push_back({&sentence, bins_of.at(&sentence)});
  }
  mark_repeats(order, [&](std::size_t i) { nodes[i]->excluded = 1; });
}

// Best first, passing over excluded nodes and a score equal to the one before.
int32_t first_pick(Document& input, int32_t n) {
  int32_t chosen = 0;
  int32_t previous_score = 0;
  for (RankNode* node = input.rank_list.get(); node != nullptr && chosen < n;
       node = node->next.get()) {
    Sentence& sentence = *node->sentence;
    if (sentence.score != previous_score && fits(sentence) && !node->excluded) {
      sentence.chosen = 1;
      ++chosen;
    }
    previous_score = sentence.score;
  }
  return chosen;
}

void fill_up(Document& input, int32_t n, int32_t chosen) {
  for (RankNode* node = input.rank_list.get(); node != nullptr && chosen < n;
       node = node->next.get()) {
    Sentence& sentence = *node->sentence;
    if (fits(sentence) && !sentence.chosen) {
      sentence.chosen = 1;
      ++chosen;
    }
  }
}

}  // namespace

int32_t select_sentences(Document& input, int32_t n, int32_t p) {
  if (p > 0) {
    n = percent_budget(input.sentence_count, p);
    std::printf("Anzahl %d\n", n);
    std::fflush(stdout);
  }
  if (n < 1) return n;

  std::vector<NonzeroBins> bins;
  for (const Sentence* s = input.sentences.get(); s != nullptr; s = s->next.get()) {
    bins.push_back(nonzero_bins(s->profile));
  }
  mark_redundant(input, bins);
  exclude_from_first_pick(input, bins);
  fill_up(input, n, first_pick(input, n));
  return n;
}

}  // namespace varneth
