// SPDX-License-Identifier: MIT
// The HTML reader: one forward pass over a markup file that gathers its visible text
// into the Document's Sentences. Block tags, a tab entity, sentence punctuation and, in
// some variants, runs of links and pairs of line breaks mark possible sentence ends;
// entities are decoded, whitespace is folded, the title is kept, scripts and styles
// are skipped. The three variants differ only in which link and line-break rules apply.
#pragma once

#include <cstdint>

#include "common/diagnostics.h"
#include "common/file_access.h"
#include "common/records.h"
#include "encoding/encoding.h"

namespace varneth {

// Reads the HTML or XML file named by the Document's `path` into its Sentences and
// title, in the encoding `chosen` names (unless null) or its first bytes decide, which
// it records in the Document: from `file` when given, else from the file it opens at
// that path. `file` is the path opened with open_for_reading, or bytes that the path
// only names (a document held in memory). Returns 1 when read (to its end or to a
// limit), 0 when the path is empty or the file cannot be opened; with 0 the Document
// is unchanged. Records in `diagnostics`, unless null, why the file was not opened, a
// limit that ended the reading, or what it should know about the encoding
// (document_stream.h).
int16_t read_html(Document& document, const Encoding* chosen = nullptr,
                  Diagnostics* diagnostics = nullptr, FilePtr file = nullptr);

// The same for the HTML that the Word converter wrote to `path`, always in
// Windows-1252; line-break tags are ignored.
int16_t read_doc_html(Document& document, const char* path, Diagnostics* diagnostics = nullptr);

// The same for the HTML that the PDF converter wrote to `path`, always in
// Windows-1252; link and line-break tags are ignored.
int16_t read_pdf_html(Document& document, const char* path, Diagnostics* diagnostics = nullptr);

// The same for the UTF-8 page that a converter of the library's other kinds (.docx,
// .odt, .epub, Markdown, RTF) wrote to `path`: read by the rules of an HTML file, in
// the encoding the page declares, whatever the caller chose for the document.
int16_t read_page_html(Document& document, const char* path, Diagnostics* diagnostics = nullptr);

}  // namespace varneth
