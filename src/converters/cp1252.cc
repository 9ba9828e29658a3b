// SPDX-License-Identifier: MIT
#include "converters/cp1252.h"

#include <algorithm>

#include "converters/cp1252_table.h"
#include "encoding/base_letters.h"

namespace varneth::convert {
namespace {

// Reduces Unicode text to Windows-1252 bytes, whether it comes as UTF-8, UTF-16 or the characters
// of a PDF word. Each form is first brought to single code points, and append_cp1252 then picks
// the bytes for each; only the circled c and r are settled before it. undo_double_utf8 stands
// apart: it shares the UTF-8 decoder but gives UTF-8 back. No state is kept between calls. INVALID
// lies above 0x10FFFF, so no decoded character can equal it.
constexpr char32_t INVALID = 0xFFFFFFFF;

const char* close_equivalent(char32_t code) {
  const CloseEquivalent* end = CLOSE_EQUIVALENTS + CLOSE_EQUIVALENT_COUNT;
  const CloseEquivalent* row = std::lower_bound(
      CLOSE_EQUIVALENTS, end, code,
      [](const CloseEquivalent& entry, char32_t wanted) { return entry.code < wanted; });
  // The search stops at the first row not below the code, which need not be a match: 0x2013 lands
  // on the row of 0x2015. Codes above the last row give `end`, which must not be read.
  return row != end && row->code == code ? row->bytes : nullptr;
}

// Undefined bytes are 0 in the table, so a code of 0 would match one of them; append_cp1252
// handles everything below 0x80 before it asks here. U+0081 matches no entry and gives -1.
int high_byte(char32_t code) {
  for (int i = 0; i < 32; ++i) {
    if (CP1252_HIGH[i] == code) return 0x80 + i;
  }
  return -1;
}

// The length of the UTF-8 sequence that `lead` starts, 0 when it starts none.
int sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms of ASCII, and leads from 0xF5 would pass
  // 0x10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Decodes the sequence at `pos` and moves past it; INVALID for a malformed one, after
// which `pos` has moved past its first byte only.
char32_t decode_utf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  const int length = sequence_length(lead);
  if (length == 1) return lead;
  if (length == 0 || pos + length - 1 > text.size()) return INVALID;
  // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82
  // AC gives 0x2, then 0x82, then 0x20AC, the euro sign.
  char32_t code = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i - 1]);
    if ((next & 0xC0) != 0x80) return INVALID;
    code = (code << 6) | (next & 0x3F);
  }
  static constexpr char32_t SMALLEST[5] = {0, 0, 0x80, 0x800, 0x10000};
  // Well-formed bytes can still spell a value in too many bytes: E0 80 AF gives 0x2F, below the
  // 0x800 that three bytes must reach.
  if (code < SMALLEST[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return INVALID;
  }
  pos += length - 1;
  return code;
}

}  // namespace

void append_cp1252(std::string& out, char32_t code) {
  if (code < 0x80) {
    if (code >= 0x20 && code != 0x7F) {
      out += static_cast<char>(code);
    } else if (code >= '\t' && code <= '\r') {
      out += ' ';
    }
    return;
  }
  // Asked first, so that U+00A0 becomes a plain space although the next test would keep it as a
  // byte, and U+0150 becomes \xD6 before its base letter is looked up.
  if (const char* bytes = close_equivalent(code)) {
    out += bytes;
  } else if (code >= 0xA0 && code <= 0xFF) {
    out += static_cast<char>(code);
  } else if (const int byte = high_byte(code); byte >= 0) {
    out += static_cast<char>(byte);
  } else if (code >= 0x100 && code < 0x180 && base_letter(code) != 0) {
    // Latin Extended-A only: the converters keep their output of other letters.
    out += static_cast<char>(base_letter(code));
  }
}

std::string glyphs_to_cp1252(std::u32string_view glyphs) {
  constexpr char32_t ENCLOSING_CIRCLE = 0x20DD;
  std::string out;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const char32_t code = glyphs[i];
    const bool circle_next = i + 1 < glyphs.size() && glyphs[i + 1] == ENCLOSING_CIRCLE;
    const bool circle_before = i > 0 && glyphs[i - 1] == ENCLOSING_CIRCLE;
    if ((code == 'c' || code == 'C') && (circle_next || circle_before)) {
      out += '\xA9';
    } else if ((code == 'r' || code == 'R') && (circle_next || circle_before)) {
      out += '\xAE';
    } else {
      append_cp1252(out, code);
    }
  }
  return out;
}

std::string utf8_to_cp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t code = decode_utf8(utf8, pos);
    if (code != INVALID) append_cp1252(out, code);
  }
  return out;
}

std::string undo_double_utf8(std::string_view utf8) {
  std::string once;
  bool above_ascii = false;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t code = decode_utf8(utf8, pos);
    // A character above 0xFF cannot be one byte read as Latin-1, so the text was not encoded twice
    // in that way.
    if (code == INVALID || code > 0xFF) return std::string(utf8);
    above_ascii = above_ascii || code >= 0x80;
    once += static_cast<char>(code);
  }
  for (std::size_t pos = 0; pos < once.size();) {
    // Plain "ü" (C3 BC) shrinks to the lone byte FC, which is not UTF-8, so the original is
    // returned; C3 83 C2 BC shrinks to C3 BC, which passes.
    if (decode_utf8(once, pos) == INVALID) return std::string(utf8);
  }
  return above_ascii ? once : std::string(utf8);
}

std::string utf16_to_cp1252(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      // The low half is consumed here with ++i. D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600.
      append_cp1252(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[++i] - 0xDC00));
    } else if (unit < 0xD800 || unit > 0xDFFF) {
      append_cp1252(out, unit);
    }
  }
  return out;
}

}  // namespace varneth::convert
