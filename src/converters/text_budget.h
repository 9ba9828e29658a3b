// SPDX-License-Identifier: MIT
// How much text one conversion takes: the pages' words are counted as they are read,
// and what is beyond the budget is left out.
#pragma once

#include <cstddef>

#include "converters/pdf_layout.h"

namespace varneth::convert {

// The words, and the bytes of their text, that a conversion may still take.
struct TextBudget {
  std::size_t words;
  std::size_t bytes;
};

// The number of words of `page`, from its first, that fit into `budget`; takes them
// from it.
std::size_t take_words(TextBudget& budget, const PageWords& page);

}  // namespace varneth::convert
