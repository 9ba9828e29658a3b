// SPDX-License-Identifier: MIT
// Decompressing a gzip, bzip2, xz or zstd file as a stream, with zlib, libbz2, liblzma
// and libzstd: the output stops at a bound, so that a small file that would expand to
// gigabytes costs no more than that bound. Concatenated streams (members, frames) are
// read one after the other.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace varneth::convert {

enum class Compression { none, gzip, bzip2, xz, zstd };

// The compression that the first bytes of a file (at least six of them) show.
Compression compression_of(std::string_view first_bytes);

// "gzip", "bzip2", "xz" or "zstd".
const char* compression_name(Compression compression);

// Fills the buffer with up to `size` bytes of the compressed file; 0 at its end, -1
// when it cannot be read.
using ByteSource = std::function<long(char* buffer, std::size_t size)>;

struct Decompressed {
  std::string bytes;
  bool cut = false;  // the output reached `max_bytes`; the rest was not decompressed
};

// Decompresses the stream of `source` into `out`, at most `max_bytes` of it. False with
// a one-line `error` (beginning with a verb: "is truncated", "is damaged ...") when
// the stream cannot be decompressed before the bound is reached.
bool decompress(Compression compression, const ByteSource& source, std::size_t max_bytes,
                Decompressed& out, std::string& error);

}  // namespace varneth::convert
