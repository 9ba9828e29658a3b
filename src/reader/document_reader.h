// The single way in which a Document is read: the reader is chosen by the file name
// extension, and PDF and Word documents are first converted to HTML.
#pragma once

#include <cstdint>

#include "common/diagnostics.h"
#include "common/file_access.h"
#include "common/records.h"
#include "encoding/encoding.h"
#include "reader/converter.h"

namespace varneth {

// The converter programs that read_document starts from the data directory.
inline constexpr const char* PDF_CONVERTER_PROGRAM = "vrncvpdf.exe";
inline constexpr const char* WORD_CONVERTER_PROGRAM = "vrncvwrd.exe";

// Reads the file named by the Document's `path` into its Sentence list. `data_dir`
// ends with a separator (or is empty) and holds the converter programs;
// `temp_html_path` is where a converter's HTML goes; `keep_temp` 1 keeps that file.
// An HTML, XML or text file is read in the encoding `chosen` names (unless null) or
// its first bytes decide; a converter's HTML always in Windows-1252. The Document's
// `encoding` tells which. Returns the result of the reader that ran (1 read, 0 not),
// or 0 when none ran. May remove enclosing double quotes from `path`. Records in
// `diagnostics`, unless null, why the document was not read (its kind, its converter,
// its file), a limit that ended the reading, or what its user should know about its
// encoding. `file`, unless null, is that path already opened with open_for_reading:
// an HTML or text document is then read from it, unless the quotes were removed (the
// path then names another file, which is opened); it is closed before a converter
// runs, which opens the path itself. `conversion` says how a converter is run.
int16_t read_document(Document& document, const char* data_dir, const char* temp_html_path,
                      int32_t keep_temp, const Encoding* chosen = nullptr,
                      Diagnostics* diagnostics = nullptr, FilePtr file = nullptr,
                      const ConversionSetup& conversion = {});

}  // namespace varneth
