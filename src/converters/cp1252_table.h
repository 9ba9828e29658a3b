// SPDX-License-Identifier: MIT
// The fixed tables behind the Windows-1252 mapping of the converters: the characters
// of the bytes 0x80 to 0x9F that the code page defines, and the close equivalents of
// characters it lacks. Latin letters with a base letter take it from the shared table
// of encoding/base_letters.h.
#pragma once

#include <array>
#include <cstddef>

#include "encoding/windows_1252.h"

namespace varneth::convert {

// The character of each byte 0x80 + i; 0 where Windows leaves the byte undefined (the
// shared mapping reads those bytes as the C1 controls of the same value, which the
// converters never write).
inline constexpr std::array<char32_t, 32> CP1252_HIGH = [] {
  std::array<char32_t, 32> high{};
  for (int i = 0; i < 32; ++i) {
    const char32_t code = WINDOWS_1252_HIGH[i];
    high[i] = code == static_cast<char32_t>(0x80 + i) ? 0 : code;
  }
  return high;
}();

// A character outside the code page (or one written differently on purpose) and the
// Windows-1252 bytes that stand for it.
struct CloseEquivalent {
  char32_t code;
  const char* bytes;
};
// Sorted by code.
extern const CloseEquivalent CLOSE_EQUIVALENTS[];
extern const std::size_t CLOSE_EQUIVALENT_COUNT;

}  // namespace varneth::convert
