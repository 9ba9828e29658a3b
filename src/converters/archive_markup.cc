// SPDX-License-Identifier: MIT
#include "converters/archive_markup.h"

namespace varneth::convert {

// Feeds one part's markup to a parser, either whole from memory or chunk by chunk from its
// archive, and names the part in messages.
std::string part_name(const PartSource& part) {
  return part.archive == nullptr ? part.entry : part.archive->name() + ": " + part.entry;
}

bool parse_part(const PartSource& part, std::size_t max_bytes, MarkupKind kind,
                MarkupHandler& handler, std::string& error) {
  const std::string name = part_name(part);
  MarkupParser parser(kind, handler, name);
  if (part.archive == nullptr) {
    // Text of exactly `max_bytes` still passes. For an archive entry the limit is handed to
    // read_entry instead, since its text is not in memory beforehand.
    if (part.text.size() > max_bytes) {
      error = name + " is too large, document not converted";
      return false;
    }
    if (parser.push(part.text) && parser.finish()) return true;
    error = parser.error();
    return false;
  }
  const bool read = part.archive->read_entry(
      part.entry, max_bytes, [&parser](std::string_view chunk) { return parser.push(chunk); },
      error);
  if (!read) return false;
  if (parser.finish()) return true;
  error = parser.error();
  return false;
}

}  // namespace varneth::convert
