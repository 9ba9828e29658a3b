// SPDX-License-Identifier: MIT
#include "summary/sentence_text.h"

#include <algorithm>

#include "encoding/utf8.h"
#include "encoding/utf8_decoder.h"
#include "encoding/windows_1252.h"

namespace varneth {
namespace {

// The bytes of the first `count` characters of well-formed UTF-8: a character starts at
// each byte that does not continue one.
std::size_t prefix_bytes(const std::string& utf8, std::size_t count) {
  std::size_t bytes = 0;
  for (std::size_t started = 0; bytes < utf8.size(); ++bytes) {
    const bool starts = (static_cast<unsigned char>(utf8[bytes]) & 0xC0) != 0x80;
    if (starts && started++ == count) break;
  }
  return bytes;
}

}  // namespace

std::u32string sentence_characters(const Sentence& sentence) {
  std::u32string characters;
  if (sentence.characters.empty()) {
    characters.reserve(sentence.text.size());
    for (const char unit : sentence.text) {
      characters.push_back(cp1252_to_unicode(static_cast<unsigned char>(unit)));
    }
    return characters;
  }
  // Written from characters by the reader, so always well-formed.
  Utf8Decoder decoder;
  decode_utf8(decoder, reinterpret_cast<const unsigned char*>(sentence.characters.data()),
              sentence.characters.size(), characters);
  return characters;
}

std::string sentence_utf8(const Sentence& sentence, std::size_t count) {
  if (!sentence.characters.empty()) {
    return sentence.characters.substr(0, prefix_bytes(sentence.characters, count));
  }
  const std::u32string characters = sentence_characters(sentence);
  const std::size_t written = std::min(count, characters.size());
  std::string utf8;
  utf8.reserve(written);
  char encoded[UTF8_MAX_LENGTH];
  for (std::size_t i = 0; i < written; ++i) {
    utf8.append(encoded, static_cast<std::size_t>(encode_utf8(characters[i], encoded)));
  }
  return utf8;
}

}  // namespace varneth
