// SPDX-License-Identifier: MIT
#include "encoding/utf8.h"

#include "encoding/unicode.h"

namespace varneth {

// Checks and writes UTF-8. Both readers take the range of the first continuation byte from
// UTF8_LEADS, which rules out overlong forms, surrogates and values above U+10FFFF without a test
// of the finished code. utf8_step keeps its state in the caller's sequence between bytes, while
// utf8_sequence_at checks text already in memory.
Utf8Step utf8_step(Utf8Sequence& sequence, unsigned char byte) {
  if (sequence.needed == 0) {
    const Utf8Lead lead = UTF8_LEADS[byte];
    if (lead.continuations < 0) return Utf8Step::invalid_byte;
    sequence.code = byte & lead.bits;
    if (lead.continuations == 0) return Utf8Step::character;
    sequence.needed = static_cast<uint8_t>(lead.continuations);
    sequence.lower = lead.lower;
    sequence.upper = lead.upper;
    sequence.bytes[0] = byte;
    sequence.length = 1;
    return Utf8Step::pending;
  }
  if (byte < sequence.lower || byte > sequence.upper) return Utf8Step::broken;
  sequence.code = (sequence.code << 6) | (byte & 0x3F);
  // Only the first continuation byte has a narrowed range; after 0xE0 it is 0xA0 to 0xBF, then
  // 0x80 to 0xBF.
  sequence.lower = 0x80;
  sequence.upper = 0xBF;
  if (--sequence.needed == 0) {
    // The last byte is never stored, so three places in `bytes` suffice, and finish_utf8 finds
    // nothing left over.
    sequence.length = 0;
    return Utf8Step::character;
  }
  sequence.bytes[sequence.length++] = byte;
  return Utf8Step::pending;
}

std::size_t utf8_sequence_at(std::string_view text, std::size_t at, std::size_t* invalid) {
  const Utf8Lead lead = UTF8_LEADS[static_cast<unsigned char>(text[at])];
  std::size_t taken = 1;
  if (lead.continuations >= 0) {
    unsigned char lower = lead.lower;
    unsigned char upper = lead.upper;
    for (; taken <= static_cast<std::size_t>(lead.continuations); ++taken) {
      if (at + taken >= text.size()) break;
      const auto byte = static_cast<unsigned char>(text[at + taken]);
      if (byte < lower || byte > upper) break;
      lower = 0x80;
      upper = 0xBF;
    }
    // Reached only when every continuation byte fitted; 0xE2 0x82 before 'x' stops at 2, which
    // becomes the invalid length.
    if (taken == static_cast<std::size_t>(lead.continuations) + 1) return taken;
  }
  if (invalid != nullptr) *invalid = taken;
  return 0;
}

int encode_utf8(char32_t code, char* out) {
  // Replaced before the length is chosen, so a surrogate takes three bytes, 0xEF 0xBF 0xBD.
  if (!is_scalar_value(code)) code = REPLACEMENT_CHARACTER;
  if (code < 0x80) {
    out[0] = static_cast<char>(code);
    return 1;
  }
  if (code < 0x800) {
    out[0] = static_cast<char>(0xC0 | (code >> 6));
    out[1] = static_cast<char>(0x80 | (code & 0x3F));
    return 2;
  }
  if (code < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (code >> 12));
    out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (code >> 18));
  out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (code & 0x3F));
  return 4;
}

}  // namespace varneth
