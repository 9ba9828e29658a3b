// SPDX-License-Identifier: MIT
// Fuzz target: the fuzzer's bytes as a stream of markup, with every tag read by
// read_tag or read_end_tag and normalised, and every entity name read and looked up.
// A second stream over the same bytes gives what each read must have stored.
#include <stdio.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "reader/entity_table.h"
#include "reader/tag_table.h"
#include "reader/text_stream.h"

namespace varneth::fuzz {
namespace {

// Every form that normalize_tag may leave.
constexpr std::string_view CANONICAL_FORMS[] = {
    "<a href", "</a",      "<b",      "</b", "<blink>", "</blink>", "<body",    "<br",
    "<center", "</center", "<dd",     "<dl", "</dl",    "<dt",      "</dt",     "<form",
    "</form",  "<h",       "</h",     "<i",  "</i",     "<img",     "<li",      "</li",
    "<ol",     "</ol",     "<option", "<p",  "</p",     "<script",  "</script", "<style",
    "</style", "<table",   "</table", "<td", "</td",    "<th",      "</th",     "<title",
    "</title", "<tr",      "</tr",    "<ul", "</ul",    "<",
};

// A tag keeps this many bytes after its "<" (one less after "</").
constexpr std::size_t TAG_BODY = READER_BUFFER_SIZE - 3;
// An entity name keeps this many bytes; "& " and the NUL fit behind them.
constexpr std::size_t ENTITY_NAME = READER_BUFFER_SIZE - 3;

// The tag as stored: `prefix`, the bytes up to '>' or the end, at most `capacity`, '>'.
std::string expected_tag(TextStream& input, const char* prefix, std::size_t capacity) {
  std::string tag = prefix;
  std::size_t kept = 0;
  for (int byte = input.get(); byte != END_OF_INPUT && byte != '>'; byte = input.get()) {
    if (kept++ < capacity) tag.push_back(static_cast<char>(byte));
  }
  return tag + ">";
}

// The entity name as stored: the bytes up to ';', a space ("& " then) or the end.
std::string expected_entity(TextStream& input) {
  std::string name;
  for (int byte = input.get(); byte != END_OF_INPUT && byte != ';'; byte = input.get()) {
    if (byte == ' ') return name + "& ";
    if (name.size() < ENTITY_NAME) name.push_back(static_cast<char>(byte));
  }
  return name;
}

bool holds(const char* buffer, const std::string& expected) {
  return std::memcmp(buffer, expected.data(), expected.size()) == 0 &&
         buffer[expected.size()] == '\0';
}

bool is_canonical(const char* tag) {
  for (const std::string_view form : CANONICAL_FORMS) {
    if (form == tag) return true;
  }
  return false;
}

bool is_entity_byte(const char* name, std::size_t length, int byte) {
  if (byte < 0) return true;
  const std::string_view wanted(name, length);
  for (const EntityRow& row : entity_table) {
    if (row.byte == byte && (wanted == row.name || wanted == row.numeric)) return true;
  }
  return false;
}

void lex_tag(TextStream& input, TextStream& model, char* tag) {
  const int next = input.get();
  check(model.get() == next, "the streams disagree after '<'");
  if (next == '/') {
    read_end_tag(tag, input);
    check(holds(tag, expected_tag(model, "</", TAG_BODY - 1)), "read_end_tag stored wrongly");
  } else {
    input.unget(next);
    model.unget(next);
    read_tag(tag, input);
    check(holds(tag, expected_tag(model, "<", TAG_BODY)), "read_tag stored wrongly");
  }
  normalize_tag(tag);
  check(is_canonical(tag), "normalize_tag left no canonical form");
}

void lex_entity(TextStream& input, TextStream& model, char* name) {
  const std::size_t length = read_entity(name, input);
  const std::string expected = expected_entity(model);
  check(length == expected.size() && holds(name, expected), "read_entity stored wrongly");
  check(is_entity_byte(name, length, find_entity(name, length)), "find_entity gave a wrong byte");
}

FilePtr open_bytes(const uint8_t* data, std::size_t size) {
  FilePtr file(fmemopen(const_cast<uint8_t*>(data), size, "rb"));
  check(file != nullptr, "fmemopen failed");
  return file;
}

}  // namespace
}  // namespace varneth::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace varneth;
  // Exactly the buffers' sizes on the heap, so a write past them is reported.
  static char* const tag = new char[READER_BUFFER_SIZE];
  static char* const entity = new char[READER_BUFFER_SIZE];
  if (size == 0) return 0;
  TextStream input(fuzz::open_bytes(data, size));
  TextStream model(fuzz::open_bytes(data, size));
  for (int byte = input.get(); byte != END_OF_INPUT; byte = input.get()) {
    fuzz::check(model.get() == byte, "the streams disagree");
    if (byte == '<') fuzz::lex_tag(input, model, tag);
    if (byte == '&') fuzz::lex_entity(input, model, entity);
  }
  fuzz::check(model.get() == END_OF_INPUT, "the streams end apart");
  return 0;
}
