#include "reader/text_reader.h"

#include <cstddef>
#include <memory>
#include <utility>

#include "common/ascii.h"
#include "common/file_access.h"
#include "reader/sentence_boundary.h"
#include "reader/text_stream.h"

namespace varneth {
namespace {

constexpr std::size_t TEXT_BUFFER_SIZE = 100000;
// Reading stops at the first byte after more boundaries than this...
constexpr int32_t MAX_BOUNDARIES = 5000;
// ...or once the pending text holds this many bytes, which keeps room for the NUL.
constexpr std::ptrdiff_t MAX_PENDING = TEXT_BUFFER_SIZE - 1;

// The state of one reading pass.
struct TextPass {
  Document& document;
  char* const text;
  char* cursor;  // the pending text is [text, cursor)
  Sentence* last = nullptr;
  int32_t boundaries = 0;
  bool blank_run = false;  // a blank was stored since the last byte that ends a run
  // The last byte that was not a blank other than a line feed was a line feed; a
  // carriage return or a space between two line feeds still makes an empty line.
  bool after_line_feed = false;
};

void offer_boundary(TextPass& pass) {
  close_sentence(pass.document, pass.last, pass.text, pass.cursor);
  ++pass.boundaries;
}

bool limit_reached(const TextPass& pass) {
  return pass.boundaries > MAX_BOUNDARIES || pass.cursor - pass.text >= MAX_PENDING;
}

void store_blank(TextPass& pass) {
  if (pass.blank_run) return;
  pass.blank_run = true;
  *pass.cursor++ = ' ';
}

// A line feed right after a line feed ends a paragraph; each line feed ends the blank
// run, so the blanks after it store a space of their own.
void on_line_feed(TextPass& pass) {
  store_blank(pass);
  if (pass.after_line_feed) offer_boundary(pass);
  pass.blank_run = false;
  pass.after_line_feed = true;
}

void on_text_byte(TextPass& pass, int byte) {
  *pass.cursor++ = static_cast<char>(byte);
  if (byte == '.' || byte == '!') offer_boundary(pass);
  pass.blank_run = false;
  pass.after_line_feed = false;
}

void read_lines(TextPass& pass, TextStream& input) {
  for (int byte = input.get(); byte != END_OF_INPUT; byte = input.get()) {
    if (limit_reached(pass)) return;
    if (byte == '\n') {
      on_line_feed(pass);
    } else if (is_ascii_blank(byte)) {
      store_blank(pass);
    } else {
      on_text_byte(pass, byte);
    }
  }
}

}  // namespace

int16_t read_text(Document& document) {
  if (document.path.empty()) return 0;
  const auto text = std::make_unique<char[]>(TEXT_BUFFER_SIZE);
  FilePtr file(open_document(document.path.c_str()));
  if (file == nullptr) return 0;
  TextStream input(std::move(file));
  TextPass pass{document, text.get(), text.get()};
  read_lines(pass, input);
  close_final_sentence(document, pass.last, pass.text, pass.cursor);
  return 1;
}

}  // namespace varneth
