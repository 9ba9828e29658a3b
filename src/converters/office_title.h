// SPDX-License-Identifier: MIT
// The title in a document's properties: the first dc:title of a .docx's
// docProps/core.xml, an .odt's meta.xml or an .epub's package document.
#pragma once

#include <string>

#include "converters/archive_markup.h"

namespace varneth::convert {

// Sets `title` to the part's first dc:title, white space collapsed (empty: none).
bool read_office_title(const PartSource& part, std::string& title, std::string& error);

}  // namespace varneth::convert
