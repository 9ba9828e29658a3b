// SPDX-License-Identifier: MIT
#include "encoding/html_references.h"

#include <algorithm>

#include "encoding/unicode.h"
#include "encoding/windows_1252.h"

namespace varneth {
namespace {

// Any value above this is out of range; accumulating stops growing there, so that no
// number of digits overflows.
constexpr char32_t OUT_OF_RANGE = 0x110000;

// Gives -1 for a byte that is no digit in the base, which makes numeric_reference reject the whole
// name; letters count only in hexadecimal.
int digit_value(char c, bool hexadecimal) {
  if (c >= '0' && c <= '9') return c - '0';
  if (!hexadecimal) return -1;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

const NamedReference* find_named_reference(std::string_view name) {
  const NamedReference* end = NAMED_REFERENCES + NAMED_REFERENCE_COUNT;
  const NamedReference* row = std::lower_bound(
      NAMED_REFERENCES, end, name, [](const NamedReference& entry, std::string_view wanted) {
        return std::string_view(entry.name) < wanted;
      });
  // The search stops at the first row not less than `name`, which may be the end or a different
  // name, so both are checked.
  return row != end && name == row->name ? row : nullptr;
}

std::optional<char32_t> numeric_reference(std::string_view name) {
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  const bool hexadecimal = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hexadecimal ? 2 : 1);
  if (digits.empty()) return std::nullopt;
  const char32_t base = hexadecimal ? 16 : 10;
  char32_t value = 0;
  for (const char c : digits) {
    const int digit = digit_value(c, hexadecimal);
    if (digit < 0) return std::nullopt;
    // The cap holds once reached, since multiplying by the base only grows it, and the largest
    // step, 0x110000 * 16 + 15, fits in 32 bits. The loop still runs on, so a bad character after
    // many digits is rejected.
    value = std::min<char32_t>(OUT_OF_RANGE, value * base + static_cast<char32_t>(digit));
  }
  if (value == 0 || !is_scalar_value(value)) return REPLACEMENT_CHARACTER;
  if (value >= 0x80 && value <= 0x9F) return cp1252_to_unicode(static_cast<unsigned char>(value));
  return value;
}

int write_numeric_reference(char32_t code, char* out) {
  // Replacing first also bounds the length: the largest scalar value, 1114111, has seven digits,
  // which fit `digits`.
  if (!is_scalar_value(code)) code = REPLACEMENT_CHARACTER;
  char digits[8];
  int count = 0;
  // Digits come out lowest first (8217 as 7, 1, 2, 8) and are copied backwards below. The body
  // runs once even for 0, which gives "&#0;".
  do {
    digits[count++] = static_cast<char>('0' + code % 10);
    code /= 10;
  } while (code != 0);
  int length = 0;
  out[length++] = '&';
  out[length++] = '#';
  while (count > 0) out[length++] = digits[--count];
  out[length++] = ';';
  // No null byte is written, so the caller must use this length.
  return length;
}

}  // namespace varneth
