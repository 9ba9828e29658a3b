// Telling page headers, footers and page numbers apart from the text of the pages.
#pragma once

#include <string>
#include <vector>

namespace varneth::convert {

// One line of a page; `top` and `bottom` are fractions of the page height, measured
// from the top edge.
struct PageLine {
  std::string text;
  double top;
  double bottom;
  bool running;  // set by mark_running_lines
};

// Sets `running` on the lines that repeat from page to page: a line among the three
// highest or the three lowest of its page whose text, with every run of digits taken
// as one number, recurs at about the same height on at least half of the pages, and
// on two at least. A document of one page has none.
void mark_running_lines(std::vector<std::vector<PageLine>>& pages);

}  // namespace varneth::convert
