// SPDX-License-Identifier: MIT
// Resolving an encoding label, from the command line or from a document's declaration:
// first as the WHATWG Encoding Standard does (leading and trailing ASCII whitespace
// removed, ASCII case ignored, its table of labels), then as a name the system's iconv
// knows.
#pragma once

#include <optional>
#include <string_view>

#include "encoding/encoding.h"

namespace varneth {

// The encoding `label` names: the encoding of a label of the standard's table, when
// this system can decode it (its iconv knows the encodings it does not decode itself);
// else, for a label made of ASCII letters, digits and "-_.:+" only, the encoding iconv
// knows by that name; else none. "latin1" and "ascii" name windows-1252, "utf8" UTF-8,
// "utf-16" UTF-16LE.
std::optional<Encoding> find_encoding(std::string_view label);

// The encoding of a kind this system decodes itself (any but EncodingKind::iconv), named
// as the standard names it: EncodingKind::utf_8 is "UTF-8".
Encoding builtin_encoding(EncodingKind kind);

}  // namespace varneth
