#include "summary/pipeline.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "common/file_access.h"
#include "common/settings.h"
#include "reader/document_reader.h"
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

// Replaces whatever `out` holds by the formatted message, cut to its capacity.
void write_message(OutputBuffer& out, int32_t out_size, const char* format, const char* path = "") {
  if (out_size <= 0) return;
  const int written = std::snprintf(out.data, static_cast<std::size_t>(out_size), format, path);
  out.length = written < 0 ? 0 : (written < out_size ? written : out_size - 1);
}

// Whether the Document's file can be opened for reading; records why not.
bool file_opens(const Document& document, const char* role, Diagnostics* diagnostics) {
  std::string reason;
  if (open_for_reading(document.path.c_str(), &reason) != nullptr) return true;
  record_failure(diagnostics, document.path + ": cannot open " + role + ": " + reason);
  return false;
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

// Reads, counts, normalises and weights one Document, `role` to the run. False, with
// the reason recorded, when it could not be read or yielded no Sentence.
bool prepare(Document& document, const char* role, const Settings& settings, int32_t keep_temp,
             const BigramProfile& german, Diagnostics* diagnostics) {
  if (read_document(document, settings.data_dir, settings.temp_html_path, keep_temp, diagnostics) ==
      0) {
    record_failure(diagnostics, document.path + ": cannot read " + role);
    return false;
  }
  count_bigrams(document);
  normalize_profiles(document);
  if (document.sentences == nullptr) {
    record_failure(diagnostics, document.path + ": no sentence found in " + role);
    return false;
  }
  choose_language(document, german);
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

// Selection and output, with a note on an empty or a cut summary.
int32_t choose_and_write(Document& input, const Document& ref, OutputOptions options, int32_t p,
                         OutputBuffer& out, int32_t out_size, Diagnostics* diagnostics) {
  options.n = select_sentences(input, options.n, p);
  OutputReport report;
  const int32_t result = write_summary(input, ref, options, out, out_size, &report);
  if (result != 0) note_failed_threshold(input, options, report, diagnostics);
  if (report.cut) {
    record_note(diagnostics, input.path + ": the summary is cut short at the " +
                                 std::to_string(out_size) + "-byte limit of the output");
  }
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

int32_t summarize(const char* data_dir, const char* input_path, const char* temp_html_path,
                  const char* reference_path, OutputBuffer& out, int32_t out_size,
                  int32_t percent_mode, int32_t amount, int32_t min_relevance,
                  int32_t min_doc_relevance, int16_t original_order, int16_t quiet,
                  int32_t keep_temp, int32_t html_output, Diagnostics* diagnostics) try {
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

  trim_to_directory(settings.data_dir);
  const BigramProfile german = comparison_profile(settings.data_dir);

  DocumentPtr input = create_document(settings.input_path);
  if (!file_opens(*input, INPUT_ROLE, diagnostics)) {
    write_message(out, out_size, INPUT_NOT_FOUND, input->path.c_str());
    return -1;
  }
  DocumentPtr reference;
  if (settings.reference_path[0] != '\0') {
    reference = create_document(settings.reference_path);
    if (!file_opens(*reference, REFERENCE_ROLE, diagnostics)) {
      write_message(out, out_size, REFERENCE_NOT_FOUND, reference->path.c_str());
      return -1;
    }
    input->reference = reference.get();
  }

  if (!prepare(*input, INPUT_ROLE, settings, keep_temp, german, diagnostics) ||
      (reference &&
       !prepare(*reference, REFERENCE_ROLE, settings, keep_temp, german, diagnostics))) {
    write_message(out, out_size, NO_SUMMARY);
    return -1;
  }

  Document& ref = reference ? *reference : *input;
  score(*input, ref);
  const OutputOptions options{n,     min_relevance, min_doc_relevance, original_order,
                              quiet, html_output};
  return choose_and_write(*input, ref, options, p, out, out_size, diagnostics);
} catch (const std::bad_alloc&) {
  // Out of memory anywhere: the Documents are already released by their owners.
  write_message(out, out_size, NO_SUMMARY);
  try {
    record_failure(diagnostics, std::string(input_path) + ": out of memory");
  } catch (const std::bad_alloc&) {
    // Not even the reason fits; the message in `out` stands alone.
  }
  return -1;
}

}  // namespace varneth
