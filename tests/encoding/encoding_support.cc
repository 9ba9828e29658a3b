// SPDX-License-Identifier: MIT
#include "encoding/encoding_support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "encoding/decoder.h"
#include "encoding/encoding_label.h"
#include "encoding/utf8.h"

namespace varneth::test {
namespace {

// Helpers that drive the decoder and the detector from whole strings, cutting the input where a
// test asks. Decoding runs start_decoding, decode for each chunk and finish_decoding with one
// Decoder, whose state carries a sequence across a cut. Detection follows the same pattern but
// stops feeding at the first true.
const unsigned char* bytes_of(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// A split at 0 or at the end makes one of the two chunks empty, so decode must cope with a size of
// 0.
std::u32string decode_split(const Encoding& encoding, std::string_view bytes, std::size_t split) {
  Decoder decoder;
  EXPECT_TRUE(start_decoding(decoder, encoding)) << encoding.name;
  std::u32string out;
  decode(decoder, bytes_of(bytes), split, out);
  decode(decoder, bytes_of(bytes) + split, bytes.size() - split, out);
  // Brings out what the decoder still holds, such as a lead byte whose sequence never came to its
  // end.
  finish_decoding(decoder, out);
  return out;
}

}  // namespace

Encoding encoding_named(std::string_view label) {
  std::optional<Encoding> encoding = find_encoding(label);
  EXPECT_TRUE(encoding.has_value()) << label;
  // Falls back to a default Encoding so that the test goes on after the failure is recorded.
  return encoding.value_or(Encoding{});
}

std::u32string decode_in_chunks(const Encoding& encoding, std::string_view bytes,
                                std::size_t chunk) {
  Decoder decoder;
  EXPECT_TRUE(start_decoding(decoder, encoding)) << encoding.name;
  // The step must not be 0, or the loop would never advance.
  if (chunk == 0) chunk = std::max<std::size_t>(bytes.size(), 1);
  std::u32string out;
  for (std::size_t at = 0; at < bytes.size(); at += chunk) {
    const std::size_t size = std::min(chunk, bytes.size() - at);
    decode(decoder, bytes_of(bytes) + at, size, out);
  }
  finish_decoding(decoder, out);
  return out;
}

// Decodes the input once per position, so the cost grows with the square of its length; meant for
// short inputs.
void expect_decodes_at_every_split(const Encoding& encoding, std::string_view bytes,
                                   std::u32string_view characters, std::string_view what) {
  EXPECT_EQ(decode_in_chunks(encoding, bytes), characters) << what << ", whole";
  for (std::size_t split = 0; split <= bytes.size(); ++split) {
    EXPECT_EQ(decode_split(encoding, bytes, split), characters) << what << ", split at " << split;
  }
  EXPECT_EQ(decode_in_chunks(encoding, bytes, 1), characters) << what << ", byte by byte";
}

std::string utf8_of(std::u32string_view text) {
  std::string out;
  char bytes[UTF8_MAX_LENGTH];
  // The buffer is reused for each character; only the returned length counts.
  for (const char32_t code : text) out.append(bytes, encode_utf8(code, bytes));
  return out;
}

EncodingDecision detect(std::string_view bytes, bool markup, std::optional<Encoding> chosen,
                        std::size_t chunk) {
  EncodingDetector detector;
  start_detection(detector, std::move(chosen), markup);
  if (chunk == 0) chunk = std::max<std::size_t>(bytes.size(), 1);
  for (std::size_t at = 0; at < bytes.size(); at += chunk) {
    const std::size_t size = std::min(chunk, bytes.size() - at);
    if (detect_encoding(detector, bytes_of(bytes) + at, size)) break;
  }
  return finish_detection(detector);
}

}  // namespace varneth::test
