// SPDX-License-Identifier: MIT
// The unit of a character: the one Windows-1252 byte that the summariser's rules and
// statistics read for each character of a document in any encoding, while the
// character itself is kept for printing.
#pragma once

namespace varneth {

// The unit of a character that is neither in Windows-1252 nor a Latin letter with a
// base letter (Greek, Cyrillic, CJK, emoji, U+FFFD). 0x81 has no character in
// Windows-1252 itself, no letter class, no entity name in the output table, and is none
// of the bytes any rule looks for (blank space, a letter, a digit, '.', '!', '[', ']',
// '<', '>', '&', ';', '|', '(', '-', 26, CR or LF); like punctuation, it only counts in
// the catch-all bin of the letter pairs.
inline constexpr unsigned char NEUTRAL_UNIT = 0x81;

// The unit of a character that is neither ASCII nor U+00A0 to U+00FF: see unit_of.
unsigned char unit_of_other(char32_t code);

// The unit of `code`: its Windows-1252 byte when the code page has one (U+0081 is 0x81
// as the code page maps it back); else the base letter of a Latin letter; else
// NEUTRAL_UNIT. Inline for the common case of ASCII and Latin-1.
inline unsigned char unit_of(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<unsigned char>(code);
  return unit_of_other(code);
}

}  // namespace varneth
