// SPDX-License-Identifier: MIT
#include "encoding/windows_1252.h"

#include <algorithm>
#include <array>
#include <utility>

namespace varneth {
namespace {

// The characters of the bytes 0x80 to 0x9F with their bytes, sorted by character.
constexpr std::array<std::pair<char32_t, unsigned char>, 32> HIGH_BYTES = [] {
  std::array<std::pair<char32_t, unsigned char>, 32> bytes{};
  for (int i = 0; i < 32; ++i)
    bytes[i] = {WINDOWS_1252_HIGH[i], static_cast<unsigned char>(0x80 + i)};
  std::sort(bytes.begin(), bytes.end());
  return bytes;
}();

}  // namespace

int unicode_to_cp1252(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
  const auto row =
      std::lower_bound(HIGH_BYTES.begin(), HIGH_BYTES.end(), code,
                       [](const auto& entry, char32_t wanted) { return entry.first < wanted; });
  return row != HIGH_BYTES.end() && row->first == code ? row->second : -1;
}

}  // namespace varneth
