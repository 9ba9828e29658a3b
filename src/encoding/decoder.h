// SPDX-License-Identifier: MIT
// Decoding a document's bytes into characters, in chunks, whatever its encoding.
// Every decoder yields Unicode scalar values only; a sequence that a chunk boundary
// cuts decodes exactly as it would uncut.
#pragma once

#include <cstddef>
#include <string>

#include "encoding/encoding.h"
#include "encoding/iconv_decoder.h"
#include "encoding/utf16_decoder.h"
#include "encoding/utf8_decoder.h"

namespace varneth {

struct Decoder {
  EncodingKind kind = EncodingKind::windows_1252;
  Utf8Decoder utf8;
  Utf16Decoder utf16;
  IconvDecoder iconv;
};

// Prepares `decoder` to read text in `encoding` (the bytes after any byte order mark).
// Returns false, and leaves the decoder unusable, when iconv cannot open the encoding.
bool start_decoding(Decoder& decoder, const Encoding& encoding);

// Appends the characters of the next `size` bytes of the text to `out`.
void decode(Decoder& decoder, const unsigned char* bytes, std::size_t size, std::u32string& out);

// The end of the text: appends what a sequence cut by the end leaves (see each decoder).
void finish_decoding(Decoder& decoder, std::u32string& out);

}  // namespace varneth
