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

enum class DocumentKind { none, html, text, pdf, word };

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

// The converter's name, for the diagnostics.
const char* converter_name(DocumentKind kind) {
  return kind == DocumentKind::pdf ? "PDF converter" : "Word converter";
}

const std::string& converter_program(DocumentKind kind, const ConverterPrograms& programs) {
  return kind == DocumentKind::pdf ? programs.pdf : programs.word;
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

// The kind named by the extension; a path taken literally has no quoted forms.
DocumentKind find_kind(const std::string& path, bool literal = false) {
  const std::string extension = extension_of(path);
  if (extension.empty()) return DocumentKind::none;
  for (const ExtensionRow& row : EXTENSIONS) {
    if (literal && std::strchr(row.extension, '"') != nullptr) continue;
    if (compare_nocase(extension.c_str(), row.extension) == 0) return row.kind;
  }
  return DocumentKind::none;
}

// ".htm, .html, ... and .doc": the extensions of the table, without their quoted forms.
std::string extensions_read() {
  std::vector<std::string> names;
  for (const ExtensionRow& row : EXTENSIONS) {
    if (std::strchr(row.extension, '"') != nullptr) continue;
    std::string name;
    for (const char* c = row.extension; *c != '\0'; ++c) name += ascii_lower(*c);
    names.push_back(name);
  }
  std::string list = names[0];
  for (std::size_t i = 1; i < names.size(); ++i) {
    list += (i + 1 == names.size() ? " and " : ", ") + names[i];
  }
  return list;
}

void record_unread_kind(const std::string& path, Diagnostics* diagnostics) {
  const std::string extension = extension_of(path);
  // A '.' in a folder's name, not the file's ('/' is a separator on Windows too).
  const bool in_folder = extension.find('/') != std::string::npos ||
                         extension.find(PATH_SEPARATOR) != std::string::npos;
  const std::string what = extension.empty() || in_folder
                               ? "a document without a file name extension"
                               : "a document ending in " + extension;
  record_failure(diagnostics, FailureKind::not_read,
                 path + ": " + what + " is not read; the program reads " + extensions_read());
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

// Whether a conversion can start: there is a temporary path, and every path fits.
// Records why not.
bool can_convert(const Document& document, const std::string& input, const std::string& program,
                 const char* temp_html_path, Diagnostics* diagnostics) {
  if (temp_html_path[0] == '\0') {
    record_failure(diagnostics, FailureKind::converter,
                   document.path + ": no temporary folder for its conversion");
    return false;
  }
  if (fits_converter(program.size()) && fits_converter(input.size() + 2) &&
      fits_converter(std::strlen(temp_html_path) + 2)) {
    return true;
  }
  record_failure(diagnostics, FailureKind::converter,
                 document.path + ": a path of its conversion is longer than " +
                     std::to_string(MAX_CONVERTER_PATH) + " bytes");
  return false;
}

// Runs the converter on `input` into `dir` and reads the HTML it wrote. When it wrote
// nothing or was cancelled, records how its run ended: 0.
int16_t run_and_read(Document& document, DocumentKind kind, const std::string& input,
                     const std::string& program, const ConversionDir& dir,
                     ConversionControl& control, std::string* caught, Diagnostics* diagnostics) {
  const std::size_t caught_before = caught != nullptr ? caught->size() : 0;
  std::string ending =
      run_converter(program.c_str(), input.c_str(), dir.output_path().c_str(), control, caught);
  if (caught != nullptr && input != document.path) {
    name_document(*caught, caught_before, input, document.path);
  }
  // A cancelled conversion is not read, whatever it left behind.
  if (control.cancelled()) ending = CONVERSION_CANCELLED;
  const char* html = dir.output_path().c_str();
  if (ending == CONVERSION_CANCELLED || !path_exists(html)) {
    const FailureKind failure =
        ending == CONVERSION_CANCELLED ? FailureKind::cancelled : FailureKind::converter;
    record_failure(diagnostics, failure,
                   document.path + ": the " + converter_name(kind) + " " + program + " " +
                       (ending.empty() ? "wrote nothing" : ending) +
                       missing_converter_advice(program, ending, CONVERTER_PACKAGE));
    return 0;
  }
  return kind == DocumentKind::pdf ? read_pdf_html(document, html, diagnostics)
                                   : read_doc_html(document, html, diagnostics);
}

// The folder that holds `path`: what stands before its last separator ("/" for one at
// the root, "" without one).
std::string parent_folder(const std::string& path) {
  const std::size_t end = path.find_last_of(PATH_SEPARATOR == '\\' ? "\\/" : "/");
  if (end == std::string::npos) return "";
  return path.substr(0, end == 0 ? 1 : end);
}

// Runs the converter for `kind` on `input` in a private directory and reads its HTML.
// Without a temporary path, or when a path is too long or the private directory cannot
// be made, nothing runs: 0.
int16_t convert_and_read(Document& document, DocumentKind kind, const std::string& input,
                         const ConverterPrograms& programs, const char* temp_html_path,
                         int32_t keep_temp, const ConversionSetup& conversion,
                         Diagnostics* diagnostics) {
  const std::string& program = converter_program(kind, programs);
  if (!can_convert(document, input, program, temp_html_path, diagnostics)) return 0;
  // Without the caller's control the conversion has one that no one else can reach.
  ConversionControl own_control;
  ConversionControl& control = conversion.control != nullptr ? *conversion.control : own_control;
  const ConversionDir dir(temp_html_path, keep_temp == 1, control);
  if (!dir.created()) {
    const std::string folder = parent_folder(temp_html_path);
    record_failure(diagnostics, FailureKind::converter,
                   document.path + ": cannot make a private folder for its " + "conversion in " +
                       folder + ": " + dir.failure());
    return 0;
  }
  return run_and_read(document, kind, input, program, dir, control, conversion.caught, diagnostics);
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
  const DocumentKind kind = find_kind(document.path, extras.literal_path);
  switch (kind) {
    case DocumentKind::html:
      return read_html(document, extras.chosen, diagnostics, std::move(file));
    case DocumentKind::text:
      return read_text(document, extras.chosen, diagnostics, std::move(file));
    case DocumentKind::pdf:
    case DocumentKind::word: {
      // The path opened is closed first: the converter opens the path itself.
      if (extras.open_file == OpenFile::of_path) file.reset();
      const std::optional<std::string> input = converter_input(document, file, diagnostics);
      if (!input) return 0;
      return convert_and_read(document, kind, *input, programs, temp_html_path, keep_temp,
                              extras.conversion, diagnostics);
    }
    case DocumentKind::none:
      break;
  }
  record_unread_kind(document.path, diagnostics);
  return 0;
}

std::string missing_converter_advice(const std::string& program, const std::string& ending,
                                     const char* package) {
  if (package[0] == '\0' || !ending.starts_with(CONVERTER_NOT_STARTED) ||
      path_exists(program.c_str())) {
    return "";
  }
  return std::string(" (install the package ") + package + ")";
}

bool needs_converter(const std::string& path) {
  const DocumentKind kind = find_kind(path, true);
  return kind == DocumentKind::pdf || kind == DocumentKind::word;
}

bool is_document_name(const std::string& path) {
  return find_kind(path, true) != DocumentKind::none;
}

}  // namespace varneth
