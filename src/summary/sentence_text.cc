#include "summary/sentence_text.h"

#include "encoding/utf8.h"
#include "encoding/utf8_decoder.h"
#include "encoding/windows_1252.h"

namespace varneth {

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

std::string sentence_utf8(const Sentence& sentence) {
  if (!sentence.characters.empty()) return sentence.characters;
  std::string utf8;
  utf8.reserve(sentence.text.size());
  char encoded[UTF8_MAX_LENGTH];
  for (const char32_t character : sentence_characters(sentence)) {
    utf8.append(encoded, static_cast<std::size_t>(encode_utf8(character, encoded)));
  }
  return utf8;
}

}  // namespace varneth
