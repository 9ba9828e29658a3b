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

char lower(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 0x20;
  return static_cast<char>(c);
}

bool is_letter_at(const std::string& text, std::size_t i) {
  return i < text.size() && is_letter(static_cast<unsigned char>(text[i]));
}

// The letters of `text` that end just before `end`, in lower case.
std::string letters_before(const std::string& text, std::size_t end) {
  std::size_t start = end;
  while (start > 0 && is_letter_at(text, start - 1)) --start;
  std::string out;
  for (std::size_t i = start; i < end; ++i) out += lower(static_cast<unsigned char>(text[i]));
  return out;
}

// The letters of `text` from `start` on, in lower case.
std::string letters_from(const std::string& text, std::size_t start) {
  std::string out;
  for (std::size_t i = start; is_letter_at(text, i); ++i) {
    out += lower(static_cast<unsigned char>(text[i]));
  }
  return out;
}

void learn_word(HyphenVocabulary& vocabulary, const std::string& word) {
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (is_letter_at(word, i) && !is_letter_at(word, i + 1)) {
      std::string letters = letters_before(word, i + 1);
      if (vocabulary.wanted.count(letters) != 0) vocabulary.words.insert(std::move(letters));
    }
    if (word[i] == '-' && is_letter_at(word, i - 1) && is_letter_at(word, i + 1)) {
      std::string joined = letters_before(word, i) + letters_from(word, i + 1);
      if (vocabulary.wanted.count(joined) != 0) vocabulary.compounds.insert(std::move(joined));
    }
  }
}

// The word that a '-' after a letter at the end of `text` breaks, going on at `next`,
// in lower case without the hyphen; empty when there is none.
std::string broken_word(const std::string& text, const std::string& next) {
  const std::size_t end = text.find_last_not_of(' ');
  if (end == std::string::npos || end == 0 || text[end] != '-' || !is_letter_at(text, end - 1))
    return "";
  const std::size_t start = next.find_first_not_of(' ');
  if (start == std::string::npos || !is_letter_at(next, start)) return "";
  return letters_before(text, end) + letters_from(next, start);
}

// Whether the document writes the word broken at the end of `text` as a compound with
// its hyphen, and never without it.
bool is_known_compound(const HyphenVocabulary& vocabulary, const std::string& text,
                       const std::string& next) {
  const std::string word = broken_word(text, next);
  return vocabulary.compounds.count(word) != 0 && vocabulary.words.count(word) == 0;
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

bool is_upper(unsigned char c) { return is_letter(c) && !is_lower(c); }

// How a line ending in `text` goes on at the line `next`.
enum class Join {
  space,     // a space between them
  word,      // one word: the hyphen at the end is a break, taken out
  compound,  // a compound word: the hyphen stays, no space
};

// Whether the word before the final hyphen of `text` is all capitals.
bool capitals_before_hyphen(const std::string& text) {
  std::size_t start = text.size() - 1;
  while (start > 0 && is_letter(static_cast<unsigned char>(text[start - 1]))) --start;
  for (std::size_t i = start; i + 1 < text.size(); ++i) {
    if (!is_upper(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// Whether `next` starts with two capitals, or is one capital alone.
bool starts_with_capitals(const std::string& next) {
  const auto first = static_cast<unsigned char>(next[0]);
  const auto second = next.size() > 1 ? static_cast<unsigned char>(next[1]) : ' ';
  return is_upper(first) && (is_upper(second) || !is_letter(second));
}

// How the hyphen ending `text` joins it to `next`: a soft hyphen always breaks one
// word; a '-' after a letter does when the next line starts in lower case ("eve-"
// "ning") or both parts are capitals ("OP-" "TIONAL"), and joins a compound when a
// capital follows a word in lower case ("Shell-" "Befehle").
Join line_end_join(const std::string& text, const std::string& next,
                   const HyphenVocabulary* vocabulary) {
  const std::size_t size = text.size();
  if (size == 0) return Join::space;
  const auto last = static_cast<unsigned char>(text[size - 1]);
  if (last == SOFT_HYPHEN) return Join::word;
  if (last != '-' || size < 2 || !is_letter(static_cast<unsigned char>(text[size - 2]))) {
    return Join::space;
  }
  const auto first = static_cast<unsigned char>(next[0]);
  if (is_lower(first)) {
    const bool compound = vocabulary != nullptr && is_known_compound(*vocabulary, text, next);
    return compound ? Join::compound : Join::word;
  }
  if (!is_upper(first)) return Join::space;
  return capitals_before_hyphen(text) && starts_with_capitals(next) ? Join::word : Join::compound;
}

}  // namespace

void want_broken_word(HyphenVocabulary& vocabulary, const std::string& line,
                      const std::string& next) {
  std::string word = broken_word(line, next);
  if (!word.empty()) vocabulary.wanted.insert(std::move(word));
}

void learn_words(HyphenVocabulary& vocabulary, const std::string& line) {
  if (vocabulary.wanted.empty()) return;
  std::size_t start = line.find_first_not_of(' ');
  while (start != std::string::npos) {
    const std::size_t end = line.find(' ', start);
    if (end == std::string::npos) break;  // the last word
    learn_word(vocabulary, line.substr(start, end - start));
    start = line.find_first_not_of(' ', end);
  }
}

std::string join_lines(const std::vector<std::string>& lines, const HyphenVocabulary* vocabulary) {
  std::string text;
  for (const std::string& raw : lines) {
    const std::string line = squeeze(raw);
    if (line.empty()) continue;
    if (!text.empty()) {
      const Join join = line_end_join(text, line, vocabulary);
      if (join == Join::word) text.pop_back();
      if (join == Join::space) text += ' ';
    }
    text += line;
  }
  std::erase(text, static_cast<char>(SOFT_HYPHEN));
  return text;
}

}  // namespace varneth::convert
