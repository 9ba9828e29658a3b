// SPDX-License-Identifier: MIT
#include "library/safe_text.h"

#include <cstddef>

#include "encoding/utf8.h"

namespace varneth {
namespace {

constexpr const char* REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

std::string safe_text(const std::string& text) {
  std::string safe;
  // Only a lower bound: a replaced byte grows to three, a line feed to two.
  safe.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8_sequence_at(text, at);
    // NUL is well-formed UTF-8 but would end a C string early.
    if (length == 0 || text[at] == '\0') {
      safe += REPLACEMENT;
      // Skips a single byte, so E2 82 41 gives two replacements and keeps the A.
      ++at;
    } else if (text[at] == '\n') {
      safe += "\\n";
      ++at;
    } else {
      safe.append(text, at, length);
      at += length;
    }
  }
  return safe;
}

}  // namespace varneth
