// SPDX-License-Identifier: MIT
// Telling the navigation of a book (tables of contents, lists of figures and tables,
// back-of-book indexes) apart from its text: they repeat the headings and point at
// pages, and their leaders and page numbers would make sentences of their own.
#pragma once

#include <string>
#include <vector>

#include "converters/pdf_layout.h"

namespace varneth::convert {

// For each word of `page`, whether it belongs to a contents or index line, or to the
// heading ("Contents", "Index" and the like) above them. The words are grouped into the
// rows that the page shows. A contents line ends in a page number after a dot leader,
// after a wide gap, or inside a link to the document itself; an index line is a term
// followed by page numbers separated by commas. A page needs three such lines before
// any of them goes (a dot leader alone is enough), so that a line of the body that
// merely ends in a number stays, and a heading reading "Contents" goes only above them.
// On a page that the document's outline names as its contents or index, one such line
// is enough.
std::vector<bool> navigation_words(const PageWords& page);

// Whether `text` (Windows-1252) is the heading of a contents page, a list of figures or
// tables, or an index ("Contents", "Inhaltsverzeichnis", "Index"), with or without a
// number before or after it.
bool is_navigation_heading(const std::string& text);

}  // namespace varneth::convert
