// SPDX-License-Identifier: MIT
// Decoding UTF-16 (little- or big-endian) in chunks, as the WHATWG UTF-16 decoder
// does: a surrogate without its partner, and an odd byte at the end of the input, are
// each read as U+FFFD; the code unit after an unpaired high surrogate is read afresh.
#pragma once

#include <cstddef>
#include <string>

namespace varneth {

struct Utf16Decoder {
  bool big_endian = false;
  int lead_byte = -1;           // the first byte of a code unit that the last chunk cut
  char16_t lead_surrogate = 0;  // a high surrogate waiting for its low surrogate
};

// Appends the characters of the `size` bytes at `bytes` to `out`; a code unit or a
// surrogate pair that the end of the bytes cuts is finished by the next call.
void decode_utf16(Utf16Decoder& decoder, const unsigned char* bytes, std::size_t size,
                  std::u32string& out);

// The end of the input: appends one U+FFFD when a byte or a high surrogate is left.
void finish_utf16(Utf16Decoder& decoder, std::u32string& out);

}  // namespace varneth
