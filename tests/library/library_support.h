// SPDX-License-Identifier: MIT
// Shared by the library's tests: the documents and option sets they run, what the
// program prints for them taken apart, and a summary of the library in the same form.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "library/library_test_env.h"
#include "support/run_program.h"
#include "varneth/varneth.h"

namespace varneth::test {

// How the library's reason for a document of a kind not read ends: the kinds it reads.
inline const std::string LIBRARY_READ_KINDS =
    "; the library reads .htm, .html, .xml, .txt, .pdf, .doc, .docx, .odt, .epub and .rtf, each "
    "also compressed (.gz, .bz2, .xz, .zst)";

// One sentence of a summary: its relevance, when known, and its text in UTF-8.
struct SummaryLine {
  std::optional<int32_t> relevance;
  std::string text;

  friend bool operator==(const SummaryLine&, const SummaryLine&) = default;
};

// A summary as the program gives it, or as the library does, in the same terms.
struct SummaryView {
  bool ok = false;
  std::string error;  // the reason of a failure
  // The library's status; none for the program's output and an example's.
  std::optional<varneth_status> status;
  std::vector<std::string> notes;  // a converter's lines, then the other diagnostics
  std::vector<SummaryLine> sentences;
  // The relevance lines of the program's ranked output that no sentence follows: a
  // sentence with the same score as the one before it is not printed there.
  std::set<int32_t> hidden_relevance;
};

// The documents the agreement tests run: the examples, the golden cases' documents
// (in Windows-1252, UTF-8 and UTF-16), the reader's fixtures, a UTF-8 text and real
// PDF and Word documents; absolute paths.
std::vector<std::string> agreement_documents();

// The option sets they run, in the program's syntax: counts, percentages, document
// order, lowered and failed thresholds, a reference, an encoding given.
std::vector<std::vector<std::string>> agreement_option_sets();

// What `program` (the built one unless given, run as `run` says: by default without an
// installation, so that its data directory is the build folder) prints for
// `document` with `options`: the sentences of its -q -u output, in UTF-8 with a NUL
// as U+FFFD, each with the relevance of its line in the output without -q (in
// document order the relevance the sentence has in ranked order, where it shows one),
// and the lines of its standard error: what a converter printed, then its
// diagnostics.
SummaryView program_summary(const std::string& document, const std::vector<std::string>& options,
                            const std::string& program = VARNETH_PROGRAM,
                            const RunOptions& run = {});

// Expects the library's summary, directly or through an example, to agree with the
// program's: the same outcome, reason (with library_reason's list of kinds) and
// sentences, each with the relevance of its line. Where the program's output with
// relevance lines does not show a sentence (a sentence with the same score as the one before it),
// the relevance must be that of a line without a sentence, unless that output was cut at its
// buffer. The notes are compared with `notes`.
void expect_agreement(const SummaryView& library, const SummaryView& program, bool notes = true);

// The reason the library gives for a failure that the program explains by `error`: the
// same, but a kind not read is followed by the library's kinds, not the program's.
std::string library_reason(std::string error);

// The status that the library gives for a failure the program explains by `error`.
varneth_status expected_status(const std::string& error);

// The same options for the library.
// (a value the setters refuse fails the test).
OptionsPtr library_options(const std::vector<std::string>& options);

// A summary of the library in those terms; the relevance is always known.
SummaryView library_view(const varneth_summary* summary);

// `view` with the document's `path` in its reason and notes replaced by `name`: what a
// summary of the document's bytes says.
SummaryView renamed(SummaryView view, const std::string& path, const std::string& name);

// The name that a document held in memory goes by: "<buffer>" and the extension of
// `path`.
std::string buffer_name(const std::string& path);

// What an example printed: its lines "RELEVANCE<TAB>TEXT", its status 0 for a summary,
// and the last line of its standard error, after `prefix`, as the reason of a failure.
SummaryView example_view(const RunResult& result, const std::string& prefix);

// The text with each NUL character as U+FFFD, as the library hands it out.
std::string without_nul(const std::string& text);

// A name for a test made of a document's file name and options.
std::string case_name(const std::string& document, const std::vector<std::string>& options);

}  // namespace varneth::test
