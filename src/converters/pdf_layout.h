// SPDX-License-Identifier: MIT
// Recovering headings and paragraphs from the positioned words of PDF pages, which
// carry no paragraph marks of their own.
#pragma once

#include <string>
#include <vector>

#include "converters/html_document.h"

namespace varneth::convert {

// One word as the PDF library finds it; positions in points from the page's top left.
struct TextWord {
  std::string text;  // Windows-1252
  double left;
  double top;
  double right;
  double bottom;
  double font_size;
  bool space_after;
  bool line_start = false;  // the first word of a line as the PDF library found it
  bool linked = false;      // inside a link to a place in the same document
  int font = 0;             // which font, the same number for the same font; 0 unknown
};

struct PageWords {
  double width;
  double height;
  std::vector<TextWord> words;   // in reading order
  bool navigation_page = false;  // the outline names it as contents or index
};

// Headings and paragraphs of the pages in reading order: words become lines, page
// headers and footers are dropped, lines are split into paragraphs where the space
// between them grows, a line ends short of its column's right edge or the next one is
// indented, and lines set clearly larger than the body text become headings, the
// largest size <h1>. The term of a definition list that starts a line, in a font of its
// own, is a block, and its description starts the next.
std::vector<HtmlBlock> layout_blocks(const std::vector<PageWords>& pages);

}  // namespace varneth::convert
