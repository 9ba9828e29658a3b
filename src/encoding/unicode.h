// SPDX-License-Identifier: MIT
// The few facts about Unicode code points that every decoder and encoder shares.
#pragma once

namespace varneth {

// What a decoder yields for what it cannot read.
inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

constexpr bool is_surrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

// A code point that text may hold: at most U+10FFFF and no surrogate.
constexpr bool is_scalar_value(char32_t code) { return code <= 0x10FFFF && !is_surrogate(code); }

}  // namespace varneth
