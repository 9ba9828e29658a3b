// SPDX-License-Identifier: MIT
// The base letter of a Latin letter with accents, hooks or strokes: the letter that the
// summariser counts for it where Windows-1252 has no byte of its own (l for l with
// stroke, c for c with caron, o for o with double acute, ae for ae with acute). Covered
// are Latin Extended-A and -B (U+0100 to U+024F) and Latin Extended Additional (U+1E00
// to U+1EFF); tools/generate-base-letters derives the table and documents its rule.
#pragma once

namespace varneth {

// One byte per character: the Windows-1252 byte of its base letter, 0 for none.
extern const unsigned char LATIN_EXTENDED_BASE[0x150];    // U+0100 to U+024F
extern const unsigned char LATIN_ADDITIONAL_BASE[0x100];  // U+1E00 to U+1EFF

// The Windows-1252 byte of the base letter of `code` (an ASCII letter, or one of the
// letters ae, o with stroke and sharp s), or 0 when `code` is not a letter of the
// covered blocks or has no obvious base.
constexpr unsigned char base_letter(char32_t code) {
  if (code >= 0x0100 && code < 0x0250) return LATIN_EXTENDED_BASE[code - 0x0100];
  if (code >= 0x1E00 && code < 0x1F00) return LATIN_ADDITIONAL_BASE[code - 0x1E00];
  return 0;
}

}  // namespace varneth
