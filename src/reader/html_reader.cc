// SPDX-License-Identifier: MIT
#include "reader/html_reader.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/ascii.h"
#include "common/compare.h"
#include "encoding/character_unit.h"
#include "encoding/html_references.h"
#include "reader/buffer_size.h"
#include "reader/document_stream.h"
#include "reader/entity_table.h"
#include "reader/pending_text.h"
#include "reader/tag_table.h"
#include "reader/text_stream.h"

namespace varneth {
namespace {

// Reading stops at the first byte after more boundaries than this.
constexpr int32_t MAX_BOUNDARIES = 4000;

// The rules in which the variants differ, and what the file read is.
struct HtmlVariant {
  bool links;        // runs of links are split, one piece per link
  bool line_breaks;  // two line-break tags with only text between them make a boundary
  bool conversion;   // the file is a converter's HTML, not the Document's own file
  // How the file's encoding is decided: a converter's page in UTF-8 is read as markup,
  // so that its declaration decides it, the caller's choice not applied.
  FileKind file_kind;
};

constexpr HtmlVariant HTML_FILE = {true, true, false, FileKind::markup};
constexpr HtmlVariant WORD_CONVERSION = {true, false, true, FileKind::conversion};
constexpr HtmlVariant PDF_CONVERSION = {false, false, true, FileKind::conversion};
// The page of a converter that writes UTF-8 and declares it: read as HTML is.
constexpr HtmlVariant PAGE_CONVERSION = {true, true, true, FileKind::markup};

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

// The tag and entity buffers of one call, allocated together once; the text buffer
// is the pending text's.
struct HtmlBuffers {
  char tag[READER_BUFFER_SIZE];
  char entity[READER_BUFFER_SIZE];
};

// The action of a canonical form, whatever the variant.
TagAction form_action(const char* form) {
  for (const TagRule& rule : TAG_RULES) {
    if (compare_nocase(form, rule.form) == 0) return rule.action;
  }
  return TagAction::nothing;
}

// The action of each row's canonical form, worked out when a tag of that row first
// appears in this call: a table kept between calls would be state every thread shares.
struct RowActions {
  std::array<TagAction, TAG_ROWS + 1> actions{};
  std::bitset<TAG_ROWS + 1> known;

  TagAction of(std::size_t row) {
    if (!known[row]) {
      actions[row] = form_action(canonical_form(row));
      known.set(row);
    }
    return actions[row];
  }
};

// The state of one reading pass. The pending text's blank run is the whitespace seen
// since the last text unit was stored.
struct HtmlPass {
  Document& document;
  TextStream& input;
  const HtmlVariant& variant;
  HtmlBuffers& buffers;
  PendingText& pending;
  bool references;  // references beyond the entity table are read (a decoded file)
  bool in_link = false;
  bool after_link = false;  // a link ended and no text byte outside a link followed
  bool line_break = false;  // the last tag was a line break that made no boundary
  RowActions row_actions{};
};

// Whether the byte after a '.', '!', '[' or ']' shows that the sentence goes on.
bool continues_sentence(int byte) {
  return is_ascii_lower(byte) || is_ascii_digit(byte) || byte == '.' || byte == ',';
}

constexpr bool is_sentence_punctuation(int byte) {
  return byte == '.' || byte == '!' || byte == '[' || byte == ']';
}

// What read_markup does with each unit, for the runs it stores at once: tags,
// entities and sentence punctuation take the steps below.
constexpr RunRoles markup_roles() {
  RunRoles roles{};
  for (int byte = 0; byte < 256; ++byte) {
    if (byte == '<' || byte == '&' || is_sentence_punctuation(byte)) {
      roles[byte] = RunRole::stop;
    } else if (is_ascii_blank(byte)) {
      roles[byte] = RunRole::blank;
    }
  }
  return roles;
}

constexpr RunRoles MARKUP_ROLES = markup_roles();

// The action of the canonical form of tag row `row` (TAG_ROWS: no row) in `variant`.
TagAction find_action(std::size_t row, HtmlPass& pass) {
  const TagAction action = pass.row_actions.of(row);
  const HtmlVariant& variant = pass.variant;
  if ((action == TagAction::link_start || action == TagAction::link_end) && !variant.links) {
    return TagAction::nothing;
  }
  if (action == TagAction::line_break && !variant.line_breaks) return TagAction::nothing;
  return action;
}

// Reads the title up to its end tag or the end of input: tags inside it are dropped,
// every other unit is kept as it is. Pending text is dropped. A title longer than the
// pending text can be keeps its first bytes; the rest up to its end tag is consumed,
// so the text after the title is read as usual.
void capture_title(HtmlPass& pass) {
  pass.pending.clear();
  for (int byte = pass.input.get(); byte != END_OF_INPUT; byte = pass.input.get()) {
    if (byte == '<') {
      read_tag(pass.buffers.tag, pass.input);
      normalize_tag(pass.buffers.tag);
      if (compare_nocase(pass.buffers.tag, TITLE_END) == 0) break;
    } else if (!pass.pending.full()) {
      pass.pending.store(byte, pass.input);
    }
  }
  pass.document.title = pass.pending.text();
  pass.pending.clear();
}

// Drops everything up to the end tag whose canonical form is `end_form`, or to the end
// of input. Pending text stays pending.
void skip_to_end_tag(HtmlPass& pass, const char* end_form) {
  while (pass.input.skip_to('<') != END_OF_INPUT) {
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
  const TagAction action = find_action(find_tag_row(pass.buffers.tag), pass);
  if (action != TagAction::line_break) pass.line_break = false;
  switch (action) {
    case TagAction::link_start:
      pass.in_link = true;
      if (pass.after_link) pass.pending.offer_boundary();
      break;
    case TagAction::link_end:
      pass.in_link = false;
      pass.after_link = true;
      break;
    case TagAction::line_break:
      if (pass.line_break) pass.pending.offer_boundary();
      pass.line_break = !pass.line_break;
      break;
    case TagAction::boundary:
      pass.pending.offer_boundary();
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

void store_character(PendingText& pending, char32_t character) {
  pending.store(unit_of(character), character);
}

// A reference of HTML that the entity table lacks: a named one, which may stand for two
// characters, or a numeric one. Nothing is stored for any other name.
void on_reference(HtmlPass& pass, std::string_view name) {
  if (const NamedReference* named = find_named_reference(name)) {
    store_character(pass.pending, named->first);
    if (named->second != 0 && !pass.pending.full()) store_character(pass.pending, named->second);
  } else if (const std::optional<char32_t> code = numeric_reference(name)) {
    store_character(pass.pending, *code);
  }
}

// A decoded character is stored as it is and takes part in no other rule.
void on_entity(HtmlPass& pass) {
  const char* name = pass.buffers.entity;
  bool closed = false;
  const std::size_t length = read_entity(pass.buffers.entity, pass.input, &closed);
  if (length == 2 && name[0] == '#' && name[1] == '9') {
    pass.pending.offer_boundary();
    return;
  }
  const int byte = find_entity(name, length);
  if (byte >= 0) {
    pass.pending.store(byte);
  } else if (pass.references && closed) {
    on_reference(pass, std::string_view(name, length));
  }
}

void on_text_byte(HtmlPass& pass, int byte) {
  if (pass.variant.links && !pass.in_link) pass.after_link = false;
  pass.pending.store(byte, pass.input);
  if (is_sentence_punctuation(byte)) {
    const int next = pass.input.get();
    if (!continues_sentence(next)) pass.pending.offer_boundary();
    pass.input.unget(next);
  }
  pass.pending.end_blank_run();
}

// Stores the plain text and blanks that the stream holds next, at once.
void store_text_run(HtmlPass& pass) {
  bool stored_text = false;
  pass.input.take(pass.pending.store_run(pass.input.run(), MARKUP_ROLES, stored_text));
  if (stored_text && pass.variant.links && !pass.in_link) pass.after_link = false;
}

void read_markup(HtmlPass& pass, Diagnostics* diagnostics) {
  for (;;) {
    store_text_run(pass);
    const int byte = pass.input.get();
    if (byte == END_OF_INPUT) return;
    if (pass.pending.limit() != ReadingLimit::none) {
      pass.pending.note_limit(diagnostics, pass.input.position(), pass.variant.conversion);
      return;
    }
    if (byte == '<') {
      on_tag(pass);
    } else if (byte == '&') {
      on_entity(pass);
    } else if (is_ascii_blank(byte)) {
      pass.pending.store_blank();
    } else {
      on_text_byte(pass, byte);
    }
  }
}

int16_t read_html_file(Document& document, const char* path, FilePtr file,
                       const HtmlVariant& variant, const Encoding* chosen,
                       Diagnostics* diagnostics) {
  if (path[0] == '\0') return 0;
  std::optional<TextStream> input =
      open_document(document, path, std::move(file), variant.file_kind, chosen, diagnostics);
  if (!input) return 0;
  const auto buffers = std::make_unique_for_overwrite<HtmlBuffers>();
  PendingText pending(document, MAX_BOUNDARIES, input->decoded());
  HtmlPass pass{document, *input, variant, *buffers, pending, input->decoded()};
  read_markup(pass, diagnostics);
  note_end_mark(document, *input, diagnostics);
  pending.close();
  return 1;
}

}  // namespace

int16_t read_html(Document& document, const Encoding* chosen, Diagnostics* diagnostics,
                  FilePtr file) {
  return read_html_file(document, document.path.c_str(), std::move(file), HTML_FILE, chosen,
                        diagnostics);
}

int16_t read_doc_html(Document& document, const char* path, Diagnostics* diagnostics) {
  return read_html_file(document, path, nullptr, WORD_CONVERSION, nullptr, diagnostics);
}

int16_t read_pdf_html(Document& document, const char* path, Diagnostics* diagnostics) {
  return read_html_file(document, path, nullptr, PDF_CONVERSION, nullptr, diagnostics);
}

int16_t read_page_html(Document& document, const char* path, Diagnostics* diagnostics) {
  return read_html_file(document, path, nullptr, PAGE_CONVERSION, nullptr, diagnostics);
}

}  // namespace varneth
