// SPDX-License-Identifier: MIT
#include "converters/pdf_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <map>
#include <string_view>

#include "converters/definition_list.h"
#include "converters/navigation.h"
#include "converters/paragraph_join.h"
#include "converters/running_lines.h"

namespace varneth::convert {
namespace {

constexpr double HEADING_SIZE_RATIO = 1.15;  // of the body text's font size
constexpr double PARAGRAPH_SPACING = 1.25;   // of the usual distance from line to line
constexpr double SHORT_LINE = 0.15;          // of the column width left free at the right
constexpr double INDENT = 0.03;              // of the column width
constexpr double SAME_COLUMN = 0.05;         // of the page width, between left edges
constexpr int MAX_HEADING_LEVEL = 6;
constexpr std::size_t MIN_PARAGRAPH_STARTS = 5;  // to tell whether first lines are indented
constexpr double INDENTED_SHARE = 0.2;           // of the paragraph starts
constexpr double WORD_GAP = 0.15;                // of the font size: a space between words
constexpr double CELL_GAP = 1.5;                 // of the font size: the gap between two cells

struct Line {
  std::string text;
  double left, top, right, bottom;
  double font_size;
  std::size_t page;
  int level;
  double column_left, column_right;  // the text column the line stands in
  std::size_t term_length = 0;       // of the term of a definition list that starts the text
  double height() const { return bottom - top; }
  double column_width() const { return column_right - column_left; }
};

// Font sizes count as equal to the half point.
double size_key(double font_size) { return std::round(font_size * 2) / 2; }

bool continues_line(const Line& line, const TextWord& word, const TextWord& previous) {
  const double overlap = std::min(line.bottom, word.bottom) - std::max(line.top, word.top);
  const double height = std::min(line.height(), word.bottom - word.top);
  return overlap > 0.5 * height && word.left >= previous.right - 1.0;
}

Line start_line(const TextWord& word, std::size_t page) {
  return {"", word.left, word.top, word.right, word.bottom, word.font_size, page, 0, 0, 0};
}

// The text of a line's first word without the mark of a footnote that the PDF library
// glues to it ("3Bei" "Bei"): digits, then a capital and a lower-case letter.
std::string first_word_text(const std::string& text) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits == 0 || digits > 3 || digits + 1 >= text.size()) return text;
  const auto capital = static_cast<unsigned char>(text[digits]);
  const auto next = static_cast<unsigned char>(text[digits + 1]);
  const bool word_follows = capital >= 'A' && capital <= 'Z' && next >= 'a' && next <= 'z';
  return word_follows ? text.substr(digits) : text;
}

void add_word(Line& line, const TextWord& word) {
  line.text += line.text.empty() ? first_word_text(word.text) : word.text;
  if (word.space_after) line.text += ' ';
  line.left = std::min(line.left, word.left);
  line.right = std::max(line.right, word.right);
  line.top = std::min(line.top, word.top);
  line.bottom = std::max(line.bottom, word.bottom);
  line.font_size = std::max(line.font_size, word.font_size);
}

// A damaged document may place a word nowhere; such a word is left out.
bool is_placed(const TextWord& word) {
  return std::isfinite(word.left) && std::isfinite(word.top) && std::isfinite(word.right) &&
         std::isfinite(word.bottom) && std::isfinite(word.font_size);
}

// Whether the page shows a gap between two words of a line that the PDF library did
// not take for a space: a section number and its title, words in different fonts.
bool shows_gap(const TextWord& previous, const TextWord& word) {
  return !previous.space_after && word.left - previous.right > WORD_GAP * word.font_size;
}

// Whether `word`, which goes on to the right of `previous` on its height, starts a
// line of its own: the next cell of a table or the description after the term of a
// list, after a wide gap. A section number and its title, which the PDF library may
// take for two lines, stay one.
bool starts_cell(const TextWord& previous, const TextWord& word) {
  return word.left - previous.right > CELL_GAP * word.font_size;
}

// The page's lines: a word goes on the line of the one before when it stands to the
// right of it on about the same height, and not after the wide gap of a table. A line
// that starts with the term of a definition list notes where the term ends; it stays
// one line for the measures of the page.
std::vector<Line> group_lines(const PageWords& page, std::size_t index, int text_font) {
  const std::vector<bool> navigation = navigation_words(page);
  const std::vector<bool> descriptions = description_starts(page, text_font);
  std::vector<Line> lines;
  const TextWord* previous = nullptr;
  for (std::size_t i = 0; i < page.words.size(); ++i) {
    const TextWord& word = page.words[i];
    if (!is_placed(word) || navigation[i]) continue;
    if (previous == nullptr || !continues_line(lines.back(), word, *previous) ||
        starts_cell(*previous, word)) {
      lines.push_back(start_line(word, index));
    } else if (descriptions[i] && previous == &page.words[i - 1]) {
      lines.back().text += ' ';
      lines.back().term_length = lines.back().text.size();
    } else if (word.line_start || shows_gap(*previous, word)) {
      lines.back().text += ' ';
    }
    add_word(lines.back(), word);
    previous = &word;
  }
  return lines;
}

// Each page's lines without its headers, footers and page numbers.
std::vector<std::vector<Line>> text_lines(const std::vector<PageWords>& pages) {
  std::vector<std::vector<Line>> lines;
  std::vector<std::vector<PageLine>> marks;
  const int font = text_font(pages);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    lines.push_back(group_lines(pages[p], p, font));
    const double height =
        std::isfinite(pages[p].height) && pages[p].height > 0 ? pages[p].height : 1.0;
    std::vector<PageLine>& page_marks = marks.emplace_back();
    for (const Line& line : lines.back()) {
      page_marks.push_back({line.text, line.top / height, line.bottom / height, false});
    }
  }
  mark_running_lines(marks);
  std::vector<std::vector<Line>> kept(lines.size());
  for (std::size_t p = 0; p < lines.size(); ++p) {
    for (std::size_t i = 0; i < lines[p].size(); ++i) {
      if (!marks[p][i].running) kept[p].push_back(lines[p][i]);
    }
  }
  return kept;
}

// The font size that most characters are set in.
double body_size(const std::vector<std::vector<Line>>& pages) {
  std::map<double, std::size_t> characters;
  for (const auto& page : pages) {
    for (const Line& line : page) characters[size_key(line.font_size)] += line.text.size();
  }
  double best = 0;
  std::size_t most = 0;
  for (const auto& [size, count] : characters) {
    if (count > most) best = size, most = count;
  }
  return best;
}

// The mark that starts the text of a footnote, set in type smaller than the body's
// ("2 Falls Sie ..."): its number goes, as the marks in the body text have no place in
// a summary either.
void drop_footnote_mark(Line& line, double body) {
  if (size_key(line.font_size) >= body) return;
  std::size_t digits = 0;
  while (digits < line.text.size() && line.text[digits] >= '0' && line.text[digits] <= '9') {
    ++digits;
  }
  if (digits == 0 || digits > 3 || digits + 1 >= line.text.size() || line.text[digits] != ' ')
    return;
  const auto next = static_cast<unsigned char>(line.text[digits + 1]);
  if ((next >= 'A' && next <= 'Z') || (next >= 0xC0 && next <= 0xDE)) {
    line.text.erase(0, digits + 1);
    line.term_length = line.term_length > digits + 1 ? line.term_length - digits - 1 : 0;
  }
}

// Gives every line its heading level: 0 for text, 1 for the largest heading size.
void assign_levels(std::vector<std::vector<Line>>& pages) {
  const double body = body_size(pages);
  for (auto& page : pages) {
    for (Line& line : page) drop_footnote_mark(line, body);
  }
  std::vector<double> sizes;
  for (const auto& page : pages) {
    for (const Line& line : page) {
      const double size = size_key(line.font_size);
      if (size > body * HEADING_SIZE_RATIO) sizes.push_back(size);
    }
  }
  std::sort(sizes.begin(), sizes.end(), std::greater<>());
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
  for (auto& page : pages) {
    for (Line& line : page) {
      const auto found = std::find(sizes.begin(), sizes.end(), size_key(line.font_size));
      if (found != sizes.end()) {
        line.level = std::min<int>(MAX_HEADING_LEVEL, static_cast<int>(found - sizes.begin()) + 1);
      }
    }
  }
}

// The usual distance from one text line to the next, as a share of the line height.
double line_pitch(const std::vector<std::vector<Line>>& pages) {
  std::vector<double> ratios;
  for (const auto& page : pages) {
    for (std::size_t i = 1; i < page.size(); ++i) {
      const Line& a = page[i - 1];
      const Line& b = page[i];
      if (a.level == 0 && b.level == 0 && b.top > a.top && a.height() > 0) {
        ratios.push_back((b.bottom - a.bottom) / a.height());
      }
    }
  }
  if (ratios.empty()) return 1.0;
  std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
  return ratios[ratios.size() / 2];
}

// Sets each text line's column: from the leftmost left edge to the rightmost right
// edge of the text lines whose left edges lie near its own, so that a line of a
// two-column page is measured against its own column. One pass over the lines sorted
// by their left edge, with a window of near left edges and a queue of its right edges.
void assign_columns(std::vector<Line>& page, double page_width) {
  std::vector<Line*> text;
  for (Line& line : page) {
    line.column_left = line.left;
    line.column_right = line.right;
    if (line.level == 0) text.push_back(&line);
  }
  std::sort(text.begin(), text.end(),
            [](const Line* a, const Line* b) { return a->left < b->left; });
  // The window holds at least the line itself, also for a page of no width.
  const double near = std::isfinite(page_width) && page_width > 0 ? SAME_COLUMN * page_width : 0;
  std::deque<std::size_t> rightmost;  // window indexes, their right edges decreasing
  std::size_t first = 0, end = 0;
  for (Line* line : text) {
    while (end < text.size() && text[end]->left <= line->left + near) {
      while (!rightmost.empty() && text[rightmost.back()]->right <= text[end]->right) {
        rightmost.pop_back();
      }
      rightmost.push_back(end++);
    }
    while (text[first]->left < line->left - near) ++first;
    while (rightmost.front() < first) rightmost.pop_front();
    line->column_left = text[first]->left;
    line->column_right = text[rightmost.front()]->right;
  }
}

// Short of the column's right edge, and not in the middle of a word that a hyphen breaks
// at the line end ("Multi-" "Arch"), as the last line of a paragraph is.
bool ends_short(const Line& line) {
  const std::size_t end = line.text.find_last_not_of(' ');
  const auto before = end != std::string::npos && end > 0
                          ? static_cast<unsigned char>(line.text[end - 1])
                          : static_cast<unsigned char>(' ');
  const bool broken =
      before != ' ' && line.text[end] == '-' && (std::isalpha(before) != 0 || before >= 0xC0);
  return !broken && line.right < line.column_right - SHORT_LINE * line.column_width();
}

bool starts_indented(const Line& line, const Line& previous) {
  const double indent = INDENT * previous.column_width();
  return line.left > previous.column_left + indent && line.left > previous.left + indent;
}

// Starts left of the line before: the next entry of a list whose entries hang, their
// first lines left of the others.
bool starts_outdented(const Line& line, const Line& previous) {
  return line.left < previous.left - INDENT * previous.column_width();
}

// Whether the document indents the first lines of its paragraphs: a fifth at least of
// the text lines after a short one start indented, or there are too few such lines to
// tell. Where it does not, an indented line after a full one goes on the entry of a
// list with hanging lines, and the entry after it starts left of it.
bool indents_first_lines(const std::vector<std::vector<Line>>& pages) {
  std::size_t starts = 0, indented = 0;
  for (const auto& page : pages) {
    for (std::size_t i = 1; i < page.size(); ++i) {
      const Line& a = page[i - 1];
      const Line& b = page[i];
      if (a.level != 0 || b.level != 0 || b.top <= a.top || !ends_short(a)) continue;
      ++starts;
      indented += starts_indented(b, a);
    }
  }
  return starts < MIN_PARAGRAPH_STARTS ||
         static_cast<double>(indented) >= INDENTED_SHARE * static_cast<double>(starts);
}

// A line that starts with a bullet: an item of a list, a block of its own.
bool is_list_item(const Line& line) {
  static constexpr std::string_view BULLETS = "\x95\xB7";
  return line.text.size() > 2 && BULLETS.find(line.text[0]) != std::string_view::npos &&
         line.text[1] == ' ';
}

// What the document writes of the words that it breaks at a hyphen at a line end.
HyphenVocabulary hyphen_vocabulary(const std::vector<std::vector<Line>>& pages) {
  HyphenVocabulary vocabulary;
  const Line* previous = nullptr;
  for (const auto& page : pages) {
    for (const Line& line : page) {
      if (previous != nullptr) want_broken_word(vocabulary, previous->text, line.text);
      previous = &line;
    }
  }
  for (const auto& page : pages) {
    for (const Line& line : page) learn_words(vocabulary, line.text);
  }
  return vocabulary;
}

// Whether `line` starts a new heading or paragraph after `previous`; a line that starts
// with the term of a definition list always does.
// `indents` tells whether the document indents first lines, `first` whether `previous`
// is the first line of its block.
bool starts_block(const Line& line, const Line& previous, double pitch, bool indents, bool first) {
  if (line.level != previous.level || line.term_length != 0) return true;
  const bool flows_down = line.page == previous.page && line.top > previous.top;
  if (!flows_down) return line.level != 0 || ends_short(previous) || is_list_item(line);
  if (line.bottom - previous.bottom > PARAGRAPH_SPACING * pitch * previous.height()) return true;
  if (line.level != 0) return false;
  // A hanging entry starts left of the line before when that one goes on an entry; a
  // paragraph whose first line is indented goes on left of it.
  const bool new_entry =
      indents ? starts_indented(line, previous) : !first && starts_outdented(line, previous);
  return ends_short(previous) || new_entry || is_list_item(line);
}

}  // namespace

std::vector<HtmlBlock> layout_blocks(const std::vector<PageWords>& pages) {
  std::vector<std::vector<Line>> lines = text_lines(pages);
  assign_levels(lines);
  for (std::size_t p = 0; p < lines.size(); ++p) assign_columns(lines[p], pages[p].width);
  const double pitch = line_pitch(lines);
  const bool indents = indents_first_lines(lines);
  const HyphenVocabulary vocabulary = hyphen_vocabulary(lines);

  std::vector<HtmlBlock> blocks;
  std::vector<std::string> block_lines;
  const Line* previous = nullptr;
  auto flush = [&] {
    if (previous != nullptr)
      blocks.push_back({previous->level, join_lines(block_lines, &vocabulary)});
    block_lines.clear();
  };
  for (const auto& page : lines) {
    for (const Line& line : page) {
      if (previous != nullptr &&
          starts_block(line, *previous, pitch, indents, block_lines.size() == 1)) {
        flush();
      }
      if (line.term_length != 0) {
        // The term is a block of its own, its description starts the next.
        blocks.push_back({line.level, join_lines({line.text.substr(0, line.term_length)})});
        block_lines.push_back(line.text.substr(line.term_length));
      } else {
        block_lines.push_back(line.text);
      }
      previous = &line;
    }
  }
  flush();
  return blocks;
}

}  // namespace varneth::convert
