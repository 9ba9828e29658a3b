// SPDX-License-Identifier: MIT
// Fuzz target: detection and decoding of the fuzzer's bytes in every kind of encoding.
// The oracle is that the bytes cut into chunks of fuzzer-chosen sizes give exactly
// what they give whole, for the decoders and for the detector; every character decoded
// is a Unicode scalar value with a unit; what the UTF-8 decoder yields encodes and
// decodes back to itself, and is what glibc's decoder yields for text it finds
// well-formed; and the character references and labels in the bytes resolve without
// fault.
//
// Header: byte 0 picks the encoding from ENCODINGS; byte 1 seeds the chunk sizes;
// byte 2: bit 0 a markup file, bit 1 the encoding is chosen as with -c, bit 2 decode
// in the encoding that detection decides rather than in the picked one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "encoding/character_unit.h"
#include "encoding/declaration.h"
#include "encoding/decoder.h"
#include "encoding/encoding_detector.h"
#include "encoding/encoding_label.h"
#include "encoding/html_references.h"
#include "encoding/unicode.h"
#include "encoding/utf8.h"
#include "fuzz_support.h"

namespace varneth::fuzz {
namespace {

constexpr const char* ENCODINGS[] = {
    "windows-1252", "utf-8",       "utf-16le",     "utf-16be",   "x-user-defined", "shift_jis",
    "euc-jp",       "iso-2022-jp", "gbk",          "gb18030",    "big5",           "euc-kr",
    "iso-2022-kr",  "koi8-u",      "windows-1250", "iso-8859-7", "utf-7",          "utf-32",
};
constexpr std::size_t HEADER = 3;

// Chunk sizes from a small generator: mostly short, now and then long.
struct Chunks {
  uint32_t state;
  std::size_t next() {
    state = state * 1103515245 + 12345;
    const uint32_t bits = state >> 16;
    return 1 + (bits % 8 == 0 ? bits % 70000 : bits % 17);
  }
};

std::u32string decode_bytes(const Encoding& encoding, std::string_view bytes, Chunks* chunks) {
  Decoder decoder;
  check(start_decoding(decoder, encoding), "a resolved encoding cannot be decoded");
  std::u32string out;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t size =
        chunks == nullptr ? bytes.size() : std::min(chunks->next(), bytes.size() - at);
    decode(decoder, data + at, size, out);
    at += size;
  }
  finish_decoding(decoder, out);
  return out;
}

EncodingDecision detect_bytes(std::string_view bytes, const std::optional<Encoding>& chosen,
                              bool markup, Chunks* chunks) {
  EncodingDetector detector;
  start_detection(detector, chosen, markup);
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t size =
        chunks == nullptr ? bytes.size() : std::min(chunks->next(), bytes.size() - at);
    if (detect_encoding(detector, data + at, size)) break;
    at += size;
  }
  return finish_detection(detector);
}

std::string utf8_of(std::u32string_view text) {
  std::string out;
  char bytes[UTF8_MAX_LENGTH];
  for (const char32_t code : text) out.append(bytes, encode_utf8(code, bytes));
  return out;
}

void check_characters(std::u32string_view text) {
  for (const char32_t code : text) {
    check(is_scalar_value(code), "a decoder yielded no scalar value");
    check((unit_of(code) == 0) == (code == 0), "a character other than NUL has the unit 0");
  }
}

// Every "&name;" in the bytes, looked up as the readers will look it up.
void check_references(std::string_view bytes) {
  for (std::size_t amp = bytes.find('&'); amp != std::string_view::npos;
       amp = bytes.find('&', amp + 1)) {
    const std::size_t end = bytes.find(';', amp);
    if (end == std::string_view::npos) return;
    const std::string_view name = bytes.substr(amp + 1, end - amp - 1);
    if (const NamedReference* reference = find_named_reference(name)) {
      check(name == reference->name, "a named reference of another name was found");
    }
    if (const std::optional<char32_t> code = numeric_reference(name)) {
      check(is_scalar_value(*code) && *code != 0, "a numeric reference is no character");
      char text[NUMERIC_REFERENCE_MAX_LENGTH];
      const int length = write_numeric_reference(*code, text);
      const std::optional<char32_t> again =
          numeric_reference(std::string_view(text + 1, length - 2));
      check(again == code, "a written numeric reference reads back as another character");
    }
  }
}

void check_label(std::string_view bytes) {
  const std::string_view label = bytes.substr(0, std::min<std::size_t>(bytes.find('\n'), 48));
  if (const std::optional<Encoding> encoding = find_encoding(label)) {
    Decoder decoder;
    check(start_decoding(decoder, *encoding), "a resolved label cannot be decoded");
  }
}

}  // namespace
}  // namespace varneth::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace varneth;
  using namespace varneth::fuzz;
  if (size < HEADER) return 0;
  const std::string_view body(reinterpret_cast<const char*>(data) + HEADER, size - HEADER);
  const std::optional<Encoding> picked = find_encoding(ENCODINGS[data[0] % std::size(ENCODINGS)]);
  check(picked.has_value(), "an encoding of the list is unknown");
  const bool markup = data[2] & 1;
  const std::optional<Encoding> chosen = data[2] & 2 ? picked : std::nullopt;

  const EncodingDecision whole = detect_bytes(body, chosen, markup, nullptr);
  Chunks chunks{data[1]};
  const EncodingDecision cut = detect_bytes(body, chosen, markup, &chunks);
  check(whole.encoding.name == cut.encoding.name && whole.mark_size == cut.mark_size &&
            whole.rule == cut.rule,
        "detection depends on how the bytes are cut");
  check(whole.mark_size <= body.size(), "the byte order mark is longer than the file");

  const Encoding& encoding = data[2] & 4 ? whole.encoding : *picked;
  const std::string_view text = data[2] & 4 ? body.substr(whole.mark_size) : body;
  const std::u32string decoded = decode_bytes(encoding, text, nullptr);
  check(decoded == decode_bytes(encoding, text, &chunks),
        "decoding depends on how the bytes are cut");
  check_characters(decoded);
  if (encoding.kind == EncodingKind::utf_8) {
    check(decoded.size() <= text.size(), "UTF-8 yielded more characters than bytes");
    check(decode_bytes(encoding, utf8_of(decoded), nullptr) == decoded,
          "the UTF-8 form of decoded text decodes to other text");
    // Where glibc's decoder finds the text well-formed, both must read it alike.
    const std::u32string by_iconv =
        decode_bytes(Encoding{EncodingKind::iconv, "UTF-8", "UTF-8"}, text, nullptr);
    check(by_iconv == decoded || by_iconv.find(REPLACEMENT_CHARACTER) != std::u32string::npos,
          "UTF-8 that iconv reads is read otherwise");
  }
  check_references(body);
  check_label(body);
  declared_label(body.substr(0, DECLARATION_WINDOW), body.size() <= DECLARATION_WINDOW);
  return 0;
}
