// SPDX-License-Identifier: MIT
// The text of an OpenDocument text (.odt): the paragraphs and headings of content.xml
// in order (headings at their outline levels), list items and table cells as blocks of
// their own, then the footnotes and endnotes. Comments (office:annotation), the deleted
// text kept with tracked changes and the note citations are left out.
#pragma once

#include <string>

#include "converters/archive_markup.h"
#include "converters/utf8_page.h"
#include "converters/zip_archive.h"

namespace varneth::convert {

// Adds the text of the content part to `page`.
bool read_odt_content(const PartSource& part, Utf8Page& page, std::string& error);

// Reads the whole document: its title from meta.xml, its text from content.xml. A
// document whose mimetype entry names another kind (a spreadsheet) is refused.
bool read_odt(const ZipArchive& archive, Utf8Page& page, std::string& error);

}  // namespace varneth::convert
