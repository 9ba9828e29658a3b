// SPDX-License-Identifier: MIT
#include "batch/printable_text.h"

namespace varneth::batch {
namespace {

constexpr std::string_view REPLACEMENT = "\xef\xbf\xbd";

// The length of the valid UTF-8 sequence at `text[at]`; else 0, with `consumed` the
// bytes of its maximal invalid part (at least 1).
std::size_t sequence_at(std::string_view text, std::size_t at, std::size_t& consumed) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  consumed = 1;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= text.size()) return 0;
    const unsigned char c = byte(at + i);
    if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xbf)) return 0;
    consumed = i + 1;
  }
  return length;
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
  for (std::size_t at = 0, consumed; at < text.size();) {
    const std::size_t length = sequence_at(text, at, consumed);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string valid_utf8(std::string_view text) {
  if (is_valid_utf8(text)) return std::string(text);
  std::string valid;
  valid.reserve(text.size() + 8);
  for (std::size_t at = 0, consumed; at < text.size();) {
    const std::size_t length = sequence_at(text, at, consumed);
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
    const auto byte = static_cast<unsigned char>(c);
    hex += DIGITS[byte >> 4];
    hex += DIGITS[byte & 0xf];
  }
  return hex;
}

}  // namespace varneth::batch
