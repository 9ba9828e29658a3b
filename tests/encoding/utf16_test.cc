// SPDX-License-Identifier: MIT
// UTF-16 in both byte orders: pairs, unpaired surrogates, an odd final byte, and code
// units and pairs cut by chunk boundaries at every position.
#include <gtest/gtest.h>

#include <string>

#include "encoding/encoding_label.h"
#include "encoding/encoding_support.h"
#include "encoding/utf16_decoder.h"

namespace varneth {
namespace {

using namespace std::string_literals;

const Encoding UTF16LE = builtin_encoding(EncodingKind::utf_16le);
const Encoding UTF16BE = builtin_encoding(EncodingKind::utf_16be);

// The big-endian form of little-endian bytes (an odd last byte stays).
std::string swapped(std::string bytes) {
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
  return bytes;
}

TEST(Utf16, DecodesPairsAndReplacesWhatIsUnpaired) {
  struct Case {
    const char* what;
    std::string little_endian;
    std::u32string characters;
  };
  // clang-format off
  const Case cases[] = {
      {"text", "M\0\xFC\0h\0l\0e\0 \0\xAC\x20"s, U"Mühle €"},
      {"a pair", "\x3D\xD8\x00\xDE!\0"s, U"😀!"},
      {"the highest pair", "\xFF\xDB\xFF\xDF"s, U"\U0010FFFF"},
      {"a high surrogate before a letter", "\x3D\xD8" "a\0"s, U"\uFFFDa"},
      {"two high surrogates, then a low one", "\x3D\xD8\x3D\xD8\x00\xDE"s, U"\uFFFD😀"},
      {"a lone low surrogate", "a\0\x00\xDE" "b\0"s, U"a\uFFFDb"},
      {"a high surrogate at the end", "a\0\x3D\xD8"s, U"a\uFFFD"},
      {"an odd byte at the end", "a\0b"s, U"a\uFFFD"},
      {"a high surrogate and an odd byte", "\x3D\xD8\x00"s, U"\uFFFD"},
      {"a byte order mark inside the text", "\xFF\xFE" "a\0"s, U"\uFEFFa"},
      {"NUL", "\0\0"s, U"\0"s},
      {"nothing", "", U""},
  };
  // clang-format on
  for (const Case& c : cases) {
    for (const auto& [encoding, bytes] :
         {std::pair{UTF16LE, c.little_endian}, std::pair{UTF16BE, swapped(c.little_endian)}}) {
      test::expect_decodes_at_every_split(encoding, bytes, c.characters,
                                          encoding.name + ": " + c.what);
    }
  }
}

}  // namespace
}  // namespace varneth
