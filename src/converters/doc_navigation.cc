// SPDX-License-Identifier: MIT
#include "converters/doc_navigation.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace varneth::convert {
namespace {

// Titles above a contents page or a list of figures or tables, lower case, Windows-1252.
constexpr std::string_view CONTENTS_TITLES[] = {
    "contents",
    "table of contents",
    "content",
    "list of figures",
    "list of tables",
    "list of illustrations",
    "inhalt",
    "inhaltsverzeichnis",
    "inhaltsangabe",
    "inhalts\xFC"
    "bersicht",
    "abbildungsverzeichnis",
    "tabellenverzeichnis",
    "table des mati\xE8res",
    "sommaire",
    "\xEDndice",
    "indice",
    "inhoud",
    "inhoudsopgave",
};

// Titles above an alphabetical index.
constexpr std::string_view INDEX_TITLES[] = {
    "index",
    "alphabetical index",
    "subject index",
    "register",
    "stichwortverzeichnis",
    "sachregister",
    "stichwortregister",
    "schlagwortverzeichnis",
    "index alphab\xE9tique",
};

constexpr std::size_t MAX_ENTRY_TITLE = 150;  // bytes before the page number
constexpr std::size_t MAX_INDEX_TERM = 100;
constexpr std::size_t MIN_UNTITLED_INDEX = 5;  // entries of an index without its title
constexpr std::size_t MIN_INDEX_LETTERS = 3;   // first letters of its terms

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_letter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 0xC0 && byte != 0xD7 && byte != 0xF7);
}

char to_lower(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
    return static_cast<char>(byte + 0x20);
  }
  return c;
}

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), to_lower);
  return out;
}

// The bytes of a leader between an entry's title and its page number.
bool is_leader(char c) { return c == ' ' || c == '.' || c == '\x85' || c == '\xB7' || c == '_'; }

bool is_one_of(std::string_view text, const auto& names) {
  return std::find(std::begin(names), std::end(names), text) != std::end(names);
}

// Whether the block's text, without a closing ':' and case aside, is one of `titles`.
bool is_titled(const HtmlBlock& block, const auto& titles) {
  std::string_view text = block.text;
  while (!text.empty() && (text.back() == ':' || text.back() == ' ')) text.remove_suffix(1);
  return is_one_of(lower(text), titles);
}

// A roman page number from i to xxxix, all in lower or all in upper case.
bool is_roman(std::string_view word) {
  const std::string text = lower(word);
  const bool one_case = word == text || std::all_of(word.begin(), word.end(),
                                                    [](char c) { return c >= 'A' && c <= 'Z'; });
  std::size_t tens = 0;
  while (tens < text.size() && tens < 3 && text[tens] == 'x') ++tens;
  constexpr std::string_view UNITS[] = {"", "i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix"};
  return one_case && !text.empty() && is_one_of(std::string_view(text).substr(tens), UNITS);
}

// The length of the page number (digits, or a roman numeral) that ends `text` as a
// word of its own; 0 when there is none.
std::size_t page_number_length(std::string_view text) {
  std::size_t start = text.size();
  while (start > 0 && !is_leader(text[start - 1]) && text[start - 1] != ',' &&
         text[start - 1] != '-' && text[start - 1] != '\x96') {
    --start;
  }
  const std::string_view word = text.substr(start);
  if (word.empty() || word.size() > 5) return 0;
  const bool digits = std::all_of(word.begin(), word.end(), is_digit);
  return digits || is_roman(word) ? word.size() : 0;
}

// Whether the text holds the end of a sentence: a full stop after a lower-case letter,
// then a space ("It rose. Then", but not "Chapter 1. Overview" or "8.1. Setup").
bool has_sentence_end(std::string_view text) {
  for (std::size_t dot = text.find(". "); dot != std::string_view::npos;
       dot = text.find(". ", dot + 1)) {
    if (dot > 0 && is_letter(text[dot - 1]) && to_lower(text[dot - 1]) == text[dot - 1]) {
      return true;
    }
  }
  return false;
}

// The length of the page number that ends an index entry's text: after a space, a
// comma or the dash of a range, never after a full stop (3.5 is a version, no page).
std::size_t index_page_length(std::string_view text) {
  const std::size_t number = page_number_length(text);
  if (number == 0 || number == text.size()) return 0;
  return text[text.size() - number - 1] == '.' ? 0 : number;
}

// The title of a contents entry "Title 12" or "Title ..... xii"; none when the text is
// no such entry.
std::optional<std::string_view> contents_entry_title(std::string_view text) {
  const std::size_t number = page_number_length(text);
  if (number == 0 || number == text.size()) return std::nullopt;
  std::string_view title = text.substr(0, text.size() - number);
  if (!is_leader(title.back())) return std::nullopt;
  while (!title.empty() && is_leader(title.back())) title.remove_suffix(1);
  if (title.empty() || title.size() > MAX_ENTRY_TITLE) return std::nullopt;
  if (std::none_of(title.begin(), title.end(), is_letter)) return std::nullopt;
  if (title.back() == ',' || title.back() == ';') return std::nullopt;
  if (has_sentence_end(title)) return std::nullopt;
  return title;
}

// Whether the text is an index entry: a term and its page numbers ("customs, 1, 2",
// "pilots 3-5", "tides 4 f."), or a letter that heads a group of them.
bool is_index_entry(std::string_view text) {
  if (text.size() == 1) return is_letter(text[0]);
  bool numbers = false;
  for (;;) {
    if (text.ends_with(" ff.") || text.ends_with(" f."))
      text.remove_suffix(text.ends_with("ff.") ? 4 : 3);
    const std::size_t number = index_page_length(text);
    if (number == 0) break;
    text.remove_suffix(number);
    numbers = true;
    if (text.back() == '-' || text.back() == '\x96') {
      text.remove_suffix(1);
      const std::size_t first = index_page_length(text);
      if (first == 0) return false;
      text.remove_suffix(first);
    }
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty() || text.back() != ',') break;
    text.remove_suffix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == ',')) text.remove_suffix(1);
  return numbers && !text.empty() && text.size() <= MAX_INDEX_TERM &&
         std::any_of(text.begin(), text.end(), is_letter) && !has_sentence_end(text);
}

// A heading's or an entry's title compared without a leading section number, case
// and runs of spaces.
std::string comparable(std::string_view title) {
  std::size_t start = 0;
  while (start < title.size() && (is_digit(title[start]) || title[start] == '.')) ++start;
  if (start == 0 || start == title.size() || title[start] != ' ') start = 0;
  std::string out;
  for (const char c : lower(title.substr(start))) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Blocks that can be an entry: paragraphs outside lists, tables and notes. Word and
// LibreOffice write the entries of their contents and indexes as such paragraphs; a list
// under "Contents" is more often what a box contains.
bool can_be_entry(const DocBlock& block) {
  return block.block.heading_level == 0 && block.place == DocPlace::body;
}

class NavigationFinder {
 public:
  explicit NavigationFinder(const std::vector<DocBlock>& blocks) : blocks_(blocks) {
    for (const DocBlock& block : blocks) {
      if (block.block.heading_level > 0) headings_.insert(comparable(block.block.text));
    }
  }

  std::vector<HtmlBlock> kept() {
    std::vector<bool> dropped(blocks_.size(), false);
    for (std::size_t pos = 0; pos < blocks_.size();) {
      const std::size_t end = navigation_end(pos);
      std::fill(dropped.begin() + static_cast<std::ptrdiff_t>(pos),
                dropped.begin() + static_cast<std::ptrdiff_t>(end), true);
      // A run of entries that is no navigation as a whole is passed over as a whole, so
      // that a document of many such lines is read in one pass.
      pos = end > pos ? end : std::max({pos + 1, contents_end(pos), index_end(pos)});
    }
    return with_headings_restored(dropped);
  }

 private:
  // The end of the navigation that starts at `pos`; `pos` when none starts there.
  std::size_t navigation_end(std::size_t pos) {
    const DocBlock& first = blocks_[pos];
    if (first.place == DocPlace::body && is_titled(first.block, CONTENTS_TITLES)) {
      const std::size_t end = contents_end(pos + 1);
      if (end - pos > 2 || (end - pos == 2 && names_headings(pos + 1, end) == 1)) {
        return take_contents(pos + 1, end);
      }
    }
    if (first.place == DocPlace::body && is_titled(first.block, INDEX_TITLES)) {
      const std::size_t end = index_end(pos + 1);
      if (end - pos > 2) return end;
    }
    const std::size_t contents = contents_end(pos);
    if (contents - pos >= 2 && names_headings(pos, contents) >= 2) {
      return take_contents(pos, contents);
    }
    const std::size_t index = index_end(pos);
    if (index - pos >= MIN_UNTITLED_INDEX && is_alphabetical(pos, index)) return index;
    return pos;
  }

  std::size_t contents_end(std::size_t pos) const {
    while (pos < blocks_.size() && can_be_entry(blocks_[pos]) &&
           contents_entry_title(blocks_[pos].block.text)) {
      ++pos;
    }
    return pos;
  }

  std::size_t index_end(std::size_t pos) const {
    while (pos < blocks_.size() && can_be_entry(blocks_[pos]) &&
           is_index_entry(blocks_[pos].block.text)) {
      ++pos;
    }
    return pos;
  }

  // How many of the contents entries from `begin` to `end` name a heading of the document.
  std::size_t names_headings(std::size_t begin, std::size_t end) const {
    std::size_t count = 0;
    for (std::size_t pos = begin; pos < end; ++pos) {
      count += headings_.contains(comparable(*contents_entry_title(blocks_[pos].block.text)));
    }
    return count;
  }

  // Index terms from `begin` to `end` in the order of their first letters, of which
  // there are at least three (a run of lines that all begin alike is no index).
  bool is_alphabetical(std::size_t begin, std::size_t end) const {
    std::basic_string<unsigned char> firsts;
    for (std::size_t pos = begin; pos < end; ++pos) {
      const auto first = static_cast<unsigned char>(to_lower(blocks_[pos].block.text[0]));
      if (!firsts.empty() && first < firsts.back()) return false;
      if (firsts.empty() || first != firsts.back()) firsts += first;
    }
    return firsts.size() >= MIN_INDEX_LETTERS;
  }

  // Notes the titles of the entries from `begin` to `end`; returns `end`.
  std::size_t take_contents(std::size_t begin, std::size_t end) {
    for (std::size_t pos = begin; pos < end; ++pos) {
      entries_.insert(comparable(*contents_entry_title(blocks_[pos].block.text)));
    }
    return end;
  }

  std::vector<HtmlBlock> with_headings_restored(const std::vector<bool>& dropped) const {
    std::vector<HtmlBlock> out;
    int level = 1;
    for (std::size_t pos = 0; pos < blocks_.size(); ++pos) {
      if (dropped[pos]) continue;
      HtmlBlock block = blocks_[pos].block;
      if (block.heading_level == 0 && blocks_[pos].follows_list_or_table &&
          blocks_[pos].place == DocPlace::body && entries_.contains(comparable(block.text))) {
        block.heading_level = level;
      }
      if (block.heading_level > 0) level = block.heading_level;
      out.push_back(std::move(block));
    }
    return out;
  }

  const std::vector<DocBlock>& blocks_;
  std::set<std::string> headings_;
  std::set<std::string> entries_;  // the titles that dropped contents entries named
};

}  // namespace

std::vector<HtmlBlock> leave_out_navigation(const std::vector<DocBlock>& blocks) {
  return NavigationFinder(blocks).kept();
}

}  // namespace varneth::convert
