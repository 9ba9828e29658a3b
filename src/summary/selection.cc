// SPDX-License-Identifier: MIT
#include "summary/selection.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "stats/bigram_histogram.h"
#include "stats/scoring.h"

namespace varneth {
namespace {

constexpr int32_t SIMILAR_ABOVE = 800000;  // similarity in parts per million
constexpr std::size_t RUN_LIMIT = 3;       // similar followers before the current one is marked
constexpr int32_t JUNK_ABOVE = 140000;     // weight of CATCH_ALL_BIN that makes a Sentence junk

// A Sentence as the repeat passes compare it, with the total of its weighted profile.
struct Candidate {
  const Sentence* sentence;
  int32_t total;
};

Candidate candidate(const Sentence& sentence) {
  return {&sentence, similarity_total(sentence.profile)};
}

// The weighted profile of the current Sentence of a walk, spread over all bins: it
// stays the same while the partners move on, and each partner is then compared in one
// pass over the few bins it lists.
struct SpreadProfile {
  int32_t bins[BIGRAM_BINS] = {};
  const SparseProfile* shown = nullptr;

  void show(const SparseProfile& profile) {
    if (shown == &profile) return;
    if (shown != nullptr) {
      for (const BinValue& bin : shown->nonzero) bins[bin.bin] = 0;
    }
    for (const BinValue& bin : profile.nonzero) bins[bin.bin] = bin.value;
    shown = &profile;
  }
};

// Whether a pair is similar, by the similarity with the shorter text's profile first;
// on equal lengths the partner's comes first.
bool similar(const Candidate& current, const Candidate& partner, SpreadProfile& spread) {
  spread.show(current.sentence->profile);
  const bool current_first = current.sentence->text.size() < partner.sentence->text.size();
  return weighted_similarity(spread.bins, partner.sentence->profile,
                             current_first ? partner.total : current.total) > SIMILAR_ABOVE;
}

// Whether two Candidates give the same similarity as partners: equal text lengths and
// equal weighted profiles.
bool same_as_partner(const Candidate& a, const Candidate& b) {
  return a.sentence->text.size() == b.sentence->text.size() &&
         a.sentence->profile.nonzero == b.sentence->profile.nonzero;
}

// For each position, the end of the block of equal Candidates that it lies in.
std::vector<std::size_t> block_ends(const std::vector<Candidate>& order) {
  std::vector<std::size_t> end(order.size());
  for (std::size_t i = order.size(); i-- > 0;) {
    const bool joins_next = i + 1 < order.size() && same_as_partner(order[i], order[i + 1]);
    end[i] = joins_next ? end[i + 1] : i + 1;
  }
  return end;
}

// The walk of both repeat passes, over the Sentences in one order: each is compared
// with the unbroken run of similar Sentences after it and with the first dissimilar
// one; `mark` gets the position of a similar partner, and of the current Sentence
// from its fourth similar follower on.
template <typename Mark>
void mark_repeats(const std::vector<Candidate>& order, Mark mark) {
  const std::vector<std::size_t> block_end = block_ends(order);
  const auto spread = std::make_unique<SpreadProfile>();
  std::size_t marked_end = 0;
  std::size_t current = 0;
  std::size_t partner = 1;
  std::size_t run = 0;
  while (current < order.size()) {
    if (partner < order.size() && similar(order[current], order[partner], *spread)) {
      // A line repeated thousands of times would make the comparisons grow with the
      // square of its run, so a similar partner stands for its whole block of equal
      // Candidates.
      const std::size_t end = block_end[partner];
      // No partner is marked twice: each run begins right after its current Sentence,
      // so the partners marked so far are exactly those before the furthest end of a run.
      for (std::size_t i = std::max(partner, marked_end); i < end; ++i) mark(i);
      marked_end = std::max(marked_end, end);
      run += end - partner;
      if (run > RUN_LIMIT) mark(current);
      partner = end;
      continue;
    }
    ++current;
    partner = current + 1;
    run = 0;
  }
}

int32_t percent_budget(int32_t sentence_count, int32_t p) {
  const int64_t n = int64_t{sentence_count} * p / 100;
  return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

// Marks the Sentences that repeat their neighbours in document order.
void mark_redundant(Document& input) {
  std::vector<Sentence*> sentences;
  std::vector<Candidate> order;
  for (Sentence* s = input.sentences.get(); s != nullptr; s = s->next.get()) {
    s->redundant = 0;
    sentences.push_back(s);
    order.push_back(candidate(*s));
  }
  mark_repeats(order, [&](std::size_t i) { sentences[i]->redundant = 1; });
}

// Excludes the redundant and the junk Sentences from the first pick, and those that
// repeat a better-ranked neighbour in the rank list.
void exclude_from_first_pick(Document& input) {
  std::vector<RankNode*> nodes;
  std::vector<Candidate> order;
  for (RankNode* node = input.rank_list.get(); node != nullptr; node = node->next.get()) {
    const Sentence& sentence = *node->sentence;
    node->excluded = sentence.redundant ? 1 : 0;
    if (bin_value(sentence.profile, CATCH_ALL_BIN) > JUNK_ABOVE) node->excluded = 1;
    nodes.push_back(node);
    order.push_back(candidate(sentence));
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
    if (sentence.score != previous_score && fits_sentence_len(sentence.text.size()) &&
        !node->excluded) {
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
    if (fits_sentence_len(sentence.text.size()) && !sentence.chosen) {
      sentence.chosen = 1;
      ++chosen;
    }
  }
}

}  // namespace

int32_t select_sentences(Document& input, int32_t n, int32_t p) {
  if (p > 0) n = percent_budget(input.sentence_count, p);
  if (n < 1) return n;

  mark_redundant(input);
  exclude_from_first_pick(input);
  fill_up(input, n, first_pick(input, n));
  return n;
}

}  // namespace varneth
