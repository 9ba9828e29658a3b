// SPDX-License-Identifier: MIT
#include "encoding/declaration.h"

#include "common/ascii.h"

namespace varneth {
namespace {

bool is_space(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

bool is_quote(char c) { return c == '"' || c == '\''; }

// Whether `text` at `position` holds `word` (lower case), ignoring ASCII case.
bool has_word_at(std::string_view text, std::size_t position, std::string_view word) {
  if (position > text.size() || text.size() - position < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (ascii_lower(text[position + i]) != word[i]) return false;
  }
  return true;
}

// The first position at or after `from` where `text` holds `word`, or npos.
std::size_t find_word(std::string_view text, std::string_view word, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (has_word_at(text, i, word)) return i;
  }
  return std::string_view::npos;
}

std::size_t skip_spaces(std::string_view text, std::size_t i) {
  while (i < text.size() && is_space(text[i])) ++i;
  return i;
}

// The value of the attribute whose name ends just before `i`: '=', then a quoted value,
// or (when `unquoted` is allowed) a value of at least one byte up to blank space, ';',
// a quote or '>'. `reaches_end` tells whether the end of `text` may end it.
std::optional<std::string_view> value_after(std::string_view text, std::size_t i, bool unquoted,
                                            bool reaches_end) {
  i = skip_spaces(text, i);
  if (i == text.size() || text[i] != '=') return std::nullopt;
  i = skip_spaces(text, i + 1);
  if (i < text.size() && is_quote(text[i])) {
    const std::size_t close = text.find(text[i], i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return text.substr(i + 1, close - i - 1);
  }
  if (!unquoted) return std::nullopt;
  std::size_t end = i;
  while (end < text.size() && !is_space(text[end]) && text[end] != ';' && !is_quote(text[end]) &&
         text[end] != '>') {
    ++end;
  }
  if (end == i || (end == text.size() && !reaches_end)) return std::nullopt;
  return text.substr(i, end - i);
}

std::optional<std::string_view> xml_encoding(std::string_view head) {
  constexpr std::string_view START = "<?xml";
  if (!has_word_at(head, 0, START) || head.size() == START.size() ||
      !is_space(head[START.size()])) {
    return std::nullopt;
  }
  const std::string_view declaration = head.substr(0, head.find("?>"));
  constexpr std::string_view NAME = "encoding";
  for (std::size_t at = find_word(declaration, NAME, 0); at != std::string_view::npos;
       at = find_word(declaration, NAME, at + 1)) {
    if (auto value = value_after(declaration, at + NAME.size(), false, false)) return value;
  }
  return std::nullopt;
}

// The charset of the tag that starts at `start` ("<meta"), if it has one.
std::optional<std::string_view> meta_charset(std::string_view head, std::size_t start,
                                             bool file_ended) {
  const std::size_t close = head.find('>', start);
  const std::string_view tag =
      head.substr(start, close == std::string_view::npos ? close : close - start);
  const bool reaches_end = close != std::string_view::npos || file_ended;
  constexpr std::string_view NAME = "charset";
  for (std::size_t at = find_word(tag, NAME, 0); at != std::string_view::npos;
       at = find_word(tag, NAME, at + 1)) {
    if (auto value = value_after(tag, at + NAME.size(), true, reaches_end)) return value;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> declared_label(std::string_view head, bool file_ended) {
  if (auto label = xml_encoding(head)) return label;
  constexpr std::string_view START = "<meta";
  for (std::size_t at = find_word(head, START, 0); at != std::string_view::npos;
       at = find_word(head, START, at + 1)) {
    const std::size_t after = at + START.size();
    if (after < head.size() && !is_space(head[after]) && head[after] != '/') continue;
    if (auto label = meta_charset(head, at, file_ended)) return label;
  }
  return std::nullopt;
}

}  // namespace varneth
