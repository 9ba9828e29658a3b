// SPDX-License-Identifier: MIT
#include "encoding/utf16_decoder.h"

#include "encoding/unicode.h"

namespace varneth {
namespace {

// Turns UTF-16 bytes into code points: decode_utf16 pairs the bytes, code_unit puts each pair in
// the decoder's byte order, and take_unit joins surrogates. The decoder holds a cut byte or a
// waiting high surrogate between calls, so chunks must come in order, with finish_utf16 last.
bool is_high_surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

char16_t code_unit(const Utf16Decoder& decoder, unsigned char first, unsigned char second) {
  return static_cast<char16_t>(decoder.big_endian ? (first << 8) | second : (second << 8) | first);
}

// Reads one code unit; returns the new output end.
char32_t* take_unit(Utf16Decoder& decoder, char16_t unit, char32_t* out) {
  if (decoder.lead_surrogate != 0) {
    const char16_t high = decoder.lead_surrogate;
    decoder.lead_surrogate = 0;
    // For 0xD83D then 0xDE00 the sum is 0x10000 + 0xF400 + 0x200 = U+1F600.
    if (is_low_surrogate(unit)) {
      *out++ = 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00);
      return out;
    }
    *out++ = REPLACEMENT_CHARACTER;
  }
  // A unit that failed to pair also lands here, so one call can write two characters: 0xD800 then
  // 0x0041 gives U+FFFD and 'A'.
  if (is_high_surrogate(unit)) {
    decoder.lead_surrogate = unit;
  } else {
    *out++ = is_low_surrogate(unit) ? REPLACEMENT_CHARACTER : unit;
  }
  return out;
}

}  // namespace

void decode_utf16(Utf16Decoder& decoder, const unsigned char* bytes, std::size_t size,
                  std::u32string& out) {
  const std::size_t start = out.size();
  // At most one character per code unit, and one for a waiting high surrogate.
  out.resize(start + size / 2 + 2);
  // Taken only after the resize, which may move the buffer.
  char32_t* next = out.data() + start;
  const unsigned char* p = bytes;
  const unsigned char* const end = bytes + size;
  if (decoder.lead_byte >= 0 && p < end) {
    const auto first = static_cast<unsigned char>(decoder.lead_byte);
    decoder.lead_byte = -1;
    next = take_unit(decoder, code_unit(decoder, first, *p++), next);
  }
  for (; end - p >= 2; p += 2) next = take_unit(decoder, code_unit(decoder, p[0], p[1]), next);
  if (p < end) decoder.lead_byte = *p;
  out.resize(static_cast<std::size_t>(next - out.data()));
}

void finish_utf16(Utf16Decoder& decoder, std::u32string& out) {
  if (decoder.lead_byte >= 0 || decoder.lead_surrogate != 0) out.push_back(REPLACEMENT_CHARACTER);
  // The reset readies the decoder for another input; big_endian stays as it was.
  decoder.lead_byte = -1;
  decoder.lead_surrogate = 0;
}

}  // namespace varneth
