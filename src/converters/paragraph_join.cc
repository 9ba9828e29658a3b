// SPDX-License-Identifier: MIT
#include "converters/paragraph_join.h"

namespace varneth::convert {
namespace {

constexpr unsigned char SOFT_HYPHEN = 0xAD;

bool is_lower(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 0xDF && c != 0xF7) || c == 0x83 || c == 0x9A ||
         c == 0x9C || c == 0x9E;
}

bool is_letter(unsigned char c) {
  return is_lower(c) || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
         c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9F;
}

// The line without leading and trailing spaces, each inner run of spaces made one.
std::string squeeze(const std::string& line) {
  std::string out;
  for (const char c : line) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Whether the hyphen ending `text` splits one word that goes on at `next`; the hyphen
// is removed when it does.
bool take_line_end_hyphen(std::string& text, const std::string& next) {
  const std::size_t size = text.size();
  if (size == 0) return false;
  const auto last = static_cast<unsigned char>(text[size - 1]);
  if (last == SOFT_HYPHEN) {
    text.pop_back();
    return true;
  }
  if (last == '-' && size >= 2 && is_letter(static_cast<unsigned char>(text[size - 2])) &&
      is_lower(static_cast<unsigned char>(next[0]))) {
    text.pop_back();
    return true;
  }
  return false;
}

}  // namespace

std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& raw : lines) {
    const std::string line = squeeze(raw);
    if (line.empty()) continue;
    if (!text.empty() && !take_line_end_hyphen(text, line)) text += ' ';
    text += line;
  }
  std::erase(text, static_cast<char>(SOFT_HYPHEN));
  return text;
}

}  // namespace varneth::convert
