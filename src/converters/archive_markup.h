// SPDX-License-Identifier: MIT
// The markup of one part of a document: an entry of its archive, parsed as it is
// inflated, or the same text in memory (as the fuzz targets give it).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "converters/markup_parser.h"
#include "converters/zip_archive.h"

namespace varneth::convert {

// More than any part of a document holds; a larger part is refused.
inline constexpr std::size_t MAX_PART_BYTES = std::size_t{64} << 20;

struct PartSource {
  const ZipArchive* archive;  // null: the part is `text`
  std::string entry;          // the entry's name, also the part's name in messages
  std::string_view text;
};

// The part's name in messages: "ARCHIVE: ENTRY", or the entry's name for text.
std::string part_name(const PartSource& part);

// Parses the part, of at most `max_bytes`, with `handler`; false with a one-line
// `error` when it cannot be read or parsed.
bool parse_part(const PartSource& part, std::size_t max_bytes, MarkupKind kind,
                MarkupHandler& handler, std::string& error);

}  // namespace varneth::convert
