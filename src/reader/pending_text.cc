// SPDX-License-Identifier: MIT
#include "reader/pending_text.h"

#include <algorithm>
#include <string>

#include "encoding/utf8.h"
#include "reader/sentence_boundary.h"

namespace varneth {
namespace {

// Whether `character` is the one of `unit`: most are the unit's value.
bool is_own(unsigned char unit, char32_t character) {
  // A unit may be kept as its raw value or as its Windows-1252 character: for byte 0x80 both
  // U+0080 and U+20AC count as its own.
  return character == unit || character == cp1252_to_unicode(unit);
}

// The UTF-8 form of the characters of `units`, or "" when each is its unit's own.
std::string characters_in_utf8(const std::string& units, const char32_t* characters) {
  std::size_t i = 0;
  while (i < units.size() && is_own(static_cast<unsigned char>(units[i]), characters[i])) ++i;
  // The empty result tells the caller that the units alone are enough.
  if (i == units.size()) return "";
  std::string utf8;
  utf8.reserve(units.size() + units.size() / 2);
  char encoded[UTF8_MAX_LENGTH];
  for (std::size_t k = 0; k < units.size(); ++k) {
    const char32_t character = characters[k];
    if (character < 0x80) {
      utf8 += static_cast<char>(character);
    } else {
      utf8.append(encoded, static_cast<std::size_t>(encode_utf8(character, encoded)));
    }
  }
  return utf8;
}

}  // namespace

PendingText::PendingText(Document& document, int32_t max_boundaries, bool keeps_characters)
    : document_(document),
      max_boundaries_(max_boundaries),
      buffer_(std::make_unique_for_overwrite<char[]>(READER_BUFFER_SIZE)),
      cursor_(buffer_.get()) {
  // The array starts uninitialised; each store writes a unit's entry before the cursor passes it,
  // so only entries below the cursor may be read.
  if (keeps_characters) characters_.reset(new char32_t[READER_BUFFER_SIZE]);
}

std::size_t PendingText::store_run(const UnitRun& run, const RunRoles& roles, bool& stored_text) {
  stored_text = false;
  char* const buffer = buffer_.get();
  char* out = cursor_;
  char* const full_at = buffer + MAX_PENDING;
  // One test of the boundary count is enough, since nothing in the loop offers a boundary.
  if (boundaries_ > max_boundaries_ || out >= full_at) return 0;
  // Locals, since every store through a char pointer could change any member.
  const UnitRun units = run;
  const unsigned char* const unit = units.units;
  char32_t* const kept = characters_.get();
  std::ptrdiff_t last_unlike = last_unlike_;
  bool blank_run = blank_run_;
  std::size_t i = 0;
  while (i < units.size) {
    const RunRole role = roles[unit[i]];
    if (role == RunRole::text) {
      // The text units up to the next blank or stop, as far as there is room for them.
      const std::size_t last = std::min(units.size, i + static_cast<std::size_t>(full_at - out));
      if (kept == nullptr) {
        do {
          *out++ = static_cast<char>(unit[i++]);
        } while (i < last && roles[unit[i]] == RunRole::text);
      } else {
        do {
          const char32_t character = units.character(i);
          kept[out - buffer] = character;
          // This compares raw values only, so 0x80 kept as U+20AC is marked too;
          // characters_in_utf8 makes the finer test later.
          if (character != unit[i]) last_unlike = out - buffer;
          *out++ = static_cast<char>(unit[i++]);
        } while (i < last && roles[unit[i]] == RunRole::text);
      }
      blank_run = false;
      stored_text = true;
    } else if (role == RunRole::blank) {
      ++i;
      // A folded blank still counts as taken, and `out` has not moved, so the test for a full
      // buffer can be skipped.
      if (blank_run) continue;
      blank_run = true;
      if (kept != nullptr) kept[out - buffer] = U' ';
      *out++ = ' ';
    } else {
      break;
    }
    // The next unit stays in the stream, so that the reader takes it and then finds the limit
    // reached.
    if (out == full_at) break;
  }
  cursor_ = out;
  last_unlike_ = last_unlike;
  blank_run_ = blank_run;
  return i;
}

void PendingText::offer_boundary() {
  hand_over(close_sentence);
  ++boundaries_;
}

void PendingText::close() { hand_over(close_final_sentence); }

void PendingText::hand_over(SentenceEnd end_sentence) {
  // Saved first, because an accepted end moves cursor_ back to the start of the buffer.
  const char* end = cursor_;
  Sentence* const before = last_;
  end_sentence(document_, last_, buffer_.get(), cursor_);
  // last_ changes only when a Sentence was appended, not when the end was declined or the text
  // dropped.
  if (last_ != before) keep_characters(*last_, end);
  // After a declined end the text stays pending, and so must its index.
  if (cursor_ == buffer_.get()) last_unlike_ = -1;
}

void PendingText::keep_characters(Sentence& sentence, const char* end) const {
  // Leading spaces were cut, so the Sentence is the tail of the pending text: 12 units with 2
  // leading spaces give a size of 10 and `first` = 2.
  const std::ptrdiff_t first =
      (end - buffer_.get()) - static_cast<std::ptrdiff_t>(sentence.text.size());
  if (!characters_ || last_unlike_ < first) return;
  sentence.characters = characters_in_utf8(sentence.text, characters_.get() + first);
}

std::string PendingText::text() const {
  return std::string(buffer_.get(), static_cast<std::size_t>(cursor_ - buffer_.get()));
}

void PendingText::note_limit(Diagnostics* diagnostics, std::size_t position, bool converted) const {
  const char* units = characters_ ? " characters" : " bytes";
  const std::string reason =
      limit() == ReadingLimit::boundaries
          ? "more than " + std::to_string(max_boundaries_) + " possible sentence ends"
          : std::to_string(MAX_PENDING) + units + " of text without a sentence end";
  // The unit that met the limit was taken but not stored: at position 501, 500 were read.
  record_note(diagnostics, document_.path + ": read only the first " +
                               std::to_string(position - 1) + units +
                               (converted ? " of its HTML conversion" : "") + ": " + reason +
                               "; the rest is ignored");
}

}  // namespace varneth
