// SPDX-License-Identifier: MIT
// The tag normalisation table, and reading and normalising one tag.
#include "reader/tag_table.h"

#include <array>
#include <cstring>
#include <iterator>

#include "common/ascii.h"
#include "common/compare.h"

namespace varneth {
namespace {

// A row matches the whole tag ('<' to '>') when `prefix` is WHOLE, else its first
// `prefix` bytes; the first matching row gives the canonical form.
constexpr std::size_t WHOLE = 0;

struct TagRow {
  const char* pattern;
  std::size_t prefix;
  const char* canonical;
};

// clang-format off
constexpr TagRow TAG_TABLE[] = {
    {"<A",        2,     "<a href"},
    {"</A",       3,     "</a"},
    {"<B>",       WHOLE, "<b"},
    {"</B>",      WHOLE, "</b"},
    {"<BLINK>",   WHOLE, "<blink>"},
    {"</BLINK>",  WHOLE, "</blink>"},
    {"<BODY>",    WHOLE, "<body"},
    {"<BR>",      WHOLE, "<br"},
    {"<CENTER>",  WHOLE, "<center"},
    {"</CENTER>", WHOLE, "</center"},
    {"<DD>",      WHOLE, "<dd"},
    {"<DL",       3,     "<dl"},
    {"</DL",      4,     "</dl"},
    {"<DT",       3,     "<dt"},
    {"</DT",      4,     "</dt"},
    {"<FORM",     5,     "<form"},
    {"</FORM",    6,     "</form"},
    {"<H",        2,     "<h"},
    {"</H",       3,     "</h"},
    {"<I>",       WHOLE, "<i"},
    {"</I>",      WHOLE, "</i"},
    {"<IMG",      4,     "<img"},
    {"<LI>",      WHOLE, "<li"},
    {"</LI>",     WHOLE, "</li"},
    {"<OL>",      WHOLE, "<ol"},
    {"</OL>",     WHOLE, "</ol"},
    {"<Option",   7,     "<option"},
    {"<P",        2,     "<p"},
    {"</P",       3,     "</p"},
    {"<SCRIPT",   7,     "<script"},
    {"</SCRIPT",  8,     "</script"},
    {"<STYLE",    6,     "<style"},
    {"</STYLE",   7,     "</style"},
    {"<TABLE>",   WHOLE, "<table"},
    {"</TABLE>",  WHOLE, "</table"},
    {"<TD",       3,     "<td"},
    {"</TD>",     WHOLE, "</td"},
    {"<TH",       3,     "<th"},
    {"</TH>",     WHOLE, "</th"},
    {"<TITLE>",   WHOLE, "<title"},
    {"</TITLE>",  WHOLE, "</title"},
    {"<TR",       3,     "<tr"},
    {"</TR>",     WHOLE, "</tr"},
    {"<UL>",      WHOLE, "<ul"},
    {"</UL>",     WHOLE, "</ul"},
};
// clang-format on
static_assert(std::size(TAG_TABLE) == TAG_ROWS);

constexpr const char* UNKNOWN_TAG = "<";

bool matches(const char* tag, const TagRow& row) {
  return row.prefix == WHOLE ? compare_nocase(tag, row.pattern) == 0
                             : compare_nocase_n(tag, row.pattern, row.prefix) == 0;
}

// Every row's pattern begins with '<' and a letter or with "</" and a letter, and every
// row compares at least that far: only the rows that share a tag's first letter, and
// its slash or the lack of one, can match it. The rows of each such key, in table
// order, so that the first of them that matches is the first row of all that does.
constexpr int LETTERS = 26;
constexpr int NO_KEY = -1;
constexpr std::size_t MOST_ROWS_OF_A_KEY = 8;

constexpr int letter_index(char c) {
  const char lower = ascii_lower(c);
  return lower >= 'a' && lower <= 'z' ? lower - 'a' : NO_KEY;
}

// The key of a NUL-terminated text that begins with '<': its letter after '<' (0 to
// 25) or after "</" (26 to 51), or NO_KEY.
constexpr int tag_key(const char* tag) {
  if (tag[1] != '/') return letter_index(tag[1]);
  const int letter = letter_index(tag[2]);
  return letter == NO_KEY ? NO_KEY : LETTERS + letter;
}

struct KeyRows {
  std::size_t count = 0;
  unsigned char rows[MOST_ROWS_OF_A_KEY] = {};
};

constexpr std::array<KeyRows, 2 * LETTERS> rows_by_key() {
  std::array<KeyRows, 2 * LETTERS> keys{};
  for (std::size_t row = 0; row < std::size(TAG_TABLE); ++row) {
    KeyRows& rows = keys[static_cast<std::size_t>(tag_key(TAG_TABLE[row].pattern))];
    rows.rows[rows.count++] = static_cast<unsigned char>(row);
  }
  return keys;
}

constexpr std::array<KeyRows, 2 * LETTERS> ROWS_BY_KEY = rows_by_key();

}  // namespace

std::size_t find_tag_row(const char* tag) {
  const int key = tag_key(tag);
  if (key == NO_KEY) return TAG_ROWS;
  const KeyRows& rows = ROWS_BY_KEY[static_cast<std::size_t>(key)];
  for (std::size_t i = 0; i < rows.count; ++i) {
    if (matches(tag, TAG_TABLE[rows.rows[i]])) return rows.rows[i];
  }
  return TAG_ROWS;
}

const char* canonical_form(std::size_t row) {
  return row < TAG_ROWS ? TAG_TABLE[row].canonical : UNKNOWN_TAG;
}

namespace {

// Stores `prefix`, then the units up to '>' or the end of input, at most `capacity` of
// them, each as its character's own byte (a base letter standing for another letter
// is no letter of a tag name), then '>' and a NUL. Takes the units a run at a time.
void read_tag_body(char* tag, const char* prefix, std::size_t capacity, TextStream& input) {
  const std::size_t prefix_length = std::strlen(prefix);
  std::memcpy(tag, prefix, prefix_length);
  char* out = tag + prefix_length;
  const char* const limit = out + capacity;
  for (;;) {
    const UnitRun run = input.run();
    const std::size_t body = run.find('>');
    for (std::size_t i = 0; i < body && out < limit; ++i) {
      *out++ = static_cast<char>(run.own_unit(i));
    }
    if (body < run.size) {
      input.take(body + 1);
      break;
    }
    input.take(body);
    const int byte = input.get();
    if (byte == END_OF_INPUT || byte == '>') break;
    if (out < limit) *out++ = static_cast<char>(input.own_unit(byte));
  }
  *out++ = '>';
  *out = '\0';
}

}  // namespace

void read_tag(char* tag, TextStream& input) {
  read_tag_body(tag, "<", READER_BUFFER_SIZE - 3, input);
}

void read_end_tag(char* tag, TextStream& input) {
  read_tag_body(tag, "</", READER_BUFFER_SIZE - 4, input);
}

void normalize_tag(char* tag) { std::strcpy(tag, canonical_form(find_tag_row(tag))); }

}  // namespace varneth
