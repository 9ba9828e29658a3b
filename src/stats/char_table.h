// SPDX-License-Identifier: MIT
// The character table: for every byte value its letter class for the bigram
// histograms and the HTML entity name that HTML output writes for it.
#pragma once

#include <cstdint>

namespace varneth {

struct CharEntry {
  const char* entity_name;  // without '&' and ';'; "" when the byte is written unchanged
  int32_t bigram_class;     // 0 to 56, or -1 when the byte has no letter class
};

// Indexed by the unsigned byte value.
extern const CharEntry char_table[256];

}  // namespace varneth
