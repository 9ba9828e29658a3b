// SPDX-License-Identifier: MIT
#include "converters/navigation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <string>
#include <string_view>

#include "common/ascii.h"

namespace varneth::convert {
namespace {

// Finds the words of a page that belong to a table of contents, a list or an index.
// navigation_words() groups the placed words into rows, gives each row a kind by how it ends, and
// counts the kinds. The counts, or the navigation_page flag with a single such row, decide whether
// the page is one of contents or index; rows of that kind and known headings are then marked. Rows
// with a dotted leader are marked on every page.
constexpr double WIDE_GAP = 2.0;       // of the font size, before a page number
constexpr std::size_t MIN_LINES = 3;   // navigation lines a page needs
constexpr std::size_t MIN_INDEX = 5;   // index lines a page needs
constexpr double INDEX_SHARE = 0.3;    // of the page's rows
constexpr std::size_t MIN_LEADER = 3;  // dots of a leader

// The headings that stand above contents, lists and indexes, in lower case.
constexpr std::array<std::string_view, 20> NAVIGATION_HEADINGS = {"contents",
                                                                  "table of contents",
                                                                  "inhaltsverzeichnis",
                                                                  "inhalt",
                                                                  "list of figures",
                                                                  "list of tables",
                                                                  "list of examples",
                                                                  "abbildungsverzeichnis",
                                                                  "tabellenverzeichnis",
                                                                  "index",
                                                                  "stichwortverzeichnis",
                                                                  "register",
                                                                  "sachregister",
                                                                  "table des mati\xE8res",
                                                                  "sommaire",
                                                                  "indice",
                                                                  "contenido",
                                                                  "contenuto",
                                                                  "inhoud",
                                                                  "innehall"};

struct Row {
  std::vector<std::size_t> words;  // indexes into the page, left to right
  // Taken from the row's first word and not widened by later ones, so a row cannot creep down the
  // page.
  double top, bottom;
};

bool is_placed(const TextWord& word) {
  // NaN would break the ordering that the sorts in rows_of() need. Words that fail here join no
  // row and so are never marked.
  return std::isfinite(word.left) && std::isfinite(word.top) && std::isfinite(word.right) &&
         std::isfinite(word.bottom) && std::isfinite(word.font_size);
}

// The page's words grouped into rows: a word joins the row whose vertical middle lies
// within its own box.
std::vector<Row> rows_of(const PageWords& page) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < page.words.size(); ++i) {
    if (is_placed(page.words[i])) order.push_back(i);
  }
  auto middle = [&](std::size_t i) { return (page.words[i].top + page.words[i].bottom) / 2; };
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return middle(a) < middle(b); });
  std::vector<Row> rows;
  for (const std::size_t i : order) {
    const TextWord& word = page.words[i];
    // One side is enough to test: words come sorted by their middle, so the row's middle is not
    // below the word's. After a word from 100 to 110 (middle 105), one with its top at 104 joins
    // the row and one at 106 opens a new one.
    if (rows.empty() || (rows.back().top + rows.back().bottom) / 2 < word.top) {
      rows.push_back({{}, word.top, word.bottom});
    }
    rows.back().words.push_back(i);
  }
  for (Row& row : rows) {
    // kind_of() relies on this order: it takes the last word as the page number.
    std::stable_sort(row.words.begin(), row.words.end(), [&](std::size_t a, std::size_t b) {
      return page.words[a].left < page.words[b].left;
    });
  }
  return rows;
}

bool is_roman(std::string_view text) {
  // Checks letters and length only, not the order of the numerals: "xiv" passes and so does "iix".
  return !text.empty() && text.size() <= 8 && std::all_of(text.begin(), text.end(), [](char c) {
    return std::string_view("ivxlcIVXLC").find(c) != std::string_view::npos;
  });
}

bool is_digits(std::string_view text) {
  return !text.empty() && text.size() <= 5 &&
         std::all_of(text.begin(), text.end(), [](char c) { return is_ascii_digit(c); });
}

bool is_page_number(std::string_view text) { return is_digits(text) || is_roman(text); }

// A page number or a range of them, with a comma after it where more follow.
bool is_index_number(std::string_view text) {
  if (!text.empty() && text.back() == ',') text.remove_suffix(1);
  // "40-42," has lost its comma by now and is split into "40" and "42". "12-" fails, since its
  // empty second half is no page number.
  const std::size_t dash = text.find_first_of("-\x96");
  if (dash == std::string_view::npos) return is_page_number(text);
  return is_page_number(text.substr(0, dash)) && is_page_number(text.substr(dash + 1));
}

bool is_leader(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || c == '\x85'; });
}

// The dots of the leader that ends at the row's word before `last`.
std::size_t leader_dots(const PageWords& page, const Row& row, std::size_t last) {
  std::size_t dots = 0;
  // Goes left from the word before `last`: the words "Title..", "." and "." before "12" give 1 + 1
  // + 2 = 4 dots.
  for (std::size_t k = last; k-- > 0;) {
    const std::string& text = page.words[row.words[k]].text;
    if (!is_leader(text)) {
      // "Title...." : the dots glued to the last word of the title
      const std::size_t kept = text.find_last_not_of(".\x85");
      dots += text.size() - (kept == std::string::npos ? 0 : kept + 1);
      break;
    }
    dots += text.size();
  }
  return dots;
}

enum class Kind { text, leader, contents, index };

Kind kind_of(const PageWords& page, const Row& row) {
  // rows_of() puts a word into each row it makes, so size() - 1 cannot wrap.
  const std::size_t last = row.words.size() - 1;
  const TextWord& number = page.words[row.words[last]];
  if (last == 0 || !is_index_number(number.text)) return Kind::text;
  if (is_page_number(number.text)) {
    if (leader_dots(page, row, last) >= MIN_LEADER) return Kind::leader;
    const TextWord& before = page.words[row.words[last - 1]];
    // At a font size of 10, a gap of 20 or more is wide enough. A linked number needs no gap.
    if (!is_leader(before.text) &&
        (number.left - before.right >= WIDE_GAP * number.font_size || number.linked)) {
      return Kind::contents;
    }
  }
  // A term, a comma, and page numbers: "lighthouse, 12, 40-42".
  std::size_t k = last;
  while (k > 0 && is_index_number(page.words[row.words[k - 1]].text)) --k;
  // For "lighthouse, 12, 40-42" k goes from 2 to 1 and stops at "lighthouse,", whose comma makes
  // this an index row. k == 0 means a row of numbers only, which stays text.
  const std::string& term = page.words[row.words[k == 0 ? 0 : k - 1]].text;
  if (k > 0 && !term.empty() && term.back() == ',') return Kind::index;
  return Kind::text;
}

std::string row_text(const PageWords& page, const Row& row) {
  std::string text;
  for (const std::size_t i : row.words) {
    if (!text.empty()) text += ' ';
    text += page.words[i].text;
  }
  return text;
}

}  // namespace

std::vector<bool> navigation_words(const PageWords& page) {
  std::vector<bool> marked(page.words.size(), false);
  const std::vector<Row> rows = rows_of(page);
  std::vector<Kind> kinds;
  std::size_t contents = 0, index = 0;
  for (const Row& row : rows) {
    kinds.push_back(kind_of(page, row));
    contents += kinds.back() == Kind::leader || kinds.back() == Kind::contents;
    index += kinds.back() == Kind::index;
  }
  const bool named = page.navigation_page;
  // With only two such rows on a page without the flag, those of kind contents are kept.
  const bool contents_page = contents >= MIN_LINES || (named && contents > 0);
  // On 40 rows the share asks for 12 index rows; on 10 rows it asks for 3, and MIN_INDEX decides
  // with 5.
  const bool index_page =
      (index >= MIN_INDEX && index >= INDEX_SHARE * rows.size()) || (named && index > 0);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Kind kind = kinds[r];
    // A leader is enough by itself. The other kinds and the headings depend on the whole page, so
    // a lone "Index" above ordinary text is kept.
    const bool drop =
        kind == Kind::leader || (kind == Kind::contents && contents_page) ||
        (kind == Kind::index && index_page) ||
        ((contents_page || index_page) && is_navigation_heading(row_text(page, rows[r])));
    if (!drop) continue;
    for (const std::size_t i : rows[r].words) marked[i] = true;
  }
  return marked;
}

bool is_navigation_heading(const std::string& heading) {
  std::string text;
  for (const char c : heading) text += ascii_lower(c);
  // "1 Contents: " loses its ": " here and its "1 " below, then matches "contents". The end is
  // trimmed first because in "Contents v:" the last word would otherwise be "v:", which is no page
  // number.
  const std::size_t kept = text.find_last_not_of(": ");
  text.erase(kept == std::string::npos ? 0 : kept + 1);
  text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
  // "1 Contents", "Contents v": a number before or after the heading
  const std::size_t first = text.find(' ');
  if (first != std::string::npos && is_page_number(std::string_view(text).substr(0, first)))
    text.erase(0, first + 1);
  // Searched only now, as the erase above moves the characters.
  const std::size_t last = text.rfind(' ');
  if (last != std::string::npos && is_page_number(std::string_view(text).substr(last + 1)))
    text.erase(last);
  // The whole text must match: "contents of the box" is not a navigation heading.
  return std::find(NAVIGATION_HEADINGS.begin(), NAVIGATION_HEADINGS.end(), text) !=
         NAVIGATION_HEADINGS.end();
}

}  // namespace varneth::convert
