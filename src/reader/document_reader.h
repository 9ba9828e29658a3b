// The single way in which a Document is read: the reader is chosen by the file name
// extension, and PDF and Word documents are first converted to HTML.
#pragma once

#include <cstdint>

#include "common/diagnostics.h"
#include "common/records.h"

namespace varneth {

// The converter programs that read_document starts from the data directory.
inline constexpr const char* PDF_CONVERTER_PROGRAM = "vrncvpdf.exe";
inline constexpr const char* WORD_CONVERTER_PROGRAM = "vrncvwrd.exe";

// Reads the file named by the Document's `path` into its Sentence list. `data_dir`
// ends with a separator (or is empty) and holds the converter programs;
// `temp_html_path` is where a converter's HTML goes; `keep_temp` 1 keeps that file.
// Returns the result of the reader that ran (1 read, 0 not), or 0 when none ran.
// May remove enclosing double quotes from `path`. Records in `diagnostics`, unless
// null, why the document was not read (its kind, its converter, its file), or a limit
// that ended the reading.
int16_t read_document(Document& document, const char* data_dir, const char* temp_html_path,
                      int32_t keep_temp, Diagnostics* diagnostics = nullptr);

}  // namespace varneth
