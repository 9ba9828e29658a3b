// The tag normalisation table, and reading and normalising one tag.
#include "reader/tag_table.h"

#include <cstring>
#include <iterator>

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
static_assert(std::size(TAG_TABLE) == 45);

constexpr const char* UNKNOWN_TAG = "<";

bool matches(const char* tag, const TagRow& row) {
  return row.prefix == WHOLE ? compare_nocase(tag, row.pattern) == 0
                             : compare_nocase_n(tag, row.pattern, row.prefix) == 0;
}

// Stores `prefix`, then the units up to '>' or the end of input, at most `capacity` of
// them, each as its character's own byte (a base letter standing for another letter
// is no letter of a tag name), then '>' and a NUL.
void read_tag_body(char* tag, const char* prefix, std::size_t capacity, TextStream& input) {
  const std::size_t prefix_length = std::strlen(prefix);
  std::memcpy(tag, prefix, prefix_length);
  char* out = tag + prefix_length;
  const char* const limit = out + capacity;
  for (int byte = input.get(); byte != END_OF_INPUT && byte != '>'; byte = input.get()) {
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

void normalize_tag(char* tag) {
  const char* canonical = UNKNOWN_TAG;
  for (const TagRow& row : TAG_TABLE) {
    if (matches(tag, row)) {
      canonical = row.canonical;
      break;
    }
  }
  std::strcpy(tag, canonical);
}

}  // namespace varneth
