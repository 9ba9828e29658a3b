// SPDX-License-Identifier: MIT
// Text as `varneth` prints it: always valid UTF-8, and a diagnostic always one line,
// whatever bytes a document, its name or its list brought along.
#pragma once

#include <string>
#include <string_view>

namespace varneth::batch {

// Whether `text` is valid UTF-8 (no overlong form, no surrogate, nothing above U+10FFFF).
bool is_valid_utf8(std::string_view text);

// `text` with U+FFFD in place of each maximal part of it that is no valid UTF-8 (as the
// WHATWG Encoding Standard's decoder replaces them); valid text stays as it is.
std::string valid_utf8(std::string_view text);

// valid_utf8(text) with each line feed written as the two characters `\n`, so that a
// note, an error or a path stands on the one line it is printed on.
std::string one_line(std::string_view text);

// The bytes of `text` in lower-case hexadecimal, two digits each.
std::string hex_bytes(std::string_view text);

}  // namespace varneth::batch
