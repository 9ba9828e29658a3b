// SPDX-License-Identifier: MIT
// The caller's buffer that receives a summary or a message.
#pragma once

#include <cstddef>
#include <cstdint>

#include "encoding/utf8.h"

namespace varneth {

// `data` points at the caller's `capacity` bytes, `length` of them written and
// `data[length]` 0 on entry (an empty buffer needs only its first byte 0). `length`
// counts the bytes written so far; a summary may hold NUL bytes of its document, so
// the length and not the first NUL tells where it ends. `data[length]` is always 0.
struct OutputBuffer {
  char* data;
  int32_t length;
  int32_t capacity;
};

// The bytes a buffer needs for a summary of `characters` characters, its terminator
// included, in whichever form it is printed: each character in UTF-8 takes at most
// UTF8_MAX_LENGTH bytes.
constexpr std::size_t summary_buffer_bytes(int32_t characters) {
  return static_cast<std::size_t>(characters) * UTF8_MAX_LENGTH;
}

}  // namespace varneth
