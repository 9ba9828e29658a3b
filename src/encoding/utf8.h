// SPDX-License-Identifier: MIT
// UTF-8: the rules of a well-formed sequence, stepping through one byte by byte, and
// encoding a code point. The rules are those of the WHATWG UTF-8 decoder: no overlong
// form, no surrogate, nothing above U+10FFFF.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace varneth {

// The sequence that a byte starts.
struct Utf8Lead {
  int8_t continuations;  // bytes that must follow; -1 when the byte starts no sequence
  uint8_t lower;         // the range of the first continuation byte
  uint8_t upper;
  uint8_t bits;  // the mask of the code point's bits in the lead byte
};

constexpr Utf8Lead utf8_lead(unsigned char lead) {
  if (lead < 0x80) return {0, 0x80, 0xBF, 0x7F};
  if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF, 0x1F};
  if (lead == 0xE0) return {2, 0xA0, 0xBF, 0x0F};  // no overlong form
  if (lead == 0xED) return {2, 0x80, 0x9F, 0x0F};  // no surrogate
  if (lead >= 0xE1 && lead <= 0xEF) return {2, 0x80, 0xBF, 0x0F};
  if (lead == 0xF0) return {3, 0x90, 0xBF, 0x07};  // no overlong form
  if (lead == 0xF4) return {3, 0x80, 0x8F, 0x07};  // nothing above U+10FFFF
  if (lead >= 0xF1 && lead <= 0xF3) return {3, 0x80, 0xBF, 0x07};
  return {-1, 0, 0, 0};  // a continuation byte, 0xC0, 0xC1, 0xF5 to 0xFF
}

inline constexpr std::array<Utf8Lead, 256> UTF8_LEADS = [] {
  std::array<Utf8Lead, 256> leads{};
  for (int byte = 0; byte < 256; ++byte) leads[byte] = utf8_lead(static_cast<unsigned char>(byte));
  return leads;
}();

// Whether the eight bytes at `bytes` are all ASCII: the fast path of reading UTF-8.
inline bool eight_ascii_bytes(const unsigned char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return (word & 0x8080808080808080) == 0;
}

// The length (1 to 4) of the well-formed sequence that starts at `text[at]`, or 0 when
// none does; then `invalid`, unless null, receives the length of its maximal ill-formed
// part (at least 1), which a decoder replaces by one U+FFFD.
// REQUIRES: at < text.size().
std::size_t utf8_sequence_at(std::string_view text, std::size_t at, std::size_t* invalid = nullptr);

// A sequence being read byte by byte.
struct Utf8Sequence {
  char32_t code = 0;
  uint8_t needed = 0;  // continuation bytes still to come; 0 between sequences
  uint8_t length = 0;  // bytes read of an unfinished sequence
  uint8_t lower = 0x80;
  uint8_t upper = 0xBF;
  unsigned char bytes[3] = {};  // the bytes of an unfinished sequence
};

enum class Utf8Step {
  character,     // `code` is complete
  pending,       // the byte continues an unfinished sequence
  invalid_byte,  // the byte starts no sequence; it is consumed
  broken,        // the byte cannot continue the unfinished sequence, which is invalid; the
                 // byte is not consumed: the caller takes `bytes`, resets the sequence
                 // and steps the byte again
};

// Steps `byte` through `sequence`.
Utf8Step utf8_step(Utf8Sequence& sequence, unsigned char byte);

// The longest UTF-8 form of a code point.
inline constexpr int UTF8_MAX_LENGTH = 4;

// Writes the UTF-8 form of `code` to `out` and returns its length (1 to 4). A value
// that is no Unicode scalar value (a surrogate, above U+10FFFF) is written as U+FFFD.
// REQUIRES: `out` has room for UTF8_MAX_LENGTH bytes.
int encode_utf8(char32_t code, char* out);

}  // namespace varneth
