// SPDX-License-Identifier: MIT
#include "reader/text_reader.h"

#include <cstdint>
#include <optional>

#include "common/ascii.h"
#include "reader/document_stream.h"
#include "reader/pending_text.h"
#include "reader/text_stream.h"

namespace varneth {
namespace {

// Reading stops at the first byte after more boundaries than this.
constexpr int32_t MAX_BOUNDARIES = 5000;

// The state of one reading pass.
struct TextPass {
  PendingText& pending;
  TextStream& input;
  // The last byte that was not a blank other than a line feed was a line feed; a
  // carriage return or a space between two line feeds still makes an empty line.
  bool after_line_feed = false;
};

// A '.' or a '!' offers a sentence end.
constexpr bool offers_boundary(int byte) { return byte == '.' || byte == '!'; }

// A line feed right after a line feed ends a paragraph; each line feed ends the blank
// run, so the blanks after it store a space of their own.
void on_line_feed(TextPass& pass) {
  pass.pending.store_blank();
  if (pass.after_line_feed) pass.pending.offer_boundary();
  pass.pending.end_blank_run();
  pass.after_line_feed = true;
}

void on_text_byte(TextPass& pass, int byte) {
  pass.pending.store(byte, pass.input);
  if (offers_boundary(byte)) pass.pending.offer_boundary();
  pass.pending.end_blank_run();
  pass.after_line_feed = false;
}

// What read_lines does with each unit, for the runs it stores at once: line feeds and
// the bytes that offer a sentence end take the steps above.
constexpr RunRoles text_roles() {
  RunRoles roles{};
  for (int byte = 0; byte < 256; ++byte) {
    if (byte == '\n' || offers_boundary(byte)) {
      roles[byte] = RunRole::stop;
    } else if (is_ascii_blank(byte)) {
      roles[byte] = RunRole::blank;
    }
  }
  return roles;
}

constexpr RunRoles TEXT_ROLES = text_roles();

// Stores the plain text and blanks that the stream holds next, at once.
void store_text_run(TextPass& pass) {
  bool stored_text = false;
  pass.input.take(pass.pending.store_run(pass.input.run(), TEXT_ROLES, stored_text));
  if (stored_text) pass.after_line_feed = false;
}

void read_lines(TextPass& pass, Diagnostics* diagnostics) {
  TextStream& input = pass.input;
  for (;;) {
    store_text_run(pass);
    const int byte = input.get();
    if (byte == END_OF_INPUT) return;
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

int16_t read_text(Document& document, const Encoding* chosen, Diagnostics* diagnostics,
                  FilePtr file) {
  if (document.path.empty()) return 0;
  std::optional<TextStream> input = open_document(document, document.path.c_str(), std::move(file),
                                                  FileKind::text, chosen, diagnostics);
  if (!input) return 0;
  PendingText pending(document, MAX_BOUNDARIES, input->decoded());
  TextPass pass{pending, *input};
  read_lines(pass, diagnostics);
  note_end_mark(document, *input, diagnostics);
  pending.close();
  return 1;
}

}  // namespace varneth
