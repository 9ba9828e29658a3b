// SPDX-License-Identifier: MIT
#include "summary/pipeline.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/file_access.h"
#include "common/settings.h"
#include "encoding/encoding_label.h"
#include "reader/document_reader.h"
#include "reader/document_stream.h"
#include "stats/bigram_histogram.h"
#include "stats/language_profile.h"
#include "stats/scoring.h"
#include "summary/document_ptr.h"
#include "summary/selection.h"
#include "summary/sentence_text.h"
#include "summary/summary_output.h"

namespace varneth {
namespace {

constexpr const char* NO_SUMMARY = "Zusammenfassung konnte nicht erstellt werden";
constexpr const char* INPUT_NOT_FOUND = "Error %s file not found \n";
constexpr const char* REFERENCE_NOT_FOUND = "Error %s file not found";

// What each Document is to the run, as the diagnostics name it.
constexpr const char* INPUT_ROLE = "the document";
constexpr const char* REFERENCE_ROLE = "the reference document";

// Replaces whatever `out` holds by the formatted message with the path as it is
// printed, cut to `out_size` bytes and to the buffer's capacity.
void write_message(OutputBuffer& out, int32_t out_size, const char* format, const char* path = "") {
  const int32_t size = std::min(out_size, out.capacity);
  if (size <= 0) return;
  const int written =
      std::snprintf(out.data, static_cast<std::size_t>(size), format, printed_form(path).c_str());
  out.length = written < 0 ? 0 : (written < size ? written : size - 1);
}

// The Document's file, opened for reading once, to be read later from what was
// checked now; null, with the reason recorded, when it cannot be opened.
FilePtr open_document(const Document& document, const char* role, Diagnostics* diagnostics) {
  std::string reason;
  FilePtr file = open_for_reading(document.path.c_str(), &reason);
  if (file == nullptr) {
    record_failure(diagnostics, FailureKind::not_found,
                   document.path + ": cannot open " + role + ": " + reason);
  }
  return file;
}

// What reading a Document needs beside the Document and its file.
struct Reading {
  const Installation& installation;
  int32_t keep_temp;
  const Encoding* chosen;  // the documents' encoding, when the caller chose one
  bool literal_path;
  ReadKinds kinds;
  const ConversionSetup& conversion;
  Diagnostics* diagnostics;
};

// Reads (from `file`, which `open_file` says what it is), counts, normalises and weights
// one Document, `role` to the run. False, with the reason recorded, when it could not
// be read or yielded no Sentence.
bool prepare(Document& document, FilePtr file, OpenFile open_file, const char* role,
             const Reading& reading) {
  Diagnostics* diagnostics = reading.diagnostics;
  if (read_document(document, reading.installation.converters,
                    reading.installation.temp_html_path.c_str(), reading.keep_temp,
                    {.chosen = reading.chosen,
                     .diagnostics = diagnostics,
                     .file = std::move(file),
                     .open_file = open_file,
                     .conversion = reading.conversion,
                     .literal_path = reading.literal_path,
                     .kinds = reading.kinds}) == 0) {
    record_failure(diagnostics, FailureKind::not_found, document.path + ": cannot read " + role);
    return false;
  }
  count_bigrams(document);
  normalize_profiles(document);
  if (document.sentences == nullptr) {
    record_failure(diagnostics, FailureKind::no_sentences,
                   document.path + ": no sentence found in " + role);
    return false;
  }
  choose_language(document, reading.installation.german);
  return true;
}

// Whether the run was cancelled; records it.
bool cancelled(const ConversionSetup& conversion, const std::string& path,
               Diagnostics* diagnostics) {
  if (conversion.control == nullptr || !conversion.control->cancelled()) return false;
  record_failure(diagnostics, FailureKind::cancelled, path + ": the summary was cancelled");
  return true;
}

// Why a summary in ranked order is empty: a relevance below its threshold.
void note_failed_threshold(const Document& input, const OutputOptions& options,
                           const OutputReport& report, Diagnostics* diagnostics) {
  std::string why;
  if (report.best_relevance < options.min_relevance) {
    why = "the best sentence's relevance is " + std::to_string(report.best_relevance) +
          " %, below the minimum of " + std::to_string(options.min_relevance) + " % (-s)";
  }
  if (report.document_relevance < options.min_doc_relevance) {
    if (!why.empty()) why += "; ";
    why += "the document's relevance is " + std::to_string(report.document_relevance) +
           " %, below the minimum of " + std::to_string(options.min_doc_relevance) + " % (-d)";
  }
  record_note(diagnostics, input.path + ": empty summary: " + why);
}

// Why a summary in ranked order holds fewer Sentences than the best ones, or than were
// asked for: best nodes whose text is too long to print, and a threshold that fewer
// Sentences reach than the budget `n` while it keeps chosen ones out.
void note_short_summary(const Document& input, const OutputOptions& options,
                        const OutputReport& report, Diagnostics* diagnostics) {
  if (report.too_long > 0) {
    const bool one = report.too_long == 1;
    record_note(diagnostics, input.path + ": " + std::to_string(report.too_long) +
                                 " of the best sentences " + (one ? "is" : "are") +
                                 " longer than " + std::to_string(MAX_SENTENCE_LEN) +
                                 " characters and " + (one ? "is" : "are") + " not printed");
  }
  if (report.reaching < options.n && report.chosen_below > 0) {
    const bool one = report.reaching == 1;
    record_note(diagnostics, input.path + ": only " + std::to_string(report.reaching) +
                                 (one ? " sentence reaches" : " sentences reach") +
                                 " the minimum relevance of " +
                                 std::to_string(options.min_relevance) + " % (-s)");
  }
}

// The sentences as written, in UTF-8.
std::vector<ResultSentence> result_sentences(const std::vector<PrintedSentence>& printed) {
  std::vector<ResultSentence> sentences;
  sentences.reserve(printed.size());
  for (const PrintedSentence& p : printed) {
    sentences.push_back({sentence_utf8(*p.sentence, p.length), p.relevance, p.sentence->position});
  }
  return sentences;
}

// Selection and output, with a note on an empty, a short or a cut summary.
void choose_and_write(Document& input, const Document& ref, OutputOptions options, int32_t p,
                      OutputBuffer& out, const SummaryRequest& request, SummaryResult& result) {
  Diagnostics* diagnostics = &result.diagnostics;
  options.n = select_sentences(input, options.n, p);
  if (p > 0) result.percent_count = options.n;
  OutputReport report;
  std::vector<PrintedSentence> printed;
  result.written = write_summary(input, ref, options, out, request.out_size, &report, &printed);
  if (result.written != 0) {
    note_failed_threshold(input, options, report, diagnostics);
  } else if (options.original_order != 1) {
    note_short_summary(input, options, report, diagnostics);
  }
  if (report.cut) {
    const char* unit = options.utf8 ? "-character" : "-byte";
    record_note(diagnostics, input.path + ": the summary is cut short at the " +
                                 std::to_string(request.out_size) + unit + " limit of the output");
  }
  result.language = input.profile.language == 0 ? "de" : "en";
  result.sentences = result_sentences(printed);
  if (request.inspector) request.inspector(input, printed);
}

// Weighs the input against its reference, which is weighed already.
void score_against(Document& input, const Document& ref) {
  score_document(input, ref);
  score_sentences(input, ref);
  build_rank_list(input);
}

// ref is the reference Document, or the input itself when there is none.
void score(Document& input, Document& ref) {
  score_sentences(ref, ref);
  build_rank_list(ref);
  set_quartile_score(ref);
  score_document(ref, ref);
  score_against(input, ref);
}

bool diagnostics_failed(const SummaryResult& result) {
  return result.diagnostics.kind != FailureKind::none;
}

// Ends a run that failed with the message the program prints for it.
SummaryResult& failed(SummaryResult& result, OutputBuffer& out, int32_t out_size,
                      const char* format = NO_SUMMARY, const char* path = "") {
  write_message(out, out_size, format, path);
  return result;
}

// The reference of a request, read now from its path (into `own`) or prepared before.
// Null, with the reason recorded, when it failed.
const Document* request_reference(const SummaryRequest& request, DocumentPtr& own, FilePtr own_file,
                                  const Reading& reading) {
  if (request.prepared_reference) {
    const PreparedReference* prepared = request.prepared_reference();
    if (prepared == nullptr) return nullptr;
    Diagnostics* diagnostics = reading.diagnostics;
    for (const std::string& note : prepared->diagnostics.notes) record_note(diagnostics, note);
    if (prepared->document == nullptr) {
      record_failure(diagnostics, prepared->diagnostics.kind, prepared->diagnostics.failure);
    }
    return prepared->document.get();
  }
  return prepare(*own, std::move(own_file), OpenFile::of_path, REFERENCE_ROLE, reading) ? own.get()
                                                                                        : nullptr;
}

}  // namespace

SentenceBudget sentence_budget(int32_t percent, int32_t count) {
  if (percent > 0) return {1, percent};
  return {0, count};
}

bool summary_made(int32_t result, const OutputBuffer& out) {
  return result == 0 || out.length == 0;
}

std::optional<Encoding> parse_encoding_label(const char* label) { return find_encoding(label); }

PreparedReference prepare_reference(const std::string& path, FilePtr file, bool literal_path,
                                    ReadKinds kinds, const Encoding* encoding,
                                    const Installation& installation, ConversionControl* control) {
  PreparedReference prepared;
  prepared.document = create_document(path.c_str());
  Diagnostics* diagnostics = &prepared.diagnostics;
  const OpenFile open_file = file != nullptr ? OpenFile::named_by_path : OpenFile::of_path;
  if (file == nullptr) file = open_document(*prepared.document, REFERENCE_ROLE, diagnostics);
  const ConversionSetup conversion{.caught = &prepared.caught, .control = control};
  const Reading reading{installation, 0, encoding, literal_path, kinds, conversion, diagnostics};
  if (file == nullptr ||
      !prepare(*prepared.document, std::move(file), open_file, REFERENCE_ROLE, reading)) {
    prepared.document.reset();
    return prepared;
  }
  Document& ref = *prepared.document;
  score_sentences(ref, ref);
  build_rank_list(ref);
  set_quartile_score(ref);
  score_document(ref, ref);
  return prepared;
}

namespace {

SummaryResult run_core(SummaryRequest& request, const Installation& installation,
                       const ConversionSetup& conversion, OutputBuffer& out) {
  SummaryResult result;
  Diagnostics* diagnostics = &result.diagnostics;
  const int32_t out_size = request.out_size;
  const int32_t p = request.budget.percent_mode == 1 ? request.budget.amount : 0;
  const int32_t n = request.budget.percent_mode == 1 ? 0 : request.budget.amount;
  if (cancelled(conversion, request.input_path, diagnostics)) return failed(result, out, out_size);

  DocumentPtr input = create_document(request.input_path.c_str());
  // A file of the caller's holds bytes that the input's path only names.
  FilePtr input_file = std::move(request.input_file);
  const OpenFile input_open_file =
      input_file != nullptr ? OpenFile::named_by_path : OpenFile::of_path;
  if (input_file == nullptr) input_file = open_document(*input, INPUT_ROLE, diagnostics);
  if (input_file == nullptr) {
    return failed(result, out, out_size, INPUT_NOT_FOUND, input->path.c_str());
  }
  const bool own_reference = !request.prepared_reference && !request.reference_path.empty();
  DocumentPtr reference;
  FilePtr reference_file;
  if (own_reference) {
    reference = create_document(request.reference_path.c_str());
    reference_file = open_document(*reference, REFERENCE_ROLE, diagnostics);
    if (reference_file == nullptr) {
      return failed(result, out, out_size, REFERENCE_NOT_FOUND, reference->path.c_str());
    }
  }

  const Reading reading{installation,  request.keep_temp, request.encoding, request.literal_paths,
                        request.kinds, conversion,        diagnostics};
  const bool read = prepare(*input, std::move(input_file), input_open_file, INPUT_ROLE, reading);
  result.encoding = input->encoding;
  if (!read || cancelled(conversion, input->path, diagnostics))
    return failed(result, out, out_size);
  const Document* ref = input.get();
  if (own_reference || request.prepared_reference) {
    ref = request_reference(request, reference, std::move(reference_file), reading);
    if (ref == nullptr || cancelled(conversion, input->path, diagnostics)) {
      return failed(result, out, out_size);
    }
    input->reference = const_cast<Document*>(ref);
  }

  if (own_reference) {
    score(*input, *reference);
  } else if (ref == input.get()) {
    score(*input, *input);
  } else {
    score_against(*input, *ref);
  }
  const OutputOptions options{.n = n,
                              .min_relevance = request.min_relevance,
                              .min_doc_relevance = request.min_doc_relevance,
                              .original_order = static_cast<int16_t>(request.document_order),
                              .quiet = request.quiet,
                              .html_output = request.html_output,
                              .utf8 = request.utf8_output || !read_as_windows_1252(*input)};
  choose_and_write(*input, *ref, options, p, out, request, result);
  return result;
}

}  // namespace

SummaryResult run_summary(SummaryRequest request, const Installation& installation,
                          const ConversionSetup& conversion, OutputBuffer& out) {
  try {
    return run_core(request, installation, conversion, out);
  } catch (const std::bad_alloc&) {
    // Out of memory anywhere: the Documents are already released by their owners.
    SummaryResult result;
    write_message(out, request.out_size, NO_SUMMARY);
    result.diagnostics.kind = FailureKind::memory;
    try {
      result.diagnostics.failure = request.input_path + ": out of memory";
    } catch (const std::bad_alloc&) {
      // Not even the reason fits; the message in `out` stands alone.
    }
    return result;
  }
}

int32_t summarize(const char* data_dir, const char* input_path, const char* temp_html_path,
                  const char* reference_path, OutputBuffer& out, int32_t out_size,
                  int32_t percent_mode, int32_t amount, int32_t min_relevance,
                  int32_t min_doc_relevance, int16_t original_order, int16_t quiet,
                  int32_t keep_temp, int32_t html_output, RunExtras extras) try {
  Diagnostics* diagnostics = extras.diagnostics;
  // A text that does not fit a field of the program's settings is refused rather than
  // cut, since a cut path would name another file.
  const auto fits = [](const char* text) {
    return std::char_traits<char>::length(text) < static_cast<std::size_t>(SETTINGS_TEXT_SIZE);
  };
  if (!fits(input_path) || !fits(data_dir) || !fits(temp_html_path) ||
      (reference_path != nullptr && !fits(reference_path))) {
    write_message(out, out_size, NO_SUMMARY);
    record_failure(
        diagnostics, FailureKind::argument,
        "a path given is longer than " + std::to_string(SETTINGS_TEXT_SIZE - 1) + " bytes");
    return -1;
  }
  std::optional<Encoding> chosen;
  if (extras.encoding_label != nullptr) {
    chosen = find_encoding(extras.encoding_label);
    if (!chosen) {
      write_message(out, out_size, NO_SUMMARY);
      record_failure(diagnostics, FailureKind::encoding,
                     std::string("unknown encoding ") + extras.encoding_label);
      return -1;
    }
  }
  const Installation installation = make_installation(data_dir, temp_html_path);
  SummaryResult result =
      run_summary({.input_path = input_path,
                   .input_file = std::move(extras.input_file),
                   .reference_path = reference_path != nullptr ? reference_path : "",
                   .budget = {percent_mode, amount},
                   .min_relevance = min_relevance,
                   .min_doc_relevance = min_doc_relevance,
                   .document_order = original_order == 1,
                   .encoding = chosen ? &*chosen : nullptr,
                   .quiet = quiet,
                   .html_output = html_output,
                   .utf8_output = extras.utf8_output == 1,
                   .keep_temp = keep_temp,
                   .out_size = out_size,
                   .inspector = std::move(extras.inspector)},
                  installation, extras.conversion, out);
  if (extras.report != nullptr) extras.report->percent_count = result.percent_count;
  if (diagnostics != nullptr) *diagnostics = std::move(result.diagnostics);
  return diagnostics_failed(result) ? -1 : result.written;
} catch (const std::bad_alloc&) {
  // Out of memory anywhere: the Documents are already released by their owners.
  write_message(out, out_size, NO_SUMMARY);
  try {
    record_failure(extras.diagnostics, FailureKind::memory,
                   std::string(input_path) + ": out of memory");
  } catch (const std::bad_alloc&) {
    // Not even the reason fits; the message in `out` stands alone.
  }
  return -1;
}

}  // namespace varneth
