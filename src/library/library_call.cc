// SPDX-License-Identifier: MIT
#include "library/library_call.h"

#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/diagnostics.h"
#include "common/settings.h"
#include "installation/installation_lookup.h"
#include "library/converter_notes.h"
#include "library/memory_document.h"
#include "library/own_file.h"
#include "reader/converter.h"
#include "reader/document_reader.h"
#include "summary/pipeline.h"
#include "summary/sentence_text.h"

namespace varneth {
namespace {

// The name of a document held in memory, before its extension.
constexpr const char* BUFFER_NAME = "<buffer>";
// Which text replaces a NUL character, which a C string cannot hold.
constexpr const char* NUL_REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD

void fail(varneth_summary& summary, std::string why) {
  summary = varneth_summary{};
  summary.error = std::move(why);
}

std::string without_nul(std::string text) {
  for (std::size_t at; (at = text.find('\0')) != std::string::npos;) {
    text.replace(at, 1, NUL_REPLACEMENT);
  }
  return text;
}

// The position in document order of each Sentence written.
std::vector<int32_t> positions(const Document& input, const std::vector<PrintedSentence>& printed) {
  std::unordered_map<const Sentence*, int32_t> found;
  for (const PrintedSentence& p : printed) found.emplace(p.sentence, -1);
  int32_t index = 0;
  for (const Sentence* s = input.sentences.get(); s != nullptr; s = s->next.get(), ++index) {
    const auto it = found.find(s);
    if (it != found.end()) it->second = index;
  }
  std::vector<int32_t> result;
  for (const PrintedSentence& p : printed) result.push_back(found.at(p.sentence));
  return result;
}

// Takes what the pipeline wrote into `summary`.
void take_written(varneth_summary& summary, const Document& input,
                  const std::vector<PrintedSentence>& printed) {
  summary.language = input.profile.language == 0 ? "de" : "en";
  summary.encoding = input.encoding;
  const std::vector<int32_t> position = positions(input, printed);
  for (std::size_t i = 0; i < printed.size(); ++i) {
    const PrintedSentence& p = printed[i];
    summary.sentences.push_back(
        {without_nul(sentence_utf8(*p.sentence, p.length)), p.relevance, position[i]});
  }
}

// The settings of the installation, found as the program finds its own; false, with
// the summary failed, when the registry value cannot be used.
bool find_installation(Settings& settings, varneth_summary& summary) {
  reset_settings(settings);
  const InstallationOwner owner = library_owner();
  if (!copy_setting(settings.data_dir, owner.path.c_str())) {
    fail(summary, "the library's own path is longer than " +
                      std::to_string(SETTINGS_TEXT_SIZE - 1) + " bytes");
    return false;
  }
  std::string refusal;
  if (look_up_installation(settings, owner, &refusal)) return true;
  fail(summary, refusal);
  return false;
}

// The bytes of a document held in memory, open as the readers or its converter need
// them; null, with the summary failed, when they cannot be.
FilePtr open_document(const LibraryDocument& document, varneth_summary& summary) {
  std::string reason;
  FilePtr file = needs_converter(document.path)
                     ? open_memory_file(document.data, document.size, &reason)
                     : open_memory_stream(document.data, document.size, &reason);
  if (file == nullptr) fail(summary, document.path + ": cannot open the document: " + reason);
  return file;
}

// The notes as the program prints them: what the converters printed, then the notes
// of the run.
std::vector<std::string> all_notes(const std::string& caught, std::vector<std::string> run_notes) {
  std::vector<std::string> notes = converter_notes(caught);
  notes.insert(notes.end(), std::make_move_iterator(run_notes.begin()),
               std::make_move_iterator(run_notes.end()));
  return notes;
}

}  // namespace

LibraryDocument memory_document(const char* data, std::size_t size, const char* extension) {
  return {std::string(BUFFER_NAME) + (extension != nullptr ? extension : ".txt"), true, data, size};
}

void fill_summary(varneth_summary& summary, const LibraryDocument& document,
                  const LegacyOptions& options) {
  if (document.in_memory && document.data == nullptr && document.size > 0) {
    return fail(summary, document.path + ": no bytes given for the document");
  }
  Settings settings;
  if (!find_installation(settings, summary)) return;
  FilePtr file;
  if (document.in_memory && (file = open_document(document, summary)) == nullptr) return;

  // The library hands out UTF-8: the summary is written as the program writes it with
  // -u, its limit counted in characters.
  const std::size_t capacity = summary_buffer_bytes(SUMMARY_BUFFER_SIZE);
  const auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
  buffer[0] = '\0';
  OutputBuffer out{buffer.get(), 0, static_cast<int32_t>(capacity)};
  Diagnostics diagnostics;
  // Each call has a control of its own and nothing but the call can reach it; what the
  // converters print is caught, since the library prints nothing.
  ConversionControl control;
  std::string caught;
  const SentenceBudget budget = sentence_budget(options.percent, options.sentences);
  const int32_t result = summarize(
      settings.data_dir, document.path.c_str(), settings.temp_html_path, options.reference_path,
      out, SUMMARY_BUFFER_SIZE, budget.percent_mode, budget.amount, options.min_relevance,
      options.min_document_relevance, options.document_order != 0 ? 1 : 0, 1, 0, 0,
      {.encoding_label = options.encoding,
       .utf8_output = 1,
       .diagnostics = &diagnostics,
       .conversion = {.caught = &caught, .control = &control},
       .input_file = std::move(file),
       .inspector = [&summary](const Document& input, const std::vector<PrintedSentence>& printed) {
         take_written(summary, input, printed);
       }});
  if (summary_made(result, out)) {
    summary.ok = true;
  } else {
    fail(summary,
         diagnostics.failure.empty() ? "no summary could be made" : std::move(diagnostics.failure));
  }
  summary.notes = all_notes(caught, std::move(diagnostics.notes));
}

}  // namespace varneth
