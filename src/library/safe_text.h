// SPDX-License-Identifier: MIT
// Every text the library hands out: valid UTF-8, one line, a C string.
#pragma once

#include <string>

namespace varneth {

// `text` as the library hands it out: a byte that is not part of a well-formed UTF-8
// sequence (an overlong form, a surrogate, beyond U+10FFFF, a sequence cut short)
// becomes U+FFFD, and so does a NUL character; a line feed becomes the two characters
// "\n".
std::string safe_text(const std::string& text);

}  // namespace varneth
