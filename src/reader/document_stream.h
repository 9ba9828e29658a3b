// SPDX-License-Identifier: MIT
// Opening a document's file for a reader: the stream in the file's encoding, recorded
// in the Document, with what its user should know about that encoding.
#pragma once

#include <optional>

#include "common/diagnostics.h"
#include "common/file_access.h"
#include "common/records.h"
#include "encoding/encoding.h"
#include "reader/text_stream.h"

namespace varneth {

// What a reader reads, which tells how its encoding is decided.
enum class FileKind {
  markup,      // a document the HTML reader reads: a declaration may name its encoding
  text,        // a plain text document
  conversion,  // a converter's HTML: always Windows-1252
};

// The stream of the file at `path` (read from `file` when given: that path opened with
// open_for_reading), in the encoding `chosen` names (unless null) or
// the file's first bytes decide; a conversion is read as Windows-1252 whatever is
// chosen. Sets the Document's `encoding`, and records in `diagnostics` (unless null) a
// declared encoding that was ignored and an encoding that could not be decoded. None,
// with the reason recorded as the failure, when the file cannot be opened.
std::optional<TextStream> open_document(Document& document, const char* path, FilePtr file,
                                        FileKind kind, const Encoding* chosen,
                                        Diagnostics* diagnostics);

// Records in `diagnostics` (unless null) that the end-of-file mark ended the reading of
// `input` before the end of its file.
void note_end_mark(const Document& document, const TextStream& input, Diagnostics* diagnostics);

// Whether the Document was read as Windows-1252, byte for byte.
bool read_as_windows_1252(const Document& document);

}  // namespace varneth
