// SPDX-License-Identifier: MIT
#include "encoding/iconv_decoder.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <type_traits>

#include "encoding/unicode.h"

namespace varneth {
namespace {

static_assert(std::is_same_v<iconv_t, void*>, "IconvHandle holds an iconv_t");

// iconv writes code points in the machine's byte order, without a byte order mark.
constexpr const char* CODE_POINTS =
    std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
constexpr std::size_t OUTPUT_CHUNK = 1024;
// No encoding has a sequence this long; a longer cut "sequence" is an invalid byte
// that a decoder waits on forever, and is dropped byte by byte instead.
constexpr std::size_t MAX_CARRY = 64;

iconv_t open_decoder(const char* name) { return iconv_open(CODE_POINTS, name); }

// Appends `count` code points, any that is not a Unicode scalar value as U+FFFD.
void append_checked(std::u32string& out, const char32_t* codes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    out.push_back(is_scalar_value(codes[i]) ? codes[i] : REPLACEMENT_CHARACTER);
  }
}

// One call of iconv on [*in, *in + *left) (or a flush with `in` null); appends its
// output to `out`. Returns iconv's result and leaves errno as iconv set it.
std::size_t convert(iconv_t handle, char** in, std::size_t* left, std::u32string& out) {
  char32_t buffer[OUTPUT_CHUNK];
  char* next = reinterpret_cast<char*>(buffer);
  std::size_t room = sizeof buffer;
  const std::size_t result = iconv(handle, in, left, &next, &room);
  const int error = errno;
  append_checked(out, buffer, OUTPUT_CHUNK - room / sizeof(char32_t));
  errno = error;
  return result;
}

// Decodes the bytes [in, in + left) to their end, or up to a cut sequence at their
// end, which goes into the carry.
void decode_all(IconvDecoder& decoder, char* in, std::size_t left, std::u32string& out) {
  iconv_t handle = decoder.handle.get();
  while (left > 0) {
    if (convert(handle, &in, &left, out) != static_cast<std::size_t>(-1)) return;
    if (errno == E2BIG) continue;
    if (errno == EINVAL && left <= MAX_CARRY) {
      decoder.carry.assign(in, left);
      return;
    }
    out.push_back(REPLACEMENT_CHARACTER);
    ++in;
    --left;
  }
}

// Decodes the block after what the last one left cut.
void decode_block(IconvDecoder& decoder, std::u32string& out) {
  std::string joined = std::move(decoder.carry);
  decoder.carry.clear();
  joined += decoder.block;
  decoder.block.clear();
  decode_all(decoder, joined.data(), joined.size(), out);
}

}  // namespace

void IconvCloser::operator()(void* handle) const { iconv_close(static_cast<iconv_t>(handle)); }

bool iconv_knows(const char* name) {
  const iconv_t handle = open_decoder(name);
  if (handle == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(handle);
  return true;
}

bool start_iconv(IconvDecoder& decoder, const char* name) {
  const iconv_t handle = open_decoder(name);
  decoder.carry.clear();
  decoder.block.clear();
  if (handle == reinterpret_cast<iconv_t>(-1)) {
    decoder.handle.reset();
    return false;
  }
  decoder.handle.reset(handle);
  return true;
}

void decode_iconv(IconvDecoder& decoder, const unsigned char* bytes, std::size_t size,
                  std::u32string& out) {
  fill_blocks(decoder, bytes, size, [&] { decode_block(decoder, out); });
}

void finish_iconv(IconvDecoder& decoder, std::u32string& out) {
  if (!decoder.block.empty()) decode_block(decoder, out);
  if (!decoder.carry.empty()) out.push_back(REPLACEMENT_CHARACTER);
  decoder.carry.clear();
  if (decoder.handle) convert(decoder.handle.get(), nullptr, nullptr, out);
}

}  // namespace varneth
