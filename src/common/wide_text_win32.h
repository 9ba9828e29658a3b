// SPDX-License-Identifier: MIT
// On Windows the program holds every text it gets from the system (its command line,
// paths, registry values) in UTF-8, hands paths to the system's wide API in UTF-16,
// and prints them in the ANSI code page, as a program with ANSI arguments would.
#pragma once

#include <cstddef>
#include <string>

namespace varneth {

// `utf8` in UTF-16; a byte that is no part of a UTF-8 sequence becomes U+FFFD.
std::wstring to_wide(const std::string& utf8);

// The `length` UTF-16 code units at `text` in UTF-8; a lone surrogate becomes U+FFFD.
std::string to_utf8(const wchar_t* text, std::size_t length);
std::string to_utf8(const std::wstring& text);

// `utf8` in the ANSI code page, '?' for a character that it lacks; ASCII text, and a
// byte that is no part of a UTF-8 sequence, come back unchanged.
std::string to_ansi(const std::string& utf8);

}  // namespace varneth
