// SPDX-License-Identifier: MIT
#include "library/library_call.h"

#include <memory>
#include <utility>
#include <vector>

#include "library/converter_notes.h"
#include "library/memory_document.h"
#include "library/safe_text.h"
#include "reader/document_reader.h"
#include "summary/pipeline.h"

namespace varneth {
namespace {

// The name of a document held in memory, before its extension.
constexpr const char* BUFFER_NAME = "<buffer>";

void fail(varneth_summary& summary, varneth_status status, const std::string& why) {
  summary = varneth_summary{};
  summary.status = status;
  summary.error = safe_text(why);
}

// The bytes held in memory, open as the readers or its converter need them; null, with
// the reason, when they cannot be.
FilePtr open_bytes(const std::string& name, const char* data, std::size_t size,
                   std::string* reason) {
  return needs_converter(name, ReadKinds::library) ? open_memory_file(data, size, reason)
                                                   : open_memory_stream(data, size, reason);
}

// The reference of the options, read and weighed with the job's control.
PreparedReference read_reference(const LibraryReference& reference, const varneth_options& options,
                                 const LibraryCall& call) {
  FilePtr file;
  if (reference.in_memory) {
    std::string reason;
    file = open_bytes(reference.path, reference.bytes.data(), reference.bytes.size(), &reason);
    if (file == nullptr) {
      PreparedReference failed;
      record_failure(&failed.diagnostics, FailureKind::not_found,
                     reference.path + ": cannot open the reference document: " + reason);
      return failed;
    }
  }
  return prepare_reference(reference.path, std::move(file), true, ReadKinds::library,
                           options.encoding ? &*options.encoding : nullptr,
                           *call.engine.installation, &call.job.control);
}

// The request that the options make for `document`: what the program is asked with
// -q -u, the paths taken literally, the library's kinds read.
SummaryRequest request_for(const LibraryDocument& document, const varneth_options& options) {
  return {.input_path = document.path,
          .budget = sentence_budget(options.percent, options.sentences),
          .min_relevance = options.min_relevance,
          .min_doc_relevance = options.min_document_relevance,
          .document_order = options.document_order,
          .encoding = options.encoding ? &*options.encoding : nullptr,
          .literal_paths = true,
          .kinds = ReadKinds::library,
          .quiet = 1,
          .utf8_output = true};
}

// The notes as the program prints them: what the converters printed (the document's,
// then the reference's), then the notes of the run.
std::vector<std::string> all_notes(const std::string& caught, const std::vector<std::string>& run) {
  std::vector<std::string> notes;
  for (const std::string& note : converter_notes(caught)) notes.push_back(safe_text(note));
  for (const std::string& note : run) notes.push_back(safe_text(note));
  return notes;
}

// Takes what the core found into `summary`.
void take_result(varneth_summary& summary, SummaryResult& result, bool cancelled) {
  const FailureKind kind = result.diagnostics.kind;
  if (kind != FailureKind::none) {
    // A cancel may make a conversion fail in another way first: it is still a cancel.
    fail(summary, cancelled ? VARNETH_ERROR_CANCELLED : status_of(kind),
         result.diagnostics.failure);
    return;
  }
  summary.status = VARNETH_OK;
  summary.language = result.language;
  summary.encoding = safe_text(result.encoding);
  for (ResultSentence& sentence : result.sentences) {
    summary.sentences.push_back({safe_text(sentence.text), sentence.relevance, sentence.position});
  }
}

}  // namespace

varneth_status status_of(FailureKind kind) {
  switch (kind) {
    case FailureKind::none:
      return VARNETH_OK;
    case FailureKind::not_found:
      return VARNETH_ERROR_NOT_FOUND;
    case FailureKind::not_read:
      return VARNETH_ERROR_NOT_READ;
    case FailureKind::no_sentences:
      return VARNETH_ERROR_NO_SENTENCES;
    case FailureKind::converter:
      return VARNETH_ERROR_CONVERTER;
    case FailureKind::encoding:
      return VARNETH_ERROR_ENCODING;
    case FailureKind::installation:
      return VARNETH_ERROR_INSTALLATION;
    case FailureKind::cancelled:
      return VARNETH_ERROR_CANCELLED;
    case FailureKind::argument:
      return VARNETH_ERROR_ARGUMENT;
    case FailureKind::memory:
      return VARNETH_ERROR_MEMORY;
  }
  return VARNETH_ERROR_ARGUMENT;
}

LibraryDocument memory_document(const char* data, std::size_t size, const char* extension) {
  return {std::string(BUFFER_NAME) + (extension != nullptr ? extension : ".txt"), true, data, size};
}

void fill_summary(varneth_summary& summary, const LibraryDocument& document,
                  const varneth_options& options, const LibraryCall& call) {
  if (call.engine.status != VARNETH_OK) return fail(summary, call.engine.status, call.engine.error);
  if (call.job.control.cancelled()) {
    return fail(summary, VARNETH_ERROR_CANCELLED, document.path + ": the job was cancelled");
  }
  if (document.in_memory && document.data == nullptr && document.size > 0) {
    return fail(summary, VARNETH_ERROR_ARGUMENT,
                document.path + ": no bytes given for the document");
  }
  SummaryRequest request = request_for(document, options);
  if (document.in_memory) {
    std::string reason;
    request.input_file = open_bytes(document.path, document.data, document.size, &reason);
    if (request.input_file == nullptr) {
      return fail(summary, VARNETH_ERROR_NOT_FOUND,
                  document.path + ": cannot open the document: " + reason);
    }
  }
  std::shared_ptr<const PreparedReference> reference;
  if (options.reference) {
    request.prepared_reference = [&]() -> const PreparedReference* {
      const auto prepare = [&] { return read_reference(*options.reference, options, call); };
      reference = call.cache_reference
                      ? options.cache.get(call.engine.installation, call.job.control, prepare)
                      : std::make_shared<const PreparedReference>(prepare());
      return reference.get();
    };
  }
  // The library hands out UTF-8: the summary is written as the program writes it with
  // -u, its limit counted in characters.
  const std::size_t capacity = summary_buffer_bytes(SUMMARY_BUFFER_SIZE);
  const auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
  buffer[0] = '\0';
  OutputBuffer out{buffer.get(), 0, static_cast<int32_t>(capacity)};
  // What the converters print is caught, since the library prints nothing.
  std::string caught;
  SummaryResult result = run_summary(std::move(request), *call.engine.installation,
                                     {.caught = &caught, .control = &call.job.control}, out);
  if (reference != nullptr) caught += reference->caught;
  take_result(summary, result, call.job.control.cancelled());
  summary.notes = all_notes(caught, result.diagnostics.notes);
}

}  // namespace varneth
