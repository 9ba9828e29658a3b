// SPDX-License-Identifier: MIT
// Which files in a folder are documents: those whose name ends in an extension the
// summariser reads, in any case of ASCII letters.
#pragma once

#include <string_view>

namespace varneth::batch {

// 1 when `name` ends in .htm, .html, .xml, .txt, .pdf or .doc, ignoring ASCII case.
bool is_document_name(std::string_view name);

// Whether a document of this name goes through a converter: .pdf or .doc, in any case.
bool needs_converter(std::string_view name);

}  // namespace varneth::batch
