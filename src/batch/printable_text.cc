// SPDX-License-Identifier: MIT
#include "batch/printable_text.h"

#include "encoding/utf8.h"

namespace varneth::batch {
namespace {

// U+FFFD in its three UTF-8 bytes.
constexpr std::string_view REPLACEMENT = "\xef\xbf\xbd";

}  // namespace

bool is_valid_utf8(std::string_view text) {
  for (std::size_t at = 0, consumed; at < text.size();) {
    const std::size_t length = utf8_sequence_at(text, at, &consumed);
    // A length of 0 marks an invalid part; `consumed`, which valid_utf8() needs to step over it,
    // is not used here.
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string valid_utf8(std::string_view text) {
  if (is_valid_utf8(text)) return std::string(text);
  std::string valid;
  // A stray byte becomes three, so the 8 spare bytes cover four of them before the string has to
  // grow.
  valid.reserve(text.size() + 8);
  for (std::size_t at = 0, consumed; at < text.size();) {
    const std::size_t length = utf8_sequence_at(text, at, &consumed);
    if (length == 0) {
      valid += REPLACEMENT;
      at += consumed;
    } else {
      valid.append(text, at, length);
      at += length;
    }
  }
  return valid;
}

std::string one_line(std::string_view text) {
  std::string line = valid_utf8(text);
  // Stepping by 2 resumes after the inserted pair: in "a", line feed, "b" the feed at 1 becomes
  // two characters and the search goes on at 3.
  for (std::size_t at = 0; (at = line.find('\n', at)) != std::string::npos; at += 2) {
    line.replace(at, 1, "\\n");
  }
  return line;
}

std::string hex_bytes(std::string_view text) {
  constexpr std::string_view DIGITS = "0123456789abcdef";
  std::string hex;
  hex.reserve(text.size() * 2);
  for (const char c : text) {
    // Where char is signed, a byte such as 0xe9 would be negative and give an index outside
    // DIGITS; as unsigned it yields "e9".
    const auto byte = static_cast<unsigned char>(c);
    hex += DIGITS[byte >> 4];
    hex += DIGITS[byte & 0xf];
  }
  return hex;
}

}  // namespace varneth::batch
