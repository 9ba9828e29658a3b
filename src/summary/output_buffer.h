// The caller's buffer that receives a summary or a message.
#pragma once

#include <cstdint>

namespace varneth {

// `data` points at the caller's storage, zero-filled on entry. `length` counts the
// bytes written so far; a summary may hold NUL bytes of its document, so the length
// and not the first NUL tells where it ends. `data[length]` is always 0.
struct OutputBuffer {
  char* data;
  int32_t length;
};

}  // namespace varneth
