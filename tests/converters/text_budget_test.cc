// SPDX-License-Identifier: MIT
// How much of the pages' text one conversion takes.
#include "converters/text_budget.h"

#include <gtest/gtest.h>

namespace varneth::convert {
namespace {

PageWords page_of(const std::vector<std::string>& texts) {
  PageWords page{420, 595, {}};
  for (const std::string& text : texts) page.words.push_back({text, 0, 0, 10, 10, 11, true});
  return page;
}

TEST(TextBudget, TakesWordsUntilTheWordsOrTheBytesRunOut) {
  struct Case {
    TextBudget budget;
    std::vector<std::string> words;
    std::size_t taken;
    std::size_t words_left;
    std::size_t bytes_left;
  };
  const Case cases[] = {
      {{5, 100}, {"one", "two"}, 2, 3, 94},
      {{2, 100}, {"one", "two", "six"}, 2, 0, 94},    // out of words
      {{5, 7}, {"one", "two", "six"}, 2, 3, 1},       // out of bytes
      {{5, 6}, {"one", "two", ""}, 3, 2, 0},          // an empty word still fits
      {{5, 4}, {std::string(5, 'x'), "a"}, 0, 5, 4},  // nothing after a word that does not fit
      {{0, 100}, {"one"}, 0, 0, 100},
      {{5, 100}, {}, 0, 5, 100},
  };
  for (const Case& c : cases) {
    TextBudget budget = c.budget;
    EXPECT_EQ(take_words(budget, page_of(c.words)), c.taken) << c.words.size();
    EXPECT_EQ(budget.words, c.words_left);
    EXPECT_EQ(budget.bytes, c.bytes_left);
  }
}

}  // namespace
}  // namespace varneth::convert
