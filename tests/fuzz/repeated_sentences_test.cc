// The repeat marks of sentence selection on documents that repeat sentences: fuzzing
// found such documents slow, and the repeat walk now steps over a block of equal
// Sentences at once. The marks must stay those of comparing every pair of the walk.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "summary/selection.h"
#include "support/test_documents.h"

namespace varneth {
namespace {

using Bins = std::vector<std::pair<int, int32_t>>;

// X and W are similar both ways; X is similar to Y only with X first (X's text
// shorter); Z is like nothing.
const Bins X = {{0, 100}, {1, 100}};
const Bins W = {{0, 100}, {1, 100}, {2, 10}};
const Bins Y = {{0, 100}};
const Bins Z = {{5, 100}};

struct Marks {
  std::vector<int> redundant;  // positions in document order
  std::vector<int> excluded;   // positions in the rank list
};

Marks select_and_collect(Document& document) {
  testing::internal::CaptureStdout();
  select_sentences(document, 1, 0);
  testing::internal::GetCapturedStdout();
  Marks marks;
  int position = 0;
  for (const Sentence* s = document.sentences.get(); s != nullptr; s = s->next.get()) {
    if (s->redundant) marks.redundant.push_back(position);
    ++position;
  }
  position = 0;
  for (const RankNode* node = document.rank_list.get(); node != nullptr; node = node->next.get()) {
    if (node->excluded) marks.excluded.push_back(position);
    ++position;
  }
  return marks;
}

TEST(RepeatedSentences, MarkAsComparingEveryPairWould) {
  struct Case {
    const char* name;
    std::vector<test::SentenceSpec> sentences;
    Marks marks;
  };
  const std::string text = "Ein Satz.";
  const std::string longer = "Ein laengerer Satz.";
  // The scores give the rank list; ascending scores keep the document order.
  const Case cases[] = {
      {"a dissimilar sentence between repeats breaks the run",
       {{text, 1, X}, {text, 2, X}, {text, 3, Z}, {text, 4, X}, {text, 5, X}, {text, 6, X},
        {text, 7, X}},
       {{1, 4, 5, 6}, {1, 4, 5, 6}}},
      {"runs of different similar repeats add up",
       {{text, 1, X}, {text, 2, W}, {text, 3, W}, {text, 4, X}, {text, 5, X}},
       {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}}},
      {"three repeats leave the first alone, a fourth marks it",
       {{text, 1, X}, {text, 2, X}, {text, 3, X}, {text, 4, X}, {text, 5, Z}, {text, 6, X},
        {text, 7, X}, {text, 8, X}, {text, 9, X}, {text, 10, X}},
       {{1, 2, 3, 5, 6, 7, 8, 9}, {1, 2, 3, 5, 6, 7, 8, 9}}},
      {"a repeated profile in a text of another length is compared anew",
       {{text, 1, X}, {longer, 2, Y}, {longer, 3, Y}, {text, 4, Y}, {longer, 5, Y}},
       {{1, 2, 3, 4}, {1, 2, 3, 4}}},
      {"the rank order groups repeats that the document order interleaves",
       {{text, 1, X}, {text, 5, Z}, {text, 2, X}, {text, 6, Z}, {text, 3, X}, {text, 7, Z},
        {text, 4, X}},
       {{}, {1, 2, 3, 5, 6}}},
  };
  for (const Case& c : cases) {
    auto document = test::make_scored_document(c.sentences);
    const Marks marks = select_and_collect(*document);
    EXPECT_EQ(marks.redundant, c.marks.redundant) << c.name;
    EXPECT_EQ(marks.excluded, c.marks.excluded) << c.name;
  }
}

TEST(RepeatedSentences, ALineRepeatedThousandsOfTimesIsMarkedThroughout) {
  // The first is marked for its four equal followers, every other one as a follower.
  std::vector<test::SentenceSpec> sentences;
  for (int i = 0; i < 5000; ++i) sentences.push_back({"Ein Satz.", i + 1, X});
  auto document = test::make_scored_document(sentences);
  const Marks marks = select_and_collect(*document);
  std::vector<int> all;
  for (int i = 0; i < 5000; ++i) all.push_back(i);
  EXPECT_EQ(marks.redundant, all);
  EXPECT_EQ(marks.excluded, all);
}

}  // namespace
}  // namespace varneth
