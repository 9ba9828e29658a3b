#include "summary/selection.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "stats/scoring.h"

namespace varneth {
namespace {

constexpr int32_t SIMILAR_ABOVE = 800000;  // similarity in parts per million
constexpr int32_t RUN_LIMIT = 3;           // similar followers before the current one is marked
constexpr int32_t JUNK_ABOVE = 140000;     // weight of CATCH_ALL_BIN that makes a Sentence junk

// Sentences whose weighted profiles are identical share a class, and the similarity
// of two of them is the class's similarity to itself. Documents that repeat a line
// many times make long runs of similar Sentences, whose comparisons would otherwise
// grow with the square of the run.
struct ProfileClasses {
  std::unordered_map<const Sentence*, int32_t> class_of;
  std::vector<int32_t> self_similarity;
};

std::string_view bin_bytes(const Sentence& sentence) {
  return {reinterpret_cast<const char*>(sentence.profile.bins), sizeof sentence.profile.bins};
}

ProfileClasses classify_profiles(const Document& input) {
  ProfileClasses classes;
  std::unordered_multimap<std::size_t, const Sentence*> representatives;
  for (const Sentence* s = input.sentences.get(); s != nullptr; s = s->next.get()) {
    const std::size_t hash = std::hash<std::string_view>{}(bin_bytes(*s));
    auto [first, last] = representatives.equal_range(hash);
    for (; first != last; ++first) {
      if (bin_bytes(*first->second) == bin_bytes(*s)) break;
    }
    if (first != last) {
      classes.class_of[s] = classes.class_of[first->second];
      continue;
    }
    classes.class_of[s] = static_cast<int32_t>(classes.self_similarity.size());
    classes.self_similarity.push_back(bigram_similarity(s->profile, s->profile));
    representatives.emplace(hash, s);
  }
  return classes;
}

// The similarity of a pair, with the shorter text's profile first; on equal
// lengths the partner's comes first.
int32_t pair_similarity(const ProfileClasses& classes, const Sentence& current,
                        const Sentence& partner) {
  const bool current_first = current.text.size() < partner.text.size();
  const Sentence& first = current_first ? current : partner;
  const Sentence& second = current_first ? partner : current;
  const int32_t first_class = classes.class_of.at(&first);
  if (first_class == classes.class_of.at(&second)) return classes.self_similarity[first_class];
  return bigram_similarity(first.profile, second.profile);
}

// The walk shared by the document-order and the rank-order pass: each element is
// compared with the unbroken run of similar elements after it and with the first
// dissimilar one; `mark` flags a similar partner, and the current element from its
// fourth similar follower on.
template <typename Node, typename Mark>
void mark_repeats(Node* first, const ProfileClasses& classes, const Sentence& (*sentence_of)(Node&),
                  Node* (*next_of)(Node&), Mark mark) {
  Node* current = first;
  Node* partner = current != nullptr ? next_of(*current) : nullptr;
  int32_t run = 0;
  while (current != nullptr) {
    if (partner != nullptr &&
        pair_similarity(classes, sentence_of(*current), sentence_of(*partner)) > SIMILAR_ABOVE) {
      mark(*partner);
      if (++run > RUN_LIMIT) mark(*current);
      partner = next_of(*partner);
      continue;
    }
    current = next_of(*current);
    partner = current != nullptr ? next_of(*current) : nullptr;
    run = 0;
  }
}

const Sentence& sentence_itself(Sentence& sentence) { return sentence; }
Sentence* next_sentence(Sentence& sentence) { return sentence.next.get(); }
const Sentence& sentence_of_node(RankNode& node) { return *node.sentence; }
RankNode* next_node(RankNode& node) { return node.next.get(); }

bool fits(const Sentence& sentence) {
  return sentence.text.size() <= static_cast<std::size_t>(MAX_SENTENCE_LEN);
}

int32_t percent_budget(int32_t sentence_count, int32_t p) {
  const int64_t n = int64_t{sentence_count} * p / 100;
  return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

void exclude_redundant_and_junk(Document& input) {
  for (RankNode* node = input.rank_list.get(); node != nullptr; node = node->next.get()) {
    const Sentence& sentence = *node->sentence;
    node->excluded = sentence.redundant ? 1 : 0;
    if (sentence.profile.bins[CATCH_ALL_BIN] > JUNK_ABOVE) node->excluded = 1;
  }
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

  for (Sentence* s = input.sentences.get(); s != nullptr; s = s->next.get()) s->redundant = 0;
  const ProfileClasses classes = classify_profiles(input);
  mark_repeats(input.sentences.get(), classes, sentence_itself, next_sentence,
               [](Sentence& s) { s.redundant = 1; });
  exclude_redundant_and_junk(input);
  mark_repeats(input.rank_list.get(), classes, sentence_of_node, next_node,
               [](RankNode& node) { node.excluded = 1; });
  fill_up(input, n, first_pick(input, n));
  return n;
}

}  // namespace varneth
