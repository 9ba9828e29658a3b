// SPDX-License-Identifier: MIT
// The pending text of a reading pass: the text gathered since the last accepted
// sentence end, the possible sentence ends offered so far, and the two limits at
// which a reader stops. Both readers gather their text through it and never touch
// its buffer. The text is units, one Windows-1252 byte per character; for a decoded
// document it also keeps the character each unit stands for, and gives a Sentence
// its characters when some are not those of their units.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/diagnostics.h"
#include "common/records.h"
#include "encoding/windows_1252.h"
#include "reader/buffer_size.h"
#include "reader/text_stream.h"

namespace varneth {

// The pending text is at most this long, which keeps room for the terminator.
inline constexpr std::ptrdiff_t MAX_PENDING = READER_BUFFER_SIZE - 1;

// What ends a reading pass before the end of its input.
enum class ReadingLimit { none, boundaries, pending_bytes };

// How PendingText::store_run treats a unit: as text (store, then end_blank_run), as a
// blank (store_blank), or as one that the reader's own rules take, which ends the run.
enum class RunRole : unsigned char { text, blank, stop };
using RunRoles = std::array<RunRole, 256>;

class PendingText {
 public:
  // Appends the pass's Sentences to `document`. The pass stops at the first unit after
  // more than `max_boundaries` offered ends. `keeps_characters` for a decoded document.
  PendingText(Document& document, int32_t max_boundaries, bool keeps_characters = false);

  // The limit that the pass has reached, checked before each byte is taken: more than
  // `max_boundaries` ends offered, or a pending text of MAX_PENDING bytes,
  // the last byte being room for the terminator that close_sentence writes.
  ReadingLimit limit() const {
    if (boundaries_ > max_boundaries_) return ReadingLimit::boundaries;
    return full() ? ReadingLimit::pending_bytes : ReadingLimit::none;
  }
  // Whether the pending text has reached MAX_PENDING bytes.
  bool full() const { return cursor_ - buffer_.get() >= MAX_PENDING; }

  // Appends a unit that stands for `character`. REQUIRES: !full().
  void store(int unit, char32_t character) {
    if (characters_) keep(unit, character);
    *cursor_++ = static_cast<char>(unit);
  }
  // Appends the unit just taken from `input`, with its character. REQUIRES: !full().
  void store(int unit, const TextStream& input) {
    if (characters_) keep(unit, input.character());
    *cursor_++ = static_cast<char>(unit);
  }
  // Appends a unit that is its own character: a space, a byte of the entity table.
  // REQUIRES: !full().
  void store(int unit) { store(unit, cp1252_to_unicode(static_cast<unsigned char>(unit))); }
  // Appends a space for the first blank of a run and nothing for the others, until
  // end_blank_run. REQUIRES: !full().
  void store_blank() {
    if (blank_run_) return;
    blank_run_ = true;
    store(' ');
  }
  void end_blank_run() { blank_run_ = false; }
  // Stores the units of `run` from its first on as text or blanks, as `roles` says,
  // the limit checked before each of them as a reader checks it before each unit it
  // takes: stops before the first unit whose role is stop or that a limit stops.
  // Returns how many units it stored or folded; sets `stored_text` to whether one of
  // them was text.
  std::size_t store_run(const UnitRun& run, const RunRoles& roles, bool& stored_text);

  // Offers a possible sentence end to close_sentence, which may turn the pending text
  // into the Document's next Sentence, and counts it whatever the outcome.
  void offer_boundary();
  // The final end of the pass: the pending text is handed over without the tests for
  // a false end.
  void close();
  // Drops the pending text without a sentence end.
  void clear() {
    cursor_ = buffer_.get();
    last_unlike_ = -1;
  }
  // The pending text as it stands.
  std::string text() const;

  // Records in `diagnostics` that the reading of the Document stopped at the limit it
  // has reached, `position` units into the file read (the unit dropped at the limit
  // included; bytes, or characters of a decoded document): the Document's own file, or
  // its HTML conversion when `converted`.
  void note_limit(Diagnostics* diagnostics, std::size_t position, bool converted) const;

 private:
  // Keeps the character of the unit about to be stored at the cursor.
  void keep(int unit, char32_t character) {
    const std::ptrdiff_t at = cursor_ - buffer_.get();
    characters_[at] = character;
    if (character != static_cast<char32_t>(unit)) last_unlike_ = at;
  }
  using SentenceEnd = int16_t (*)(Document&, Sentence*&, char*, char*&);
  // Offers the pending text to `end_sentence` (close_sentence or close_final_sentence).
  void hand_over(SentenceEnd end_sentence);
  // Gives the Sentence just made of the pending text that ended at `end` its
  // characters, when it needs them.
  void keep_characters(Sentence& sentence, const char* end) const;

  Document& document_;
  const int32_t max_boundaries_;
  std::unique_ptr<char[]> buffer_;
  char* cursor_;                            // the pending text is [buffer_, cursor_)
  std::unique_ptr<char32_t[]> characters_;  // the character of each unit, when kept
  // The last unit of the pending text whose character is not its value, -1 for none:
  // before it, every character is its unit's own.
  std::ptrdiff_t last_unlike_ = -1;
  Sentence* last_ = nullptr;
  int32_t boundaries_ = 0;
  bool blank_run_ = false;
};

}  // namespace varneth
