// SPDX-License-Identifier: MIT
// Telling the terms of a definition list from their descriptions where a PDF sets both
// on one line: the term in a font of its own, then a gap wider than the spaces of the
// description, which goes on below at an indent.
#pragma once

#include <vector>

#include "converters/pdf_layout.h"

namespace varneth::convert {

// The font that most characters of the pages are set in, the text's; 0 for none.
int text_font(const std::vector<PageWords>& pages);

// For each word of `page`, whether it starts the description after the term of a
// definition list on its line: the line (as the PDF library found it) starts with words
// in one font, at least one of them with a letter, and the next word, with a letter, is
// in the font `text` of the document's text, of the same size, after a gap wider than half
// the font size and than twice the line's usual space after it. A word of code that
// starts a line of running text is followed by an ordinary space and stays.
std::vector<bool> description_starts(const PageWords& page, int text);

}  // namespace varneth::convert
