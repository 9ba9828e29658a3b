// SPDX-License-Identifier: MIT
#include "reader/sentence_boundary.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "common/ascii.h"
#include "common/compare.h"
#include "reader/abbreviation_table.h"

namespace varneth {
namespace {

// The lower-cased copy of a word is looked up from a buffer of this size; a longer word
// cannot be an abbreviation (the longest has 9 bytes).
constexpr std::size_t WORD_BUFFER_SIZE = 256;

// Bytes that end the word before a '!' or a '.', stepping backwards.
constexpr std::string_view EXCLAMATION_STOPS = " (.";
constexpr std::string_view FULL_STOP_STOPS = " -&(.";

// First byte of the word that ends just before `end`: the byte after the nearest stop
// byte before `end`, or `start`.
const char* word_start(const char* start, const char* end, std::string_view stops) {
  while (end > start && stops.find(end[-1]) == std::string_view::npos) --end;
  return end;
}

// Whether the `length` bytes at `word`, lower-cased in A to Z only, form an entry of
// abbreviation_table.
bool is_abbreviation(const char* word, std::size_t length) {
  if (length >= WORD_BUFFER_SIZE) return false;
  char lower[WORD_BUFFER_SIZE];
  for (std::size_t i = 0; i < length; ++i) {
    lower[i] = ascii_lower(word[i]);
  }
  lower[length] = '\0';
  return find_abbreviation(lower) >= 0;
}

// Whether the '!' or '.' at `last` is no sentence end. The pending text [start, last]
// has at least two bytes and is NUL-terminated.
bool is_false_end(const char* start, const char* last) {
  if (*last == '!') {
    return compare_nocase(word_start(start, last, EXCLAMATION_STOPS), "yahoo!") == 0;
  }
  if (*last != '.') return false;
  if (is_ascii_digit(last[-1])) return true;
  const char* word = word_start(start, last, FULL_STOP_STOPS);
  const std::size_t length = static_cast<std::size_t>(last + 1 - word);
  if (length <= 2 && is_ascii_letter(*word)) return true;
  return is_abbreviation(word, length);
}

// Whether [begin, end) holds at least two ASCII letters; looks no further than the
// second.
bool has_two_ascii_letters(const char* begin, const char* end) {
  int letters = 0;
  for (; begin < end; ++begin) {
    if (is_ascii_letter(*begin) && ++letters == 2) return true;
  }
  return false;
}

// Hands the pending text over: without its leading spaces it becomes a Sentence when it
// holds at least two ASCII letters, and is dropped otherwise.
void take_pending_text(Document& document, Sentence*& last, char* start, char*& cursor) {
  const char* text = start;
  while (text < cursor && *text == ' ') ++text;
  if (has_two_ascii_letters(text, cursor)) {
    auto sentence = std::make_unique<Sentence>();
    sentence->text.assign(text, static_cast<std::size_t>(cursor - text));
    sentence->position = document.sentence_count;
    Sentence* appended = sentence.get();
    (last == nullptr ? document.sentences : last->next) = std::move(sentence);
    last = appended;
    ++document.sentence_count;
  }
  cursor = start;
}

}  // namespace

int16_t close_sentence(Document& document, Sentence*& last, char* start, char*& cursor) {
  if (cursor - start <= 1) return 1;
  *cursor = '\0';
  if (is_false_end(start, cursor - 1)) return 1;
  take_pending_text(document, last, start, cursor);
  return 1;
}

int16_t close_final_sentence(Document& document, Sentence*& last, char* start, char*& cursor) {
  take_pending_text(document, last, start, cursor);
  return 1;
}

int find_abbreviation(const char* word) {
  int low = 0;
  int high = static_cast<int>(ABBREVIATION_COUNT) - 1;
  while (low <= high) {
    const int middle = low + (high - low) / 2;
    const int order = std::strcmp(word, abbreviation_table[middle]);
    if (order == 0) return middle;
    if (order < 0) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  return -1;
}

}  // namespace varneth
