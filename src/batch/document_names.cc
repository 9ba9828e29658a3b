// SPDX-License-Identifier: MIT
#include "batch/document_names.h"

#include <array>

namespace varneth::batch {
namespace {

// The extensions the library reads; it refuses every other one.
constexpr std::array<std::string_view, 6> EXTENSIONS = {".htm", ".html", ".xml",
                                                        ".txt", ".pdf",  ".doc"};

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only `name` is folded to lower case, so `suffix` must be given in lower case or it never
// matches.
bool ends_with_nocase(std::string_view name, std::string_view suffix) {
  // Without this check the subtraction below would wrap around for a name shorter than the suffix.
  if (name.size() < suffix.size()) return false;
  const std::string_view end = name.substr(name.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    if (ascii_lower(end[i]) != suffix[i]) return false;
  }
  return true;
}

}  // namespace

bool is_document_name(std::string_view name) {
  for (const std::string_view extension : EXTENSIONS) {
    if (ends_with_nocase(name, extension)) return true;
  }
  return false;
}

bool needs_converter(std::string_view name) {
  // The whole end must match: "A.DOC" needs a converter, but "a.docx" does not, as its last four
  // characters are "docx".
  return ends_with_nocase(name, ".pdf") || ends_with_nocase(name, ".doc");
}

}  // namespace varneth::batch
