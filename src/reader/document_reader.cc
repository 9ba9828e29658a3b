// SPDX-License-Identifier: MIT
#include "reader/document_reader.h"

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/ascii.h"
#include "common/compare.h"
#include "common/file_access.h"
#include "reader/converter.h"
#include "reader/html_reader.h"
#include "reader/text_reader.h"

#ifndef VARNETH_CONVERTER_PACKAGE
#error "VARNETH_CONVERTER_PACKAGE must name the converters' package, or be empty"
#endif

namespace varneth {
namespace {

// The package of a distribution that provides the converters, when the program was
// built as one of its packages; else empty.
constexpr const char* CONVERTER_PACKAGE = VARNETH_CONVERTER_PACKAGE;

enum class DocumentKind { none, html, text, pdf, word, docx, odt, epub, markdown, rtf };

struct ExtensionRow {
  const char* extension;  // compared ignoring ASCII case
  DocumentKind kind;
};

// In this order; each form is also accepted with a double quote after it.
constexpr ExtensionRow EXTENSIONS[] = {
    {".HTM", DocumentKind::html},    {".HTM\"", DocumentKind::html}, {".HTML", DocumentKind::html},
    {".HTML\"", DocumentKind::html}, {".XML", DocumentKind::html},   {".XML\"", DocumentKind::html},
    {".TXT", DocumentKind::text},    {".TXT\"", DocumentKind::text}, {".PDF", DocumentKind::pdf},
    {".PDF\"", DocumentKind::pdf},   {".DOC", DocumentKind::word},   {".DOC\"", DocumentKind::word},
};

// The kinds that only the library reads, each through a converter that writes UTF-8.
// Markdown (.md, .markdown) has its converter row below but no extension yet: varneth's
// tests still take .md files as their example of files that are not documents.
constexpr ExtensionRow LIBRARY_EXTENSIONS[] = {
    {".DOCX", DocumentKind::docx},
    {".ODT", DocumentKind::odt},
    {".EPUB", DocumentKind::epub},
    {".RTF", DocumentKind::rtf},
};

// The compressions the library reads: NAME.gz is read as the kind of NAME.
constexpr const char* COMPRESSIONS[] = {".gz", ".bz2", ".xz", ".zst"};

// The kind a name says, and whether its bytes are compressed ones of that kind.
struct NamedKind {
  DocumentKind kind = DocumentKind::none;
  bool compressed = false;
};

struct ConverterRow {
  DocumentKind kind;
  const char* name;  // for the diagnostics
  std::string ConverterPrograms::*program;
};

constexpr ConverterRow CONVERTERS[] = {
    {DocumentKind::pdf, "PDF converter", &ConverterPrograms::pdf},
    {DocumentKind::word, "Word converter", &ConverterPrograms::word},
    {DocumentKind::docx, "DOCX converter", &ConverterPrograms::docx},
    {DocumentKind::odt, "ODT converter", &ConverterPrograms::odt},
    {DocumentKind::epub, "EPUB converter", &ConverterPrograms::epub},
    {DocumentKind::markdown, "Markdown converter", &ConverterPrograms::markdown},
    {DocumentKind::rtf, "RTF converter", &ConverterPrograms::rtf},
};

// The decompressor is named so in the diagnostics.
constexpr const char* DECOMPRESSOR_NAME = "decompressor";

// The decompressed bytes go into the private folder under the output's name with this
// after it, beside the HTML of a conversion that follows.
constexpr const char* DECOMPRESSED_SUFFIX = ".in";

const ConverterRow& converter_row(DocumentKind kind) {
  for (const ConverterRow& row : CONVERTERS) {
    if (row.kind == kind) return row;
  }
  return CONVERTERS[0];
}

bool is_converted(DocumentKind kind) {
  return kind != DocumentKind::none && kind != DocumentKind::html && kind != DocumentKind::text;
}

// The converter is started with its program path and two paths of at most 1023
// bytes, the document's and its output's, the two counting the double quotes that
// enclose them on a Windows command line. A path that would be longer is refused
// rather than cut, since a cut path names another file.
constexpr std::size_t MAX_CONVERTER_PATH = 1023;

// A path in double quotes loses its first byte and its last one, whatever that is.
// Returns whether it did.
bool remove_quotes(std::string& path) {
  if (path.empty() || path[0] != '"') return false;
  path.erase(0, 1);
  // A lone quote leaves no last byte to remove.
  if (!path.empty()) path.pop_back();
  return true;
}

// The extension: the text from the last '.' of the path on; empty without a '.'.
std::string extension_of(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  return dot == std::string::npos ? "" : path.substr(dot);
}

// The kind of `extension` in the table `rows`; a path taken literally has no quoted
// forms.
template <std::size_t N>
DocumentKind kind_in(const ExtensionRow (&rows)[N], const std::string& extension, bool literal) {
  for (const ExtensionRow& row : rows) {
    if (literal && std::strchr(row.extension, '"') != nullptr) continue;
    if (compare_nocase(extension.c_str(), row.extension) == 0) return row.kind;
  }
  return DocumentKind::none;
}

DocumentKind plain_kind(const std::string& path, bool literal, ReadKinds kinds) {
  const std::string extension = extension_of(path);
  if (extension.empty()) return DocumentKind::none;
  const DocumentKind kind = kind_in(EXTENSIONS, extension, literal);
  if (kind != DocumentKind::none || kinds == ReadKinds::program) return kind;
  return kind_in(LIBRARY_EXTENSIONS, extension, true);
}

// The compression that ends `path`, when the library's kinds are read; else null.
const char* compression_of(const std::string& path, ReadKinds kinds) {
  if (kinds == ReadKinds::program) return nullptr;
  const std::string extension = extension_of(path);
  for (const char* compression : COMPRESSIONS) {
    if (compare_nocase(extension.c_str(), compression) == 0) return compression;
  }
  return nullptr;
}

// The kind named by the path: NAME.gz (and the other compressions) is of the kind of
// NAME, which is none when NAME is itself compressed or its extension is not read
// (changelog.Debian.gz, x.tar.gz).
NamedKind find_kind(const std::string& path, bool literal, ReadKinds kinds) {
  const char* compression = compression_of(path, kinds);
  if (compression == nullptr) return {plain_kind(path, literal, kinds), false};
  const std::string name = path.substr(0, path.size() - std::strlen(compression));
  const DocumentKind kind = plain_kind(name, true, kinds);
  return {kind, kind != DocumentKind::none};
}

// ".htm, .html, ... and .doc": the extensions of the table, without their quoted forms.
template <std::size_t N>
std::vector<std::string> extension_names(const ExtensionRow (&rows)[N]) {
  std::vector<std::string> names;
  for (const ExtensionRow& row : rows) {
    if (std::strchr(row.extension, '"') != nullptr) continue;
    std::string name;
    for (const char* c = row.extension; *c != '\0'; ++c) name += ascii_lower(*c);
    names.push_back(name);
  }
  return names;
}

// "the program reads .htm, .html, ... and .doc", or the library's longer list.
std::string extensions_read(ReadKinds kinds) {
  std::vector<std::string> names = extension_names(EXTENSIONS);
  if (kinds == ReadKinds::library) {
    for (std::string& name : extension_names(LIBRARY_EXTENSIONS)) names.push_back(std::move(name));
  }
  std::string list = names[0];
  for (std::size_t i = 1; i < names.size(); ++i) {
    list += (i + 1 == names.size() ? " and " : ", ") + names[i];
  }
  if (kinds == ReadKinds::program) return "the program reads " + list;
  return "the library reads " + list + ", each also compressed (.gz, .bz2, .xz, .zst)";
}

// The extension that a document not read is said to end in: for a compressed name the
// extension before the compression too (".Debian.gz", ".tar.gz").
std::string unread_extension(const std::string& path, ReadKinds kinds) {
  const char* compression = compression_of(path, kinds);
  if (compression == nullptr) return extension_of(path);
  const std::string name = path.substr(0, path.size() - std::strlen(compression));
  const std::string before = extension_of(name);
  const bool in_folder =
      before.find('/') != std::string::npos || before.find(PATH_SEPARATOR) != std::string::npos;
  return (in_folder ? "" : before) + extension_of(path);
}

void record_unread_kind(const std::string& path, ReadKinds kinds, Diagnostics* diagnostics) {
  const std::string extension = unread_extension(path, kinds);
  // A '.' in a folder's name, not the file's ('/' is a separator on Windows too).
  const bool in_folder = extension.find('/') != std::string::npos ||
                         extension.find(PATH_SEPARATOR) != std::string::npos;
  const std::string what = extension.empty() || in_folder
                               ? "a document without a file name extension"
                               : "a document ending in " + extension;
  record_failure(diagnostics, FailureKind::not_read,
                 path + ": " + what + " is not read; " + extensions_read(kinds));
}

bool fits_converter(std::size_t length) { return length <= MAX_CONVERTER_PATH; }

// The path a converter reads the document from: its own, or, for a document open in
// `file`, that file's descriptor, which the converter inherits; none when the open
// stream has no descriptor to hand on, or the platform hands none, which is recorded.
std::optional<std::string> converter_input(const Document& document, const FilePtr& file,
                                           Diagnostics* diagnostics) {
  if (file == nullptr) return document.path;
  const int fd = fileno(file.get());
  std::string input = fd < 0 ? "" : descriptor_path(fd);
  if (input.empty()) {
    record_failure(diagnostics, FailureKind::converter,
                   document.path + ": its bytes cannot be handed to its converter");
    return std::nullopt;
  }
  return input;
}

// Each mention of `input` in `text` from `from` on, that text not followed by another
// digit, becomes the document's `path`: what a converter says of the descriptor it
// was handed, it says of the document.
void name_document(std::string& text, std::size_t from, const std::string& input,
                   const std::string& path) {
  for (std::size_t at = text.find(input, from); at != std::string::npos;
       at = text.find(input, at)) {
    const std::size_t end = at + input.size();
    if (end < text.size() && is_ascii_digit(text[end])) {
      at = end;
      continue;
    }
    text.replace(at, input.size(), path);
    at += path.size();
  }
}

// What a conversion needs beside the kind and the input.
struct Conversion {
  Document& document;
  const ConverterPrograms& programs;
  const char* temp_html_path;
  int32_t keep_temp;
  const ReadExtras& extras;
};

// Whether a conversion can start: there is a temporary path, and every path fits,
// the output's with `suffix` after it. Records why not.
bool can_convert(const Conversion& conversion, const std::string& input, const std::string& program,
                 std::size_t suffix) {
  const Document& document = conversion.document;
  Diagnostics* diagnostics = conversion.extras.diagnostics;
  if (conversion.temp_html_path[0] == '\0') {
    record_failure(diagnostics, FailureKind::converter,
                   document.path + ": no temporary folder for its conversion");
    return false;
  }
  if (fits_converter(program.size()) && fits_converter(input.size() + 2) &&
      fits_converter(std::strlen(conversion.temp_html_path) + suffix + 2)) {
    return true;
  }
  record_failure(diagnostics, FailureKind::converter,
                 document.path + ": a path of its conversion is longer than " +
                     std::to_string(MAX_CONVERTER_PATH) + " bytes");
  return false;
}

// Runs `program` (called `name` in the diagnostics) on `input` into `output`. When it
// wrote nothing or was cancelled, records how its run ended: false.
bool run_into(const Conversion& conversion, const char* name, const std::string& input,
              const std::string& program, const std::string& output, ConversionControl& control) {
  const Document& document = conversion.document;
  std::string* caught = conversion.extras.conversion.caught;
  const std::size_t caught_before = caught != nullptr ? caught->size() : 0;
  std::string ending =
      run_converter(program.c_str(), input.c_str(), output.c_str(), control, caught);
  if (caught != nullptr && input != document.path) {
    name_document(*caught, caught_before, input, document.path);
  }
  // A cancelled conversion is not read, whatever it left behind.
  if (control.cancelled()) ending = CONVERSION_CANCELLED;
  if (ending != CONVERSION_CANCELLED && path_exists(output.c_str())) return true;
  const FailureKind failure =
      ending == CONVERSION_CANCELLED ? FailureKind::cancelled : FailureKind::converter;
  record_failure(conversion.extras.diagnostics, failure,
                 document.path + ": the " + name + " " + program + " " +
                     (ending.empty() ? "wrote nothing" : ending) +
                     missing_converter_advice(program, ending, CONVERTER_PACKAGE));
  return false;
}

// The folder that holds `path`: what stands before its last separator ("/" for one at
// the root, "" without one).
std::string parent_folder(const std::string& path) {
  const std::size_t end = path.find_last_of(PATH_SEPARATOR == '\\' ? "\\/" : "/");
  if (end == std::string::npos) return "";
  return path.substr(0, end == 0 ? 1 : end);
}

// Runs the converter for `kind` on `input` into `output` and reads the HTML it wrote:
// the PDF and Word converters' in Windows-1252, the others' in the UTF-8 they declare.
int16_t run_and_read(const Conversion& conversion, DocumentKind kind, const std::string& input,
                     const std::string& output, ConversionControl& control) {
  const ConverterRow& row = converter_row(kind);
  if (!run_into(conversion, row.name, input, conversion.programs.*row.program, output, control)) {
    return 0;
  }
  Document& document = conversion.document;
  Diagnostics* diagnostics = conversion.extras.diagnostics;
  switch (kind) {
    case DocumentKind::pdf:
      return read_pdf_html(document, output.c_str(), diagnostics);
    case DocumentKind::word:
      return read_doc_html(document, output.c_str(), diagnostics);
    default:
      return read_page_html(document, output.c_str(), diagnostics);
  }
}

// Reads the decompressed bytes at `path` as a document of `kind`: HTML and text in the
// encoding chosen or their first bytes decide, the other kinds through their converter
// into `output`.
int16_t read_decompressed(const Conversion& conversion, DocumentKind kind, const std::string& path,
                          const std::string& output, ConversionControl& control) {
  if (is_converted(kind)) return run_and_read(conversion, kind, path, output, control);
  std::string reason;
  FilePtr file = open_for_reading(path.c_str(), &reason);
  if (file == nullptr) {
    record_failure(conversion.extras.diagnostics, FailureKind::converter,
                   conversion.document.path + ": cannot open its decompressed bytes: " + reason);
    return 0;
  }
  const ReadExtras& extras = conversion.extras;
  return kind == DocumentKind::html
             ? read_html(conversion.document, extras.chosen, extras.diagnostics, std::move(file))
             : read_text(conversion.document, extras.chosen, extras.diagnostics, std::move(file));
}

// Runs the converter for `named` on `input` in a private directory and reads its HTML;
// a compressed document is first decompressed there by the decompressor. Without a
// temporary path, or when a path is too long or the private directory cannot be made,
// nothing runs: 0.
int16_t convert_and_read(const Conversion& conversion, NamedKind named, const std::string& input) {
  const std::string& program = named.compressed
                                   ? conversion.programs.decompressor
                                   : conversion.programs.*converter_row(named.kind).program;
  const std::size_t suffix = named.compressed ? std::strlen(DECOMPRESSED_SUFFIX) : 0;
  if (!can_convert(conversion, input, program, suffix)) return 0;
  // Without the caller's control the conversion has one that no one else can reach.
  ConversionControl own_control;
  ConversionControl* given = conversion.extras.conversion.control;
  ConversionControl& control = given != nullptr ? *given : own_control;
  const ConversionDir dir(conversion.temp_html_path, conversion.keep_temp == 1, control);
  if (!dir.created()) {
    const std::string folder = parent_folder(conversion.temp_html_path);
    record_failure(conversion.extras.diagnostics, FailureKind::converter,
                   conversion.document.path + ": cannot make a private folder for its " +
                       "conversion in " + folder + ": " + dir.failure());
    return 0;
  }
  if (!named.compressed)
    return run_and_read(conversion, named.kind, input, dir.output_path(), control);
  const std::string decompressed = dir.output_path() + DECOMPRESSED_SUFFIX;
  if (!run_into(conversion, DECOMPRESSOR_NAME, input, program, decompressed, control)) return 0;
  return read_decompressed(conversion, named.kind, decompressed, dir.output_path(), control);
}

}  // namespace

int16_t read_document(Document& document, const ConverterPrograms& programs,
                      const char* temp_html_path, int32_t keep_temp, ReadExtras extras) {
  FilePtr& file = extras.file;
  Diagnostics* diagnostics = extras.diagnostics;
  if (!extras.literal_path && remove_quotes(document.path) &&
      extras.open_file == OpenFile::of_path) {
    file.reset();
  }
  // Every conversion writes into a private directory of its own, so there is no shared
  // temporary file to clear before reading.
  const NamedKind named = find_kind(document.path, extras.literal_path, extras.kinds);
  if (named.kind == DocumentKind::none) {
    record_unread_kind(document.path, extras.kinds, diagnostics);
    return 0;
  }
  if (!named.compressed && named.kind == DocumentKind::html) {
    return read_html(document, extras.chosen, diagnostics, std::move(file));
  }
  if (!named.compressed && named.kind == DocumentKind::text) {
    return read_text(document, extras.chosen, diagnostics, std::move(file));
  }
  // The path opened is closed first: the converter opens the path itself.
  if (extras.open_file == OpenFile::of_path) file.reset();
  const std::optional<std::string> input = converter_input(document, file, diagnostics);
  if (!input) return 0;
  return convert_and_read({document, programs, temp_html_path, keep_temp, extras}, named, *input);
}

std::string missing_converter_advice(const std::string& program, const std::string& ending,
                                     const char* package) {
  if (package[0] == '\0' || !ending.starts_with(CONVERTER_NOT_STARTED) ||
      path_exists(program.c_str())) {
    return "";
  }
  return std::string(" (install the package ") + package + ")";
}

bool needs_converter(const std::string& path, ReadKinds kinds) {
  const NamedKind named = find_kind(path, true, kinds);
  return named.compressed || is_converted(named.kind);
}

bool is_document_name(const std::string& path, ReadKinds kinds) {
  return find_kind(path, true, kinds).kind != DocumentKind::none;
}

}  // namespace varneth
