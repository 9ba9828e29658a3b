// SPDX-License-Identifier: MIT
// Telling page headers, footers and page numbers apart from the text of the pages.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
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
// highest or the three lowest of its page whose text, with every run of digits (or a
// page number in Roman numerals) taken as one number, recurs at about the same height
// on at least half of the pages, and on two at least, or on three pages within four of
// each other (the running head of a chapter); and, in a document of two pages or more,
// the highest or the lowest line of a page when it holds nothing but page numbers. A document of
// one page has none, and a document never loses all its text: when every line that holds some would
// be running, none is.
void mark_running_lines(std::vector<std::vector<PageLine>>& pages);

// A line that may be a running one: its page and its height.
struct HeightMark {
  std::size_t page;
  double top;
};

// For each of `marks`, sorted by `top`, how many different pages have a mark at about
// its height. `near(low, high)` tells whether two heights, low <= high, are about the
// same; it must hold for every pair between two heights that it holds for, and for a
// height and itself. One pass: each mark enters and leaves the window of heights near
// the current one once, so `near` is called at most four times per mark.
template <class Near>
std::vector<std::size_t> pages_near(const std::vector<HeightMark>& marks, Near near) {
  std::vector<std::size_t> counts(marks.size());
  std::unordered_map<std::size_t, std::size_t> in_window;  // page: its marks in the window
  std::size_t first = 0, end = 0;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    for (; end < marks.size() && near(marks[i].top, marks[end].top); ++end) {
      ++in_window[marks[end].page];
    }
    for (; !near(marks[first].top, marks[i].top); ++first) {
      if (--in_window[marks[first].page] == 0) in_window.erase(marks[first].page);
    }
    counts[i] = in_window.size();
  }
  return counts;
}

}  // namespace varneth::convert
