#include "reader/pending_text.h"

#include <string>

#include "reader/sentence_boundary.h"

namespace varneth {

PendingText::PendingText(Document& document, int32_t max_boundaries)
    : document_(document),
      max_boundaries_(max_boundaries),
      buffer_(std::make_unique<char[]>(READER_BUFFER_SIZE)),
      cursor_(buffer_.get()) {}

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
