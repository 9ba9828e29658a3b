// SPDX-License-Identifier: MIT
// Decoding UTF-8 in chunks. A byte that is not part of a well-formed sequence is read
// as its Windows-1252 character, so nothing is lost and nothing refused: where the
// WHATWG decoder yields one U+FFFD for an ill-formed sequence (a byte that starts
// none, or a lead byte with the continuation bytes that were valid so far), this one
// yields the Windows-1252 character of each of its bytes, and reads the byte that
// broke the sequence afresh. So "\xC3\xA4" is U+00E4, "\xE4" alone is U+00E4 too,
// "\xE2\x82" before "x" is U+00E2 U+201A 'x', the overlong "\xC0\xAF" is U+00C0
// U+00AF, the surrogate "\xED\xA0\x80" is U+00ED U+00A0 U+20AC.
#pragma once

#include <cstddef>
#include <string>

#include "encoding/utf8.h"

namespace varneth {

struct Utf8Decoder {
  Utf8Sequence sequence;  // a sequence that the end of the last chunk cut
};

// Appends the characters of the `size` bytes at `bytes` to `out`. A sequence that the
// end of the bytes cuts is finished by the next call, exactly as if it had not been cut.
void decode_utf8(Utf8Decoder& decoder, const unsigned char* bytes, std::size_t size,
                 std::u32string& out);

// The end of the input: a sequence cut by it is ill-formed; appends the Windows-1252
// characters of its bytes.
void finish_utf8(Utf8Decoder& decoder, std::u32string& out);

}  // namespace varneth
