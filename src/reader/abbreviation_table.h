// SPDX-License-Identifier: MIT
// The abbreviations after which a full stop does not end a sentence: lower case, each
// ending with '.', in Windows-1252 bytes, sorted as unsigned bytes (strcmp order).
#pragma once

#include <cstddef>

namespace varneth {

inline constexpr std::size_t ABBREVIATION_COUNT = 469;

extern const char* const abbreviation_table[ABBREVIATION_COUNT];

}  // namespace varneth
