// SPDX-License-Identifier: MIT
// Reading the DocBook XML that antiword writes for a Word document into headings and
// paragraphs. It reads that tool's output only; it is no general XML parser.
#pragma once

#include <string_view>

#include "converters/html_document.h"

namespace varneth::convert {

// The title (of <bookinfo>), the headings (the <title> of a chapter as level 1, of a
// sect1 as level 2, and so on) and the paragraphs (every other element with text, each
// line of a table cell) of UTF-8 DocBook `xml`, in Windows-1252, without the contents
// and indexes (doc_navigation.h) and without antiword's "[pic]". Footnotes follow the
// paragraph they belong to.
HtmlDocument read_docbook(std::string_view xml);

}  // namespace varneth::convert
