#include "encoding/windows_1252.h"

namespace varneth {

int unicode_to_cp1252(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
  // Every character of the bytes 0x80 to 0x9F lies between U+0081 and U+2122.
  if (code > 0x2122) return -1;
  for (int i = 0; i < 32; ++i) {
    if (WINDOWS_1252_HIGH[i] == code) return 0x80 + i;
  }
  return -1;
}

}  // namespace varneth
