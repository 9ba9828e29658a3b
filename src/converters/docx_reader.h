// SPDX-License-Identifier: MIT
// The text of an Office Open XML document (.docx): the paragraphs of word/document.xml
// in order, headings by their paragraph styles or outline levels, list items by their
// numbering, table cells as blocks of their own, then the footnotes and endnotes.
// Comments (word/comments.xml) are not read; tracked deletions and text moved away
// are left out, tracked insertions kept; field instructions and the fallback copies of
// text boxes are skipped.
#pragma once

#include <map>
#include <string>

#include "converters/archive_markup.h"
#include "converters/utf8_page.h"
#include "converters/zip_archive.h"

namespace varneth::convert {

// What a paragraph style gives its paragraphs.
struct WordStyle {
  int heading_level = 0;  // 1 to 6, or 0 for none
  bool list_item = false;
};

// The paragraph styles by their ids, inheritance resolved.
using WordStyles = std::map<std::string, WordStyle>;

// Reads the styles part into `styles`.
bool read_word_styles(const PartSource& part, WordStyles& styles, std::string& error);

// Adds the paragraphs of the main document part, or with `notes` the notes of a
// footnotes or endnotes part, to `page`.
bool read_word_text(const PartSource& part, const WordStyles& styles, bool notes, Utf8Page& page,
                    std::string& error);

// Reads the whole document: its title from docProps/core.xml, its styles, text and notes.
bool read_docx(const ZipArchive& archive, Utf8Page& page, std::string& error);

}  // namespace varneth::convert
