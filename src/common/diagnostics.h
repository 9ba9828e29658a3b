// SPDX-License-Identifier: MIT
// What a run has to say beyond its output: why it failed, and what else its user
// should know (a document read only up to a limit, an empty or a cut summary). The
// pipeline and the readers record into a Diagnostics that their caller passes down;
// they never print. Each text is one line of English that begins with the path it
// concerns, where there is one; the caller adds its own prefix when it prints them.
#pragma once

#include <string>
#include <vector>

namespace varneth {

// What kind of failure ended a run, for a caller that tells them apart.
enum class FailureKind {
  none,
  not_found,     // a document cannot be opened or read
  not_read,      // a kind of document that is not read
  no_sentences,  // a document without a sentence
  converter,     // a conversion that could not run or gave nothing
  encoding,      // a label that names no encoding
  installation,  // the installation cannot be used
  cancelled,     // the run was cancelled
  argument,      // a value that cannot be used
  memory,        // out of memory
};

struct Diagnostics {
  std::string failure;  // why there is no summary; empty when there is one
  FailureKind kind = FailureKind::none;
  std::vector<std::string> notes;  // in the order they arose
};

// Records why the run fails and its kind, unless `diagnostics` is null or already
// holds a failure: the first one recorded is the most specific.
void record_failure(Diagnostics* diagnostics, FailureKind kind, std::string text);

// Records a note, unless `diagnostics` is null.
void record_note(Diagnostics* diagnostics, std::string text);

}  // namespace varneth
