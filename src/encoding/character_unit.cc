// SPDX-License-Identifier: MIT
#include "encoding/character_unit.h"

#include "encoding/base_letters.h"
#include "encoding/windows_1252.h"

namespace varneth {

// The code page comes first, so a character with its own byte keeps it; a base of 0 means none.
unsigned char unit_of_other(char32_t code) {
  if (const int byte = unicode_to_cp1252(code); byte >= 0) return static_cast<unsigned char>(byte);
  if (const unsigned char base = base_letter(code); base != 0) return base;
  return NEUTRAL_UNIT;
}

}  // namespace varneth
