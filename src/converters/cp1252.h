// SPDX-License-Identifier: MIT
// Turning Unicode text into the Windows-1252 bytes that the summariser reads.
// Characters the code page lacks become a close equivalent or are dropped.
#pragma once

#include <string>
#include <string_view>

namespace varneth::convert {

// Appends the Windows-1252 form of `code` to `out`: its byte, the bytes of a close
// equivalent, a space for a line or tab control, or nothing.
void append_cp1252(std::string& out, char32_t code);

// The Windows-1252 form of the characters of one word as a PDF shows them: as
// append_cp1252 gives each, except that a "c" or "R" with a combining enclosing circle
// (U+20DD), the way TeX sets the copyright and registered signs, becomes that sign.
std::string glyphs_to_cp1252(std::u32string_view glyphs);

// The Windows-1252 form of UTF-8 text; a malformed sequence is dropped.
std::string utf8_to_cp1252(std::string_view utf8);

// Text that was taken for Latin-1 and encoded in UTF-8 a second time ("Ã¼" for "ü")
// encoded once; other text unchanged.
std::string undo_double_utf8(std::string_view utf8);

// The Windows-1252 form of UTF-16 text; an unpaired surrogate is dropped.
std::string utf16_to_cp1252(std::u16string_view utf16);

}  // namespace varneth::convert
