// SPDX-License-Identifier: MIT
#include "cli/front_end.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "cli/exit_status.h"
#include "cli/options.h"
#include "cli/termination.h"
#include "cli/usage.h"
#include "common/file_access.h"

namespace varneth {
namespace {

// One diagnostic on standard error, after the program's name; a line break in it (a
// file name may hold one) is written as "\n", so that each stays one line. The paths
// in it are printed as every path is (common/file_access.h).
void print_diagnostic(const std::string& text) {
  std::string line = std::string(PROGRAM_NAME) + ": ";
  for (const char c : text) {
    if (c == '\n') {
      line += "\\n";
    } else {
      line += c;
    }
  }
  line = printed_form(line) + '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// The notes in the order they arose, then the failure, which ended the run.
void print_diagnostics(const Diagnostics& diagnostics) {
  for (const std::string& note : diagnostics.notes) print_diagnostic(note);
  if (!diagnostics.failure.empty()) print_diagnostic(diagnostics.failure);
}

// Whether everything written to standard output reached it. The reason of a failed
// write is kept until the diagnostics are printed, after the notes.
struct OutputCheck {
  bool written = true;
  int reason = 0;
};

OutputCheck flush_output() {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return {};
  return {false, errno != 0 ? errno : EIO};
}

// The exit status once the output is checked: a write that failed is a failure.
int32_t checked_status(const OutputCheck& check, int32_t status) {
  if (check.written) return status;
  print_diagnostic(std::string("cannot write the output: ") + std::strerror(check.reason));
  return EXIT_NO_SUMMARY;
}

// The program's one summary: the settings as a request to the pipeline's core. The
// label was checked when the options were read.
SummaryResult summarize_settings(const Settings& settings, OutputBuffer& out) {
  const std::optional<Encoding> chosen = settings.encoding_label[0] != '\0'
                                             ? parse_encoding_label(settings.encoding_label)
                                             : std::nullopt;
  const Installation installation = make_installation(settings.data_dir, settings.temp_html_path);
  return run_summary({.input_path = settings.input_path,
                      .reference_path = settings.reference_path,
                      .budget = sentence_budget(settings),
                      .min_relevance = settings.min_relevance,
                      .min_doc_relevance = settings.min_doc_relevance,
                      .document_order = settings.original_order == 1,
                      .encoding = chosen ? &*chosen : nullptr,
                      .quiet = settings.quiet,
                      .utf8_output = settings.utf8_output == 1},
                     installation, {.control = &program_conversion()}, out);
}

// The program's output of a result: percent mode's count before everything else on
// standard output, the summary (or the message) in `out` written whole (a NUL byte of
// the document is printed like any other), then the diagnostics on standard error.
int32_t print_result(const SummaryResult& result, const OutputBuffer& out) {
  if (result.percent_count) std::printf("Anzahl %d\n", *result.percent_count);
  std::fputs("Varneth Summary:\n\n", stdout);
  std::fwrite(out.data, 1, static_cast<std::size_t>(out.length), stdout);
  std::fputc('\n', stdout);
  const OutputCheck check = flush_output();
  print_diagnostics(result.diagnostics);
  const bool made = result.diagnostics.kind == FailureKind::none;
  return checked_status(check, made ? EXIT_SUMMARY : EXIT_NO_SUMMARY);
}

bool is_only_argument(int argc, char** argv, const char* option) {
  return argc == 2 && std::strcmp(argv[1], option) == 0;
}

}  // namespace

SentenceBudget sentence_budget(const Settings& settings) {
  return sentence_budget(settings.shrink_percent, settings.max_sentences);
}

int32_t main(int argc, char** argv) {
  if (is_only_argument(argc, argv, "--help")) {
    print_help();
    return checked_status(flush_output(), EXIT_SUMMARY);
  }
  if (is_only_argument(argc, argv, "--version")) {
    print_version();
    return checked_status(flush_output(), EXIT_SUMMARY);
  }
  Settings settings;
  if (parse_options(settings, argc, argv) == 0) return EXIT_REFUSED;

  // Room for the summary's characters in UTF-8, not cleared: only what is written is
  // touched.
  const std::size_t capacity = summary_buffer_bytes(SUMMARY_BUFFER_SIZE);
  const auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
  buffer[0] = '\0';
  OutputBuffer out{buffer.get(), 0, static_cast<int32_t>(capacity)};
  const SummaryResult result = summarize_settings(settings, out);
  return print_result(result, out);
}

}  // namespace varneth
