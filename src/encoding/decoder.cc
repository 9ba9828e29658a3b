// SPDX-License-Identifier: MIT
#include "encoding/decoder.h"

#include "encoding/windows_1252.h"

namespace varneth {
namespace {

// x-user-defined: the bytes 0x80 to 0xFF stand for U+F780 to U+F7FF.
constexpr char32_t USER_DEFINED_BASE = 0xF780 - 0x80;

// Turns a document's bytes into UTF-32 characters, chunk by chunk, with the work chosen by the
// encoding kind. start_decoding sets the kind and must come first, then decode runs for each chunk
// in order, and finish_decoding once after the last. Single-byte encodings map each byte to one
// character and carry nothing between chunks; the other decoders keep their state in the Decoder.
void decode_single_byte(EncodingKind kind, const unsigned char* bytes, std::size_t size,
                        std::u32string& out) {
  const std::size_t start = out.size();
  out.resize(start + size);
  char32_t* next = out.data() + start;
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned char byte = bytes[i];
    if (byte < 0x80) {
      next[i] = byte;
    } else {
      next[i] =
          kind == EncodingKind::windows_1252 ? cp1252_to_unicode(byte) : USER_DEFINED_BASE + byte;
    }
  }
}

}  // namespace

bool start_decoding(Decoder& decoder, const Encoding& encoding) {
  decoder.kind = encoding.kind;
  // Fresh states keep a sequence left incomplete by an earlier text out of this one.
  decoder.utf8 = Utf8Decoder{};
  decoder.utf16 = Utf16Decoder{};
  decoder.utf16.big_endian = encoding.kind == EncodingKind::utf_16be;
  if (encoding.kind != EncodingKind::iconv) return true;
  return start_iconv(decoder.iconv, encoding.iconv_name.c_str());
}

void decode(Decoder& decoder, const unsigned char* bytes, std::size_t size, std::u32string& out) {
  switch (decoder.kind) {
    case EncodingKind::windows_1252:
    case EncodingKind::x_user_defined:
      decode_single_byte(decoder.kind, bytes, size, out);
      return;
    case EncodingKind::utf_8:
      decode_utf8(decoder.utf8, bytes, size, out);
      return;
    case EncodingKind::utf_16le:
    case EncodingKind::utf_16be:
      decode_utf16(decoder.utf16, bytes, size, out);
      return;
    case EncodingKind::iconv:
      // Without an open handle the bytes add nothing to `out`.
      if (decoder.iconv.handle) decode_iconv(decoder.iconv, bytes, size, out);
      return;
  }
}

void finish_decoding(Decoder& decoder, std::u32string& out) {
  switch (decoder.kind) {
    case EncodingKind::windows_1252:
    case EncodingKind::x_user_defined:
      // No byte can be left waiting here, so there is nothing to append.
      return;
    case EncodingKind::utf_8:
      finish_utf8(decoder.utf8, out);
      return;
    case EncodingKind::utf_16le:
    case EncodingKind::utf_16be:
      finish_utf16(decoder.utf16, out);
      return;
    case EncodingKind::iconv:
      finish_iconv(decoder.iconv, out);
      return;
  }
}

}  // namespace varneth
