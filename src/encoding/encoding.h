// SPDX-License-Identifier: MIT
// The encoding of a document: which decoder reads its bytes.
#pragma once

#include <cstdint>
#include <string>

namespace varneth {

enum class EncodingKind : uint8_t {
  windows_1252,
  utf_8,
  utf_16le,
  utf_16be,
  x_user_defined,  // ASCII as is, the bytes 0x80 to 0xFF as U+F780 to U+F7FF
  iconv,           // decoded by the system's iconv under `iconv_name`
};

struct Encoding {
  EncodingKind kind = EncodingKind::windows_1252;
  // The encoding's name in the WHATWG table ("windows-1252", "UTF-8", "Shift_JIS"), or
  // the label as given for an encoding only iconv knows.
  std::string name = "windows-1252";
  // For EncodingKind::iconv: the name that iconv_open accepts. Empty otherwise.
  std::string iconv_name;
};

}  // namespace varneth
