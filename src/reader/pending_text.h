// The pending text of a reading pass: the text gathered since the last accepted
// sentence end, the possible sentence ends offered so far, and the two limits at
// which a reader stops. Both readers gather their text through it and never touch
// its buffer, so what one stored byte holds can change in this one place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/diagnostics.h"
#include "common/records.h"
#include "reader/buffer_size.h"

namespace varneth {

// The pending text is at most this long, which keeps room for the terminator.
inline constexpr std::ptrdiff_t MAX_PENDING = READER_BUFFER_SIZE - 1;

// What ends a reading pass before the end of its input.
enum class ReadingLimit { none, boundaries, pending_bytes };

class PendingText {
 public:
  // Appends the pass's Sentences to `document`. The pass stops at the first byte after
  // more than `max_boundaries` offered ends.
  PendingText(Document& document, int32_t max_boundaries);

  // The limit that the pass has reached, checked before each byte is taken: more than
  // `max_boundaries` ends offered, or a pending text of MAX_PENDING bytes,
  // the last byte being room for the terminator that close_sentence writes.
  ReadingLimit limit() const {
    if (boundaries_ > max_boundaries_) return ReadingLimit::boundaries;
    return full() ? ReadingLimit::pending_bytes : ReadingLimit::none;
  }
  // Whether the pending text has reached MAX_PENDING bytes.
  bool full() const { return cursor_ - buffer_.get() >= MAX_PENDING; }

  // Appends a byte. REQUIRES: !full().
  void store(char byte) { *cursor_++ = byte; }
  // Appends a space for the first blank of a run and nothing for the others, until
  // end_blank_run. REQUIRES: !full().
  void store_blank() {
    if (blank_run_) return;
    blank_run_ = true;
    store(' ');
  }
  void end_blank_run() { blank_run_ = false; }

  // Offers a possible sentence end to close_sentence, which may turn the pending text
  // into the Document's next Sentence, and counts it whatever the outcome.
  void offer_boundary();
  // The final end of the pass: the pending text is handed over without the tests for
  // a false end.
  void close();
  // Drops the pending text without a sentence end.
  void clear() { cursor_ = buffer_.get(); }
  // The pending text as it stands.
  std::string text() const;

  // Records in `diagnostics` that the reading of the Document stopped at the limit it
  // has reached, `position` bytes into the file read (the byte dropped at the limit
  // included): the Document's own file, or its HTML conversion when `converted`.
  void note_limit(Diagnostics* diagnostics, std::size_t position, bool converted) const;

 private:
  Document& document_;
  const int32_t max_boundaries_;
  std::unique_ptr<char[]> buffer_;
  char* cursor_;  // the pending text is [buffer_, cursor_)
  Sentence* last_ = nullptr;
  int32_t boundaries_ = 0;
  bool blank_run_ = false;
};

}  // namespace varneth
