// The fixed tables behind the Windows-1252 mapping: the characters of the bytes 0x80 to
// 0x9F, the close equivalents of characters the code page lacks, and the base letters
// of Latin Extended-A.
#pragma once

#include <cstddef>

namespace varneth::convert {

// The character of each byte 0x80 + i; 0 where the code page leaves the byte undefined.
extern const char32_t CP1252_HIGH[32];

// A character outside the code page (or one written differently on purpose) and the
// Windows-1252 bytes that stand for it.
struct CloseEquivalent {
  char32_t code;
  const char* bytes;
};
// Sorted by code.
extern const CloseEquivalent CLOSE_EQUIVALENTS[];
extern const std::size_t CLOSE_EQUIVALENT_COUNT;

// The Windows-1252 bytes for each character U+0100 + i; null where the code page has
// the character itself (0x80 to 0x9F).
extern const char* const LATIN_EXTENDED_A[128];

}  // namespace varneth::convert
