/*
 * Converts a Sentence's bytes to UTF-8 one by one, and names the encoding from a default Encoding,
 * whatever the Document.
 */
#include "library/document_text.h"

#include "encoding/encoding.h"
#include "encoding/utf8.h"
#include "encoding/windows_1252.h"

namespace varneth {

// Every document is read as Windows-1252, one byte a character.
std::string sentence_text_utf8(const Sentence& sentence, std::size_t length) {
  std::string text;
  text.reserve(length);
  char bytes[UTF8_MAX_LENGTH];
  for (std::size_t i = 0; i < length && i < sentence.text.size(); ++i) {
    // Where char is signed, byte 0xE9 would be negative without the cast.
    const char32_t code = cp1252_to_unicode(static_cast<unsigned char>(sentence.text[i]));
    text.append(bytes, static_cast<std::size_t>(encode_utf8(code, bytes)));
  }
  return text;
}

std::string document_encoding(const Document&) { return Encoding{}.name; }

}  // namespace varneth
