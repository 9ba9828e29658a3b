// SPDX-License-Identifier: MIT
#include "reader/document_stream.h"

#include <string>
#include <utility>

#include "common/file_access.h"
#include "encoding/encoding_label.h"

namespace varneth {
namespace {

// A conversion takes the constructor without an encoding, so `chosen` is dropped for it. For the
// other kinds the last argument is true only for markup, the one kind in which a declaration may
// name the encoding.
TextStream make_stream(FilePtr file, FileKind kind, const Encoding* chosen) {
  if (kind == FileKind::conversion) return TextStream(std::move(file));
  return TextStream(std::move(file), chosen, kind == FileKind::markup);
}

// The two tests are independent, so one document can get both notes; each names the encoding that
// was used in the end.
void note_encoding(const Document& document, const TextStream& input, Diagnostics* diagnostics) {
  const EncodingDecision& decision = input.decision();
  if (!decision.ignored_label.empty()) {
    record_note(diagnostics, document.path + ": the encoding \"" + decision.ignored_label +
                                 "\" it declares is not read here; read as " +
                                 decision.encoding.name);
  }
  if (!input.undecodable().empty()) {
    record_note(diagnostics, document.path + ": the system cannot decode " + input.undecodable() +
                                 "; read as " + decision.encoding.name);
  }
}

}  // namespace

std::optional<TextStream> open_document(Document& document, const char* path, FilePtr file,
                                        FileKind kind, const Encoding* chosen,
                                        Diagnostics* diagnostics) {
  std::string reason;
  // A file handed in is used as it is and leaves `path` unopened; `reason` is filled only on this
  // attempt.
  if (file == nullptr) file = open_for_reading(path, &reason);
  // Returning before `document` is touched keeps the promise of read_html that a failure leaves
  // the Document unchanged.
  if (file == nullptr) {
    record_failure(diagnostics, FailureKind::not_found,
                   std::string(path) + ": cannot open: " + reason);
    return std::nullopt;
  }
  std::optional<TextStream> input(make_stream(std::move(file), kind, chosen));
  // read_as_windows_1252 compares this name, so its answer holds only after this step.
  document.encoding = input->decision().encoding.name;
  note_encoding(document, *input, diagnostics);
  return input;
}

void note_end_mark(const Document& document, const TextStream& input, Diagnostics* diagnostics) {
  // Zero means that no mark ended the reading, so the call belongs after the reading pass, as in
  // read_html_file.
  if (input.mark_ending() == 0) return;
  record_note(diagnostics, document.path +
                               ": read up to the end-of-file mark (byte 26) at character " +
                               std::to_string(input.mark_ending()) + "; the rest is ignored");
}

bool read_as_windows_1252(const Document& document) {
  return document.encoding == builtin_encoding(EncodingKind::windows_1252).name;
}

}  // namespace varneth
