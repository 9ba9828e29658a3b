// SPDX-License-Identifier: MIT
// Decoding through the system's iconv, for the encodings this program does not decode
// itself: in chunks, never a character at a time. On Windows the system's code pages
// stand in for iconv (iconv_decoder_win32.cc).
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

namespace varneth {

struct IconvCloser {
  void operator()(void* handle) const;
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

// iconv is given the text in blocks of this many bytes, counted from its start,
// whatever chunks the caller feeds: iconv reads a stateful encoding (UTF-7, ISO-2022)
// that it finds ill-formed differently where a call ends, so the calls end at the same
// places however the text is cut.
inline constexpr std::size_t ICONV_BLOCK = 4096;

struct IconvDecoder {
  IconvHandle handle;
  // The start of a sequence that the end of the last block cut, put before the next.
  std::string carry;
  // The bytes of the current block received so far.
  std::string block;
};

// Adds the `size` bytes at `bytes` to the decoder's block, calling `decode_block`
// each time the block is full: the one place that counts blocks from the text's start.
template <typename DecodeBlock>
void fill_blocks(IconvDecoder& decoder, const unsigned char* bytes, std::size_t size,
                 DecodeBlock decode_block) {
  while (size > 0) {
    const std::size_t taken = std::min(size, ICONV_BLOCK - decoder.block.size());
    decoder.block.append(reinterpret_cast<const char*>(bytes), taken);
    bytes += taken;
    size -= taken;
    if (decoder.block.size() == ICONV_BLOCK) decode_block();
  }
}

// Whether iconv can decode the encoding it knows as `name` into code points.
bool iconv_knows(const char* name);

// Prepares `decoder` for the encoding iconv knows as `name`. Returns false when iconv
// cannot open it.
bool start_iconv(IconvDecoder& decoder, const char* name);

// Appends the characters of the `size` bytes at `bytes` to `out`, as far as they fill
// blocks; the rest waits for the next call or the end. A byte that starts no valid
// sequence becomes U+FFFD and decoding goes on after it, so every call ends; a
// sequence that the end of a block cuts is kept for the next block.
void decode_iconv(IconvDecoder& decoder, const unsigned char* bytes, std::size_t size,
                  std::u32string& out);

// The end of the input: decodes the last block, then appends U+FFFD for a cut sequence
// left over, and whatever a stateful encoding still holds.
void finish_iconv(IconvDecoder& decoder, std::u32string& out);

}  // namespace varneth
