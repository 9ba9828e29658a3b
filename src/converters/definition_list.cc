// SPDX-License-Identifier: MIT
#include "converters/definition_list.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace varneth::convert {
namespace {

constexpr double TERM_GAP = 0.5;     // of the font size, at least
constexpr double SPACE_RATIO = 2.0;  // of the usual space of the description, more than

// Bytes from 0xC0 up count as letters without being decoded; the cast matters because a signed
// char would never reach that range. Digits and ASCII punctuation are no letters.
bool has_letter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte >= 0xC0;
  });
}

double gap(const TextWord& before, const TextWord& after) { return after.left - before.right; }

// The usual space between the words of [first, end): the median gap; 0 for one word.
double usual_space(const std::vector<TextWord>& words, std::size_t first, std::size_t end) {
  std::vector<double> gaps;
  for (std::size_t i = first + 1; i < end; ++i) gaps.push_back(gap(words[i - 1], words[i]));
  if (gaps.empty()) return 0;
  // With an even number of gaps this takes the upper middle one: 2, 3, 4 and 9 give 4.
  std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
  return gaps[gaps.size() / 2];
}

}  // namespace

int text_font(const std::vector<PageWords>& pages) {
  std::map<int, std::size_t> characters;
  for (const PageWords& page : pages) {
    for (const TextWord& word : page.words) characters[word.font] += word.text.size();
  }
  int best = 0;
  std::size_t most = 0;
  for (const auto& [font, count] : characters) {
    // The map runs in ascending font order and the comparison is strict, so of two fonts with
    // equally many bytes the lower number wins.
    if (count > most) best = font, most = count;
  }
  return best;
}

namespace {

// The word that starts the description in the line [first, end), or `end` for none.
std::size_t description_start(const std::vector<TextWord>& words, std::size_t first,
                              std::size_t end, int text) {
  const int font = words[first].font;
  if (font == 0 || font == text) return end;
  bool letter = false;
  std::size_t next = first;
  // Stops at the first word in another font. The first word always matches, so `next - 1` below is
  // a valid index.
  for (; next < end && words[next].font == font; ++next) letter |= has_letter(words[next].text);
  if (next == end || !letter || words[next].font != text || !has_letter(words[next].text))
    return end;
  const TextWord& term = words[next - 1];
  const TextWord& description = words[next];
  const double space = gap(term, description);
  const bool same_size = std::abs(term.font_size - description.font_size) < 0.5;
  // At size 10 with a usual space of 3, the gap must exceed both 5 and 6. A one-word description
  // has a usual space of 0, which leaves only the font size to decide.
  const bool wide = space > TERM_GAP * description.font_size &&
                    space > SPACE_RATIO * usual_space(words, next, end);
  return same_size && wide ? next : end;
}

}  // namespace

std::vector<bool> description_starts(const PageWords& page, int text) {
  const std::vector<TextWord>& words = page.words;
  std::vector<bool> starts(words.size(), false);
  for (std::size_t first = 0; first < words.size();) {
    // A line runs to the next word with `line_start`, and `end` is always past `first`, so the
    // loop advances.
    std::size_t end = first + 1;
    while (end < words.size() && !words[end].line_start) ++end;
    const std::size_t start = description_start(words, first, end, text);
    if (start != end) starts[start] = true;
    first = end;
  }
  return starts;
}

}  // namespace varneth::convert
