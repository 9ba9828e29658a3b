// SPDX-License-Identifier: MIT
#include "converters/running_lines.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

#include "common/ascii.h"

namespace varneth::convert {
namespace {

constexpr std::size_t EDGE_LINES = 3;     // lines looked at at the top and the bottom
constexpr double SAME_HEIGHT = 0.03;      // of the page height
constexpr std::size_t CHAPTER_PAGES = 3;  // pages that a chapter's running head spans
constexpr std::size_t CHAPTER_SPAN = 4;   // pages before and after, for alternating heads

struct Candidate {
  std::size_t page;
  std::size_t line;
  double top;
};

// Whether the text is a page number in lower-case Roman numerals ("xxiv"), as the
// front matter of a book is numbered.
bool is_roman_number(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const std::size_t last = text.find_last_not_of(' ');
  return text.find_first_not_of("ivxlc ", first) > last;
}

// The text with each run of digits, or a number in Roman numerals, as '#', ASCII letters in lower
// case and no spaces, so that "Page 3 of 12" and "page 4 of 12" share a key.
std::string repeat_key(const std::string& text) {
  if (is_roman_number(text)) return "#";
  std::string key;
  for (const char c : text) {
    if (is_ascii_digit(c)) {
      if (key.empty() || key.back() != '#') key += '#';
    } else if (c != ' ') {
      key += ascii_lower(c);
    }
  }
  return key;
}

// The indexes of the highest and the lowest lines of one page.
std::set<std::size_t> edge_lines(const std::vector<PageLine>& lines) {
  std::vector<std::size_t> order(lines.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return lines[a].top < lines[b].top; });
  std::set<std::size_t> edges;
  for (std::size_t i = 0; i < order.size() && i < EDGE_LINES; ++i) {
    edges.insert(order[i]);
    edges.insert(order[order.size() - 1 - i]);
  }
  return edges;
}

// The edge lines of every page, grouped by their key. A line placed at no finite
// height is at about the height of no line, itself included, so it is left out.
std::map<std::string, std::vector<Candidate>> candidates_by_key(
    const std::vector<std::vector<PageLine>>& pages) {
  std::map<std::string, std::vector<Candidate>> by_key;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    for (const std::size_t line : edge_lines(pages[page])) {
      const PageLine& text_line = pages[page][line];
      const std::string key = repeat_key(text_line.text);
      if (!key.empty() && std::isfinite(text_line.top)) {
        by_key[key].push_back({page, line, text_line.top});
      }
    }
  }
  return by_key;
}

// Marks the candidates of one key that recur at about their height on CHAPTER_PAGES
// pages close together, as the running head of one chapter does: on the candidate's
// page or within CHAPTER_SPAN pages of it.
void mark_chapter_heads(std::vector<Candidate> candidates,
                        std::vector<std::vector<PageLine>>& pages) {
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.page < b.page; });
  std::size_t first = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Candidate& one = candidates[i];
    while (candidates[first].page + CHAPTER_SPAN < one.page) ++first;
    std::set<std::size_t> near_pages;
    for (std::size_t k = first; k < candidates.size(); ++k) {
      if (candidates[k].page > one.page + CHAPTER_SPAN) break;
      if (std::fabs(candidates[k].top - one.top) <= SAME_HEIGHT)
        near_pages.insert(candidates[k].page);
    }
    if (near_pages.size() >= CHAPTER_PAGES) pages[one.page][one.line].running = true;
  }
}

// Marks the candidates of one key that recur at about their height on `needed` pages.
void mark_recurring(std::vector<Candidate>& candidates, std::size_t needed,
                    std::vector<std::vector<PageLine>>& pages) {
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.top < b.top; });
  std::vector<HeightMark> marks;
  for (const Candidate& one : candidates) marks.push_back({one.page, one.top});
  const std::vector<std::size_t> counts = pages_near(
      marks, [](double low, double high) { return std::fabs(high - low) <= SAME_HEIGHT; });
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (counts[i] >= needed) pages[candidates[i].page][candidates[i].line].running = true;
  }
  mark_chapter_heads(candidates, pages);
}

// Whether the line `index` stands alone on its height, and no line of the page stands
// above it, or none below: where a page number stands, not a cell of a table.
bool is_outermost(const std::vector<PageLine>& lines, std::size_t index) {
  const PageLine& one = lines[index];
  bool highest = true, lowest = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const PageLine& line = lines[i];
    if (i != index && line.top < one.bottom && line.bottom > one.top) return false;
    highest = highest && !(line.top < one.top);
    lowest = lowest && !(line.top > one.top);
  }
  return highest || lowest;
}

bool holds_text(const PageLine& line) {
  return line.text.find_first_not_of(' ') != std::string::npos;
}

// A document whose every line repeats, such as a form printed many times, keeps them.
void keep_some_text(std::vector<std::vector<PageLine>>& pages) {
  for (const auto& lines : pages) {
    for (const PageLine& line : lines) {
      if (!line.running && holds_text(line)) return;
    }
  }
  for (auto& lines : pages) {
    for (PageLine& line : lines) line.running = false;
  }
}

}  // namespace

void mark_running_lines(std::vector<std::vector<PageLine>>& pages) {
  const std::size_t needed = std::max<std::size_t>(2, (pages.size() + 1) / 2);
  for (auto& [key, candidates] : candidates_by_key(pages)) {
    if (key == "#" && pages.size() > 1) {
      // A line of page numbers alone, the highest or the lowest of its page.
      for (const Candidate& one : candidates) {
        if (is_outermost(pages[one.page], one.line)) pages[one.page][one.line].running = true;
      }
    } else {
      mark_recurring(candidates, needed, pages);
    }
  }
  keep_some_text(pages);
}

}  // namespace varneth::convert
