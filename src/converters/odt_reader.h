// SPDX-License-Identifier: MIT
// The text of an OpenDocument text (.odt): the paragraphs and headings of content.xml
// in order (headings at their outline levels, or by a paragraph style that is or
// derives from a heading style), list items and table cells as blocks of their own,
// then the footnotes and endnotes. Comments (office:annotation), the deleted
// text kept with tracked changes and the note citations are left out.
#pragma once

#include <map>
#include <string>

#include "converters/archive_markup.h"
#include "converters/utf8_page.h"
#include "converters/zip_archive.h"

namespace varneth::convert {

// A paragraph style: the style it derives from, and its own outline level (1 to 10)
// or heading number by its name ("Heading 2"), 0 when it has none.
struct OdtStyle {
  std::string parent;
  int heading_level = 0;
};

using OdtStyles = std::map<std::string, OdtStyle>;

// Adds the paragraph styles of a styles part (styles.xml) to `styles`.
bool read_odt_styles(const PartSource& part, OdtStyles& styles, std::string& error);

// Adds the text of the content part to `page`, with the paragraph styles of `styles`
// and those of the part itself.
bool read_odt_content(const PartSource& part, OdtStyles styles, Utf8Page& page, std::string& error);

// Reads the whole document: its title from meta.xml, its styles from styles.xml, its
// text from content.xml. A
// document whose mimetype entry names another kind (a spreadsheet) is refused.
bool read_odt(const ZipArchive& archive, Utf8Page& page, std::string& error);

}  // namespace varneth::convert
