#include "reader/document_reader.h"

#include <cstring>
#include <string>

#include "common/compare.h"
#include "reader/converter.h"
#include "reader/html_reader.h"
#include "reader/text_reader.h"

namespace varneth {
namespace {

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

constexpr const char* PDF_CONVERTER = "vrncvpdf.exe";
constexpr const char* WORD_CONVERTER = "vrncvwrd.exe";

// The converter's program path and its quoted arguments were built in buffers of this
// size; a path that would not fit is refused rather than cut, since a cut path names
// another file.
constexpr std::size_t PATH_BUFFER_SIZE = 1024;

// A path in double quotes loses its first byte and its last one, whatever that is.
void remove_quotes(std::string& path) {
  if (path.empty() || path[0] != '"') return;
  path.erase(0, 1);
  // A lone quote leaves no last byte to remove.
  if (!path.empty()) path.pop_back();
}

// The kind named by the extension: the text from the last '.' of the path on.
DocumentKind find_kind(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos) return DocumentKind::none;
  for (const ExtensionRow& row : EXTENSIONS) {
    if (compare_nocase(path.c_str() + dot, row.extension) == 0) return row.kind;
  }
  return DocumentKind::none;
}

bool fits_path_buffer(std::size_t length) { return length < PATH_BUFFER_SIZE; }

// Runs the converter for `kind` and reads its HTML. Without a temporary path, or when
// a path is too long or the private directory cannot be made, nothing runs: 0.
int16_t convert_and_read(Document& document, DocumentKind kind, const char* data_dir,
                         const char* temp_html_path, int32_t keep_temp) {
  if (temp_html_path[0] == '\0') return 0;
  const std::string program =
      std::string(data_dir) + (kind == DocumentKind::pdf ? PDF_CONVERTER : WORD_CONVERTER);
  if (!fits_path_buffer(program.size()) || !fits_path_buffer(document.path.size() + 2) ||
      !fits_path_buffer(std::strlen(temp_html_path) + 2)) {
    return 0;
  }
  const ConversionDir dir(temp_html_path, keep_temp == 1);
  if (!dir.created()) return 0;
  run_converter(program.c_str(), document.path.c_str(), dir.output_path().c_str());
  const char* html = dir.output_path().c_str();
  return kind == DocumentKind::pdf ? read_pdf_html(document, html) : read_doc_html(document, html);
}

}  // namespace

int16_t read_document(Document& document, const char* data_dir, const char* temp_html_path,
                      int32_t keep_temp) {
  remove_quotes(document.path);
  // Every conversion writes into a private directory of its own, so there is no shared
  // temporary file to clear before reading.
  const DocumentKind kind = find_kind(document.path);
  switch (kind) {
    case DocumentKind::html:
      return read_html(document);
    case DocumentKind::text:
      return read_text(document);
    case DocumentKind::pdf:
    case DocumentKind::word:
      return convert_and_read(document, kind, data_dir, temp_html_path, keep_temp);
    case DocumentKind::none:
      break;
  }
  return 0;
}

}  // namespace varneth
