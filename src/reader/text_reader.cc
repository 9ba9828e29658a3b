#include "reader/text_reader.h"

#include <cstdint>
#include <string>
#include <utility>

#include "common/ascii.h"
#include "common/file_access.h"
#include "reader/pending_text.h"
#include "reader/text_stream.h"

namespace varneth {
namespace {

// Reading stops at the first byte after more boundaries than this.
constexpr int32_t MAX_BOUNDARIES = 5000;

// The state of one reading pass.
struct TextPass {
  PendingText& pending;
  // The last byte that was not a blank other than a line feed was a line feed; a
  // carriage return or a space between two line feeds still makes an empty line.
  bool after_line_feed = false;
};

// A line feed right after a line feed ends a paragraph; each line feed ends the blank
// run, so the blanks after it store a space of their own.
void on_line_feed(TextPass& pass) {
  pass.pending.store_blank();
  if (pass.after_line_feed) pass.pending.offer_boundary();
  pass.pending.end_blank_run();
  pass.after_line_feed = true;
}

void on_text_byte(TextPass& pass, int byte) {
  pass.pending.store(static_cast<char>(byte));
  if (byte == '.' || byte == '!') pass.pending.offer_boundary();
  pass.pending.end_blank_run();
  pass.after_line_feed = false;
}

void read_lines(TextPass& pass, TextStream& input, Diagnostics* diagnostics) {
  for (int byte = input.get(); byte != END_OF_INPUT; byte = input.get()) {
    if (pass.pending.limit() != ReadingLimit::none) {
      pass.pending.note_limit(diagnostics, input.position(), false);
      return;
    }
    if (byte == '\n') {
      on_line_feed(pass);
    } else if (is_ascii_blank(byte)) {
      pass.pending.store_blank();
    } else {
      on_text_byte(pass, byte);
    }
  }
}

}  // namespace

int16_t read_text(Document& document, Diagnostics* diagnostics) {
  if (document.path.empty()) return 0;
  std::string reason;
  FilePtr file = open_for_reading(document.path.c_str(), &reason);
  if (file == nullptr) {
    record_failure(diagnostics, document.path + ": cannot open: " + reason);
    return 0;
  }
  TextStream input(std::move(file));
  PendingText pending(document, MAX_BOUNDARIES);
  TextPass pass{pending};
  read_lines(pass, input, diagnostics);
  pending.close();
  return 1;
}

}  // namespace varneth
