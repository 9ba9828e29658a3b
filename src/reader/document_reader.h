// SPDX-License-Identifier: MIT
// The single way in which a Document is read: the reader is chosen by the file name
// extension, and PDF and Word documents (and the library's other kinds) are first
// converted to HTML; compressed documents are first decompressed.
#pragma once

#include <cstdint>
#include <string>

#include "common/diagnostics.h"
#include "common/file_access.h"
#include "common/records.h"
#include "encoding/encoding.h"
#include "reader/converter.h"

namespace varneth {

// What the open file given to read_document holds.
enum class OpenFile {
  // The document's path, opened with open_for_reading.
  of_path,
  // Bytes that the path only names, such as a document held in memory.
  named_by_path,
};

// Which kinds of documents read_document reads: the program's six, or also those that
// only the library reads (.docx, .odt, .epub, .md, .markdown, .rtf) and every kind
// compressed as .gz, .bz2, .xz or .zst.
enum class ReadKinds { program, library };

// How read_document is to read a document, beyond where it is and where the converters
// are. The default reads the path as the program does.
struct ReadExtras {
  // The encoding of an HTML, XML or text document; null: its first bytes decide it.
  const Encoding* chosen = nullptr;
  // Unless null, receives the failure and the notes of the reading.
  Diagnostics* diagnostics = nullptr;
  // Unless null, the document already open for reading; `open_file` says what it holds.
  FilePtr file{};
  OpenFile open_file = OpenFile::of_path;
  // How a converter is run.
  ConversionSetup conversion{};
  // The path as the system names the file: no enclosing double quotes are removed and
  // an extension followed by a quote is none that is read.
  bool literal_path = false;
  ReadKinds kinds = ReadKinds::program;
};

// Reads the file named by the Document's `path` into its Sentence list. `programs`
// are the converter programs;
// `temp_html_path` is where a converter's HTML goes; `keep_temp` 1 keeps that file.
// An HTML, XML or text file is read in the encoding `extras.chosen` names (unless
// null) or its first bytes decide (so are the decompressed bytes of such a file); the
// PDF and Word converters' HTML always in Windows-1252, the other converters' in the
// UTF-8 they declare. The Document's `encoding` tells which. Returns the result of the reader that
// ran (1 read, 0 not), or 0 when none ran. May remove enclosing double quotes from `path`. Records
// in `extras.diagnostics`, unless null, why the document was not read (its kind, its converter, its
// file), a limit that ended the reading, or what its user should know about its encoding.
// `extras.file`, when given: the path opened, from which an HTML or text document is read, unless
// the quotes were removed (the path then names another file, which is opened); it is closed before
// a converter runs, which opens the path itself. Bytes that the path only names: the path gives the
// kind, the readers read the file, and a converter reads it as /proc/self/fd/N (a
// stream without a descriptor cannot be converted), and what it prints of that path
// is caught with the document's path in its place.
int16_t read_document(Document& document, const ConverterPrograms& programs,
                      const char* temp_html_path, int32_t keep_temp, ReadExtras extras = {});

// What the failure of a converter `program` that ended as `ending` (run_converter's
// words) ends with: " (install the package P)" when the converter cannot be started
// because it is not there and `package` P is not empty; else nothing.
std::string missing_converter_advice(const std::string& program, const std::string& ending,
                                     const char* package);

// Whether read_document, reading `kinds`, reads the document that `path` (taken
// literally) names through a converter program: a PDF or Word document, one of the
// library's kinds, or a compressed document.
bool needs_converter(const std::string& path, ReadKinds kinds = ReadKinds::program);

// Whether read_document, reading `kinds`, reads documents named as `path` is (taken
// literally): its extension is one of the table's, or for the library's kinds also
// NAME.gz (.bz2, .xz, .zst) where NAME's is, other than a compressed one.
bool is_document_name(const std::string& path, ReadKinds kinds = ReadKinds::program);

}  // namespace varneth
