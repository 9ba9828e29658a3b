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
    record_failure(diagnostics, document.path + ": cannot open " + role + ": " + reason);
  }
  return file;
}

// Cuts the path back to its last '\' or '/', which stays; no separator leaves "".
void trim_to_directory(char* path) {
  std::size_t length = std::char_traits<char>::length(path);
  while (length > 0 && path[length - 1] != '\\' && path[length - 1] != '/') --length;
  path[length] = '\0';
}

// The German comparison profile: the data directory's profile file, else the built-in
// one, without a message.
BigramProfile comparison_profile(const char* data_dir) {
  BigramProfile german;
  if (read_profile_file((std::string(data_dir) + "varneth.de").c_str(), german) == 0) {
    german = GERMAN_PROFILE;
  }
  return german;
}

// The encoding that `label` names into `chosen`, none when it is null. False, with the
// reason recorded, when it names none.
bool choose_encoding(const char* label, std::optional<Encoding>& chosen, Diagnostics* diagnostics) {
  if (label == nullptr) return true;
  chosen = find_encoding(label);
  if (!chosen) record_failure(diagnostics, std::string("unknown encoding ") + label);
  return chosen.has_value();
}

// What reading a Document needs beside the Document and its file.
struct Reading {
  const Settings& settings;
  int32_t keep_temp;
  const Encoding* chosen;  // the documents' encoding, when the caller chose one
  const BigramProfile& german;
  const ConversionSetup& conversion;
  Diagnostics* diagnostics;
};

// Reads (from `file`, which `open_file` says what it is), counts, normalises and weights
// one Document, `role` to the run. False, with the reason recorded, when it could not
// be read or yielded no Sentence.
bool prepare(Document& document, FilePtr file, OpenFile open_file, const char* role,
             const Reading& reading) {
  Diagnostics* diagnostics = reading.diagnostics;
  if (read_document(document, reading.settings.data_dir, reading.settings.temp_html_path,
                    reading.keep_temp,
                    {.chosen = reading.chosen,
                     .diagnostics = diagnostics,
                     .file = std::move(file),
                     .open_file = open_file,
                     .conversion = reading.conversion}) == 0) {
    record_failure(diagnostics, document.path + ": cannot read " + role);
    return false;
  }
  count_bigrams(document);
  normalize_profiles(document);
  if (document.sentences == nullptr) {
    record_failure(diagnostics, document.path + ": no sentence found in " + role);
    return false;
  }
  choose_language(document, reading.german);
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

// Selection and output, with a note on an empty, a short or a cut summary.
int32_t choose_and_write(Document& input, const Document& ref, OutputOptions options, int32_t p,
                         OutputBuffer& out, int32_t out_size, const RunExtras& extras) {
  options.n = select_sentences(input, options.n, p);
  if (p > 0 && extras.report != nullptr) extras.report->percent_count = options.n;
  OutputReport report;
  std::vector<PrintedSentence> printed;
  const int32_t result = write_summary(input, ref, options, out, out_size, &report,
                                       extras.inspector ? &printed : nullptr);
  if (result != 0) {
    note_failed_threshold(input, options, report, extras.diagnostics);
  } else if (options.original_order != 1) {
    note_short_summary(input, options, report, extras.diagnostics);
  }
  if (report.cut) {
    const char* unit = options.utf8 ? "-character" : "-byte";
    record_note(extras.diagnostics, input.path + ": the summary is cut short at the " +
                                        std::to_string(out_size) + unit + " limit of the output");
  }
  if (extras.inspector) extras.inspector(input, printed);
  return result;
}

// ref is the reference Document, or the input itself when there is none.
void score(Document& input, Document& ref) {
  score_sentences(ref, ref);
  build_rank_list(ref);
  set_quartile_score(ref);
  score_document(ref, ref);
  score_document(input, ref);
  score_sentences(input, ref);
  build_rank_list(input);
}

}  // namespace

SentenceBudget sentence_budget(int32_t percent, int32_t count) {
  if (percent > 0) return {1, percent};
  return {0, count};
}

bool summary_made(int32_t result, const OutputBuffer& out) {
  return result == 0 || out.length == 0;
}

int32_t summarize(const char* data_dir, const char* input_path, const char* temp_html_path,
                  const char* reference_path, OutputBuffer& out, int32_t out_size,
                  int32_t percent_mode, int32_t amount, int32_t min_relevance,
                  int32_t min_doc_relevance, int16_t original_order, int16_t quiet,
                  int32_t keep_temp, int32_t html_output, RunExtras extras) try {
  Diagnostics* diagnostics = extras.diagnostics;
  FilePtr input_file = std::move(extras.input_file);
  // The private copies; a text that does not fit its field is refused rather than cut,
  // since a cut path would name another file.
  Settings settings;
  reset_settings(settings);
  if (!copy_setting(settings.input_path, input_path) ||
      !copy_setting(settings.data_dir, data_dir) ||
      !copy_setting(settings.temp_html_path, temp_html_path) ||
      (reference_path != nullptr && !copy_setting(settings.reference_path, reference_path))) {
    write_message(out, out_size, NO_SUMMARY);
    record_failure(diagnostics, "a path given is longer than " +
                                    std::to_string(SETTINGS_TEXT_SIZE - 1) + " bytes");
    return -1;
  }
  const int32_t p = percent_mode == 1 ? amount : 0;
  const int32_t n = percent_mode == 1 ? 0 : amount;
  std::optional<Encoding> chosen;
  if (!choose_encoding(extras.encoding_label, chosen, diagnostics)) {
    write_message(out, out_size, NO_SUMMARY);
    return -1;
  }

  trim_to_directory(settings.data_dir);
  const BigramProfile german = comparison_profile(settings.data_dir);

  DocumentPtr input = create_document(settings.input_path);
  // A file of the caller's holds bytes that the input's path only names.
  const OpenFile input_open_file =
      input_file != nullptr ? OpenFile::named_by_path : OpenFile::of_path;
  if (input_file == nullptr) input_file = open_document(*input, INPUT_ROLE, diagnostics);
  if (input_file == nullptr) {
    write_message(out, out_size, INPUT_NOT_FOUND, input->path.c_str());
    return -1;
  }
  DocumentPtr reference;
  FilePtr reference_file;
  if (settings.reference_path[0] != '\0') {
    reference = create_document(settings.reference_path);
    reference_file = open_document(*reference, REFERENCE_ROLE, diagnostics);
    if (reference_file == nullptr) {
      write_message(out, out_size, REFERENCE_NOT_FOUND, reference->path.c_str());
      return -1;
    }
    input->reference = reference.get();
  }

  const Reading reading{settings, keep_temp,         chosen ? &*chosen : nullptr,
                        german,   extras.conversion, diagnostics};
  if (!prepare(*input, std::move(input_file), input_open_file, INPUT_ROLE, reading) ||
      (reference && !prepare(*reference, std::move(reference_file), OpenFile::of_path,
                             REFERENCE_ROLE, reading))) {
    write_message(out, out_size, NO_SUMMARY);
    return -1;
  }

  Document& ref = reference ? *reference : *input;
  score(*input, ref);
  const OutputOptions options{.n = n,
                              .min_relevance = min_relevance,
                              .min_doc_relevance = min_doc_relevance,
                              .original_order = original_order,
                              .quiet = quiet,
                              .html_output = html_output,
                              .utf8 = extras.utf8_output == 1 || !read_as_windows_1252(*input)};
  return choose_and_write(*input, ref, options, p, out, out_size, extras);
} catch (const std::bad_alloc&) {
  // Out of memory anywhere: the Documents are already released by their owners.
  write_message(out, out_size, NO_SUMMARY);
  try {
    record_failure(extras.diagnostics, std::string(input_path) + ": out of memory");
  } catch (const std::bad_alloc&) {
    // Not even the reason fits; the message in `out` stands alone.
  }
  return -1;
}

}  // namespace varneth
