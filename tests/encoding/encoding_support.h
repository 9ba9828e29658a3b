// SPDX-License-Identifier: MIT
// Decoding and detection driven the way a reader drives them, for the tests: bytes fed
// in chunks of a given size.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "encoding/encoding.h"
#include "encoding/encoding_detector.h"

namespace varneth::test {

// The encoding `label` names; fails the test when it names none.
Encoding encoding_named(std::string_view label);

// The characters of `bytes` in `encoding`, fed in chunks of `chunk` bytes (the last
// one shorter); 0 feeds them whole.
std::u32string decode_in_chunks(const Encoding& encoding, std::string_view bytes,
                                std::size_t chunk = 0);

// Expects `bytes` in `encoding` to decode to `characters` fed whole, as two chunks split
// at every position, and a byte at a time; `what` names the case in a failure.
void expect_decodes_at_every_split(const Encoding& encoding, std::string_view bytes,
                                   std::u32string_view characters, std::string_view what);

// The UTF-8 form of `text`.
std::string utf8_of(std::u32string_view text);

// The decision for a file of `bytes`, fed in chunks of `chunk` bytes (0: whole).
EncodingDecision detect(std::string_view bytes, bool markup,
                        std::optional<Encoding> chosen = std::nullopt, std::size_t chunk = 0);

}  // namespace varneth::test
