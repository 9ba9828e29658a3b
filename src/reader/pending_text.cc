#include "reader/pending_text.h"

#include <string>

#include "reader/buffer_size.h"
#include "reader/sentence_boundary.h"

namespace varneth {
namespace {

// The pending text is at most this long, which keeps room for the terminator.
constexpr std::ptrdiff_t MAX_PENDING = READER_BUFFER_SIZE - 1;

}  // namespace

PendingText::PendingText(Document& document, int32_t max_boundaries)
    : document_(document),
      max_boundaries_(max_boundaries),
      buffer_(std::make_unique<char[]>(READER_BUFFER_SIZE)),
      cursor_(buffer_.get()) {}

ReadingLimit PendingText::limit() const {
  if (boundaries_ > max_boundaries_) return ReadingLimit::boundaries;
  if (full()) return ReadingLimit::pending_bytes;
  return ReadingLimit::none;
}

bool PendingText::full() const { return cursor_ - buffer_.get() >= MAX_PENDING; }

void PendingText::store(char byte) { *cursor_++ = byte; }

void PendingText::store_blank() {
  if (blank_run_) return;
  blank_run_ = true;
  store(' ');
}

void PendingText::offer_boundary() {
  close_sentence(document_, last_, buffer_.get(), cursor_);
  ++boundaries_;
}

void PendingText::close() { close_final_sentence(document_, last_, buffer_.get(), cursor_); }

std::string PendingText::text() const {
  return std::string(buffer_.get(), static_cast<std::size_t>(cursor_ - buffer_.get()));
}

void PendingText::note_limit(Diagnostics* diagnostics, std::size_t position, bool converted) const {
  const std::string reason =
      limit() == ReadingLimit::boundaries
          ? "more than " + std::to_string(max_boundaries_) + " possible sentence ends"
          : std::to_string(MAX_PENDING) + " bytes of text without a sentence end";
  record_note(diagnostics, document_.path + ": read only the first " +
                               std::to_string(position - 1) + " bytes" +
                               (converted ? " of its HTML conversion" : "") + ": " + reason +
                               "; the rest is ignored");
}

}  // namespace varneth
