#include "reader/html_reader.h"

#include <cstddef>
#include <memory>
#include <utility>

#include "common/ascii.h"
#include "common/compare.h"
#include "common/file_access.h"
#include "reader/entity_table.h"
#include "reader/sentence_boundary.h"
#include "reader/tag_table.h"
#include "reader/text_stream.h"

namespace varneth {
namespace {

constexpr std::size_t TEXT_BUFFER_SIZE = 100000;
// Reading stops at the first byte after more boundaries than this...
constexpr int32_t MAX_BOUNDARIES = 4000;
// ...or once the pending text holds this many bytes, which keeps room for the NUL.
constexpr std::ptrdiff_t MAX_PENDING = TEXT_BUFFER_SIZE - 1;
// A title longer than this keeps its first bytes; the rest up to its end tag is
// consumed, so the text after the title is read as usual.
constexpr std::ptrdiff_t MAX_TITLE = TEXT_BUFFER_SIZE - 1;

// The rules in which the variants differ.
struct HtmlVariant {
  bool links;        // runs of links are split, one piece per link
  bool line_breaks;  // two line-break tags with only text between them make a boundary
};

constexpr HtmlVariant HTML_FILE = {true, true};
constexpr HtmlVariant WORD_CONVERSION = {true, false};
constexpr HtmlVariant PDF_CONVERSION = {false, false};

enum class TagAction { nothing, link_start, link_end, line_break, boundary, title, script, style };

struct TagRule {
  const char* form;  // canonical form
  TagAction action;
};

// Every canonical form not listed here does nothing.
constexpr TagRule TAG_RULES[] = {
    {"<a href", TagAction::link_start}, {"</a", TagAction::link_end},
    {"<br", TagAction::line_break},     {"<p", TagAction::boundary},
    {"</p", TagAction::boundary},       {"<dl", TagAction::boundary},
    {"</dl", TagAction::boundary},      {"<dt", TagAction::boundary},
    {"</dt", TagAction::boundary},      {"<h", TagAction::boundary},
    {"</h", TagAction::boundary},       {"<li", TagAction::boundary},
    {"</li", TagAction::boundary},      {"<ol", TagAction::boundary},
    {"</ol", TagAction::boundary},      {"<option", TagAction::boundary},
    {"<td", TagAction::boundary},       {"</td", TagAction::boundary},
    {"<th", TagAction::boundary},       {"</th", TagAction::boundary},
    {"<tr", TagAction::boundary},       {"</tr", TagAction::boundary},
    {"<ul", TagAction::boundary},       {"</ul", TagAction::boundary},
    {"<title", TagAction::title},       {"<script", TagAction::script},
    {"<style", TagAction::style},
};

constexpr const char* TITLE_END = "</title";
constexpr const char* SCRIPT_END = "</script";
constexpr const char* STYLE_END = "</style";

// The working buffers of one call, allocated together once.
struct HtmlBuffers {
  char tag[TAG_BUFFER_SIZE];
  char entity[ENTITY_BUFFER_SIZE];
  char text[TEXT_BUFFER_SIZE];
};

// The state of one reading pass.
struct HtmlPass {
  Document& document;
  TextStream& input;
  const HtmlVariant& variant;
  HtmlBuffers& buffers;
  char* cursor;  // the pending text is [buffers.text, cursor)
  Sentence* last = nullptr;
  int32_t boundaries = 0;
  bool space_run = false;  // whitespace seen since the last text byte was stored
  bool in_link = false;
  bool after_link = false;  // a link ended and no text byte outside a link followed
  bool line_break = false;  // the last tag was a line break that made no boundary
};

// Whether the byte after a '.', '!', '[' or ']' shows that the sentence goes on.
bool continues_sentence(int byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '.' || byte == ',';
}

bool is_sentence_punctuation(int byte) {
  return byte == '.' || byte == '!' || byte == '[' || byte == ']';
}

TagAction find_action(const char* form, const HtmlVariant& variant) {
  for (const TagRule& rule : TAG_RULES) {
    if (compare_nocase(form, rule.form) != 0) continue;
    if ((rule.action == TagAction::link_start || rule.action == TagAction::link_end) &&
        !variant.links) {
      return TagAction::nothing;
    }
    if (rule.action == TagAction::line_break && !variant.line_breaks) return TagAction::nothing;
    return rule.action;
  }
  return TagAction::nothing;
}

void make_boundary(HtmlPass& pass) {
  close_sentence(pass.document, pass.last, pass.buffers.text, pass.cursor);
  ++pass.boundaries;
}

bool limit_reached(const HtmlPass& pass) {
  return pass.boundaries > MAX_BOUNDARIES || pass.cursor - pass.buffers.text >= MAX_PENDING;
}

// Reads the title up to its end tag or the end of input: tags inside it are dropped,
// every other byte is kept as it is. Pending text is dropped.
void capture_title(HtmlPass& pass) {
  char* const start = pass.buffers.text;
  char* end = start;
  for (int byte = pass.input.get(); byte != END_OF_INPUT; byte = pass.input.get()) {
    if (byte == '<') {
      read_tag(pass.buffers.tag, pass.input);
      normalize_tag(pass.buffers.tag);
      if (compare_nocase(pass.buffers.tag, TITLE_END) == 0) break;
    } else if (end - start < MAX_TITLE) {
      *end++ = static_cast<char>(byte);
    }
  }
  pass.document.title = std::string(start, end);
  pass.cursor = start;
}

// Drops everything up to the end tag whose canonical form is `end_form`, or to the end
// of input. Pending text stays pending.
void skip_to_end_tag(HtmlPass& pass, const char* end_form) {
  for (int byte = pass.input.get(); byte != END_OF_INPUT; byte = pass.input.get()) {
    if (byte != '<') continue;
    const int next = pass.input.get();
    if (next == END_OF_INPUT) return;
    if (next != '/') continue;
    read_end_tag(pass.buffers.tag, pass.input);
    normalize_tag(pass.buffers.tag);
    if (compare_nocase(pass.buffers.tag, end_form) == 0) return;
  }
}

void on_tag(HtmlPass& pass) {
  read_tag(pass.buffers.tag, pass.input);
  normalize_tag(pass.buffers.tag);
  const TagAction action = find_action(pass.buffers.tag, pass.variant);
  if (action != TagAction::line_break) pass.line_break = false;
  switch (action) {
    case TagAction::link_start:
      pass.in_link = true;
      if (pass.after_link) make_boundary(pass);
      break;
    case TagAction::link_end:
      pass.in_link = false;
      pass.after_link = true;
      break;
    case TagAction::line_break:
      if (pass.line_break) make_boundary(pass);
      pass.line_break = !pass.line_break;
      break;
    case TagAction::boundary:
      make_boundary(pass);
      break;
    case TagAction::title:
      capture_title(pass);
      break;
    case TagAction::script:
      skip_to_end_tag(pass, SCRIPT_END);
      break;
    case TagAction::style:
      skip_to_end_tag(pass, STYLE_END);
      break;
    case TagAction::nothing:
      break;
  }
}

// A decoded byte is stored as it is and takes part in no other rule.
void on_entity(HtmlPass& pass) {
  const char* name = pass.buffers.entity;
  const std::size_t length = read_entity(pass.buffers.entity, pass.input);
  if (length == 2 && name[0] == '#' && name[1] == '9') {
    make_boundary(pass);
    return;
  }
  const int byte = find_entity(name, length);
  if (byte >= 0) *pass.cursor++ = static_cast<char>(byte);
}

void on_blank(HtmlPass& pass) {
  if (pass.space_run) return;
  pass.space_run = true;
  *pass.cursor++ = ' ';
}

void on_text_byte(HtmlPass& pass, int byte) {
  if (pass.variant.links && !pass.in_link) pass.after_link = false;
  *pass.cursor++ = static_cast<char>(byte);
  if (is_sentence_punctuation(byte)) {
    const int next = pass.input.get();
    if (!continues_sentence(next)) make_boundary(pass);
    pass.input.unget(next);
  }
  pass.space_run = false;
}

void read_markup(HtmlPass& pass) {
  for (int byte = pass.input.get(); byte != END_OF_INPUT; byte = pass.input.get()) {
    if (limit_reached(pass)) return;
    if (byte == '<') {
      on_tag(pass);
    } else if (byte == '&') {
      on_entity(pass);
    } else if (is_ascii_blank(byte)) {
      on_blank(pass);
    } else {
      on_text_byte(pass, byte);
    }
  }
}

int16_t read_html_file(Document& document, const char* path, const HtmlVariant& variant) {
  if (path[0] == '\0') return 0;
  FilePtr file(open_document(path));
  if (file == nullptr) return 0;
  TextStream input(std::move(file));
  const auto buffers = std::make_unique<HtmlBuffers>();
  HtmlPass pass{document, input, variant, *buffers, buffers->text};
  read_markup(pass);
  close_final_sentence(document, pass.last, buffers->text, pass.cursor);
  return 1;
}

}  // namespace

int16_t read_html(Document& document) {
  return read_html_file(document, document.path.c_str(), HTML_FILE);
}

int16_t read_doc_html(Document& document, const char* path) {
  return read_html_file(document, path, WORD_CONVERSION);
}

int16_t read_pdf_html(Document& document, const char* path) {
  return read_html_file(document, path, PDF_CONVERSION);
}

}  // namespace varneth
