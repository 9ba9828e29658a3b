// SPDX-License-Identifier: MIT
// The navigation of a Word document: its table of contents, lists of figures and
// tables, and alphabetical index. antiword gives their entries as plain paragraphs
// ("The collection 1", "customs, 1, 2"); they are no text to summarise, and each
// entry would end a sentence of its own.
#pragma once

#include <vector>

#include "converters/html_document.h"

namespace varneth::convert {

// Where antiword placed a block of the document.
enum class DocPlace { body, list_item, table_cell, footnote };

struct DocBlock {
  HtmlBlock block;
  DocPlace place;
  bool follows_list_or_table;  // the first block after the end of a list or a table
};

// The blocks without the navigation: a contents or index title ("Contents",
// "Inhaltsverzeichnis", "Index", ...) together with the run of entries under it (a
// title and a page number; a term and its page numbers), a run of contents entries
// that name the document's own headings, and a long alphabetical run of index entries.
// A single paragraph that ends in a number stays, and so does a title with no entries
// under it. A paragraph that the contents name as a heading, which antiword gives as a
// paragraph because it follows a list or a table, becomes a heading at the level of the
// heading before it.
std::vector<HtmlBlock> leave_out_navigation(const std::vector<DocBlock>& blocks);

}  // namespace varneth::convert
