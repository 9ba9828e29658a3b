// SPDX-License-Identifier: MIT
// Windows-1252 and Unicode: the character of every byte and the byte of every
// character the code page has. The bytes 0x80 to 0x9F map as the WHATWG windows-1252
// index maps them; the five bytes that Windows leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) stand for the C1 control characters of the same value, so every byte
// has a character and every character of a byte maps back to it.
#pragma once

namespace varneth {

// clang-format off
// The characters of the bytes 0x80 + i, eight to a line.
inline constexpr char32_t WINDOWS_1252_HIGH[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};
// clang-format on

// The character of `byte`.
constexpr char32_t cp1252_to_unicode(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? WINDOWS_1252_HIGH[byte - 0x80] : byte;
}

// The byte of `code` in Windows-1252 (0 to 255), or -1 when the code page lacks it.
int unicode_to_cp1252(char32_t code);

}  // namespace varneth
