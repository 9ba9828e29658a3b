// SPDX-License-Identifier: MIT
#include "reader/document_reader_support.h"

#include <memory>
#include <utility>

#include "common/records.h"
#include "installation/installation.h"
#include "reader/document_reader.h"
#include "reader/reader_support.h"

namespace varneth::test {

// Runs read_document on a fresh Document and gathers its result, sentences, path and diagnostics
// into one value, so that a test can compare them after the Document is gone.
Read read(const std::string& path, const std::string& data_dir, const std::string& temp_html_path,
          int32_t keep_temp, const ConversionSetup& conversion, FilePtr named_bytes) {
  auto document = std::make_unique<Document>();
  document->path = path;
  Diagnostics diagnostics;
  // named_by_path matters only with named_bytes: a converter then gets the open descriptor, not
  // the path. Without them the path itself is opened.
  const int16_t result =
      read_document(*document, converter_programs(data_dir), temp_html_path.c_str(), keep_temp,
                    {.diagnostics = &diagnostics,
                     .file = std::move(named_bytes),
                     .open_file = OpenFile::named_by_path,
                     .conversion = conversion});
  // The path is taken after the call because read_document strips enclosing quotes from it:
  // "a.txt" in quotes comes back as a.txt.
  return {result, sentence_texts(*document), document->path, diagnostics};
}

}  // namespace varneth::test
