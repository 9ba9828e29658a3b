// SPDX-License-Identifier: MIT
#include "converters/text_budget.h"

namespace varneth::convert {

// Takes words in page order and stops at the first that does not fit, even if a later one would.
std::size_t take_words(TextBudget& budget, const PageWords& page) {
  std::size_t taken = 0;
  for (const TextWord& word : page.words) {
    if (budget.words == 0 || word.text.size() > budget.bytes) break;
    --budget.words;
    budget.bytes -= word.text.size();
    ++taken;
  }
  return taken;
}

}  // namespace varneth::convert
