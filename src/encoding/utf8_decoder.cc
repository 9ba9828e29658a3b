// SPDX-License-Identifier: MIT
#include "encoding/utf8_decoder.h"

#include "encoding/windows_1252.h"

namespace varneth {
namespace {

char32_t* put_bytes(const unsigned char* bytes, std::size_t count, char32_t* out) {
  for (std::size_t i = 0; i < count; ++i) *out++ = cp1252_to_unicode(bytes[i]);
  return out;
}

// Steps one byte through the sequence the last chunk cut; returns the new output end.
char32_t* step(Utf8Sequence& sequence, unsigned char byte, char32_t* out) {
  switch (utf8_step(sequence, byte)) {
    case Utf8Step::character:
      *out++ = sequence.code;
      break;
    case Utf8Step::pending:
      break;
    case Utf8Step::invalid_byte:
      *out++ = cp1252_to_unicode(byte);
      break;
    case Utf8Step::broken:
      out = put_bytes(sequence.bytes, sequence.length, out);
      sequence = Utf8Sequence{};
      out = step(sequence, byte, out);  // a fresh sequence is never broken
      break;
  }
  return out;
}

// Decodes the whole sequences of [*in, end) with no sequence open before them, eight
// ASCII bytes at a time where it can; stops at the end or at a sequence that the end
// cuts, with *in at its lead byte. Returns the new output end.
char32_t* decode_whole(const unsigned char** in, const unsigned char* end, char32_t* out) {
  const unsigned char* p = *in;
  while (p < end) {
    if (end - p >= 8 && eight_ascii_bytes(p)) {
      for (int i = 0; i < 8; ++i) out[i] = p[i];
      out += 8;
      p += 8;
      continue;
    }
    const unsigned char lead_byte = *p;
    const Utf8Lead lead = UTF8_LEADS[lead_byte];
    if (lead.continuations <= 0) {
      *out++ = lead.continuations == 0 ? lead_byte : cp1252_to_unicode(lead_byte);
      ++p;
      continue;
    }
    if (end - p <= lead.continuations) break;
    int length = 1;
    char32_t code = lead_byte & lead.bits;
    for (; length <= lead.continuations; ++length) {
      const unsigned char next = p[length];
      const bool fits =
          length == 1 ? next >= lead.lower && next <= lead.upper : (next & 0xC0) == 0x80;
      if (!fits) break;
      code = (code << 6) | (next & 0x3F);
    }
    if (length > lead.continuations) {
      *out++ = code;
    } else {
      out = put_bytes(p, length, out);  // the byte that broke the sequence is read afresh
    }
    p += length;
  }
  *in = p;
  return out;
}

}  // namespace

void decode_utf8(Utf8Decoder& decoder, const unsigned char* bytes, std::size_t size,
                 std::u32string& out) {
  const std::size_t start = out.size();
  // At most one character per byte, and the bytes of a cut sequence that breaks.
  out.resize(start + size + 3);
  char32_t* next = out.data() + start;
  const unsigned char* p = bytes;
  const unsigned char* const end = bytes + size;
  while (decoder.sequence.needed != 0 && p < end) next = step(decoder.sequence, *p++, next);
  next = decode_whole(&p, end, next);
  while (p < end) next = step(decoder.sequence, *p++, next);
  out.resize(static_cast<std::size_t>(next - out.data()));
}

void finish_utf8(Utf8Decoder& decoder, std::u32string& out) {
  char32_t cut[3];
  const std::size_t count = put_bytes(decoder.sequence.bytes, decoder.sequence.length, cut) - cut;
  out.append(cut, count);
  decoder.sequence = Utf8Sequence{};
}

}  // namespace varneth
