// SPDX-License-Identifier: MIT
// What the exit-status tests of every platform share: a table row of an outcome, how
// it is checked, and a copy of the program that is its own installation.
#pragma once

#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace varneth::test {

inline const std::string HEADING = "Varneth Summary:\n\n";
inline const std::string NO_SUMMARY = HEADING + "Zusammenfassung konnte nicht erstellt werden\n";
inline const std::string PREFIX = "Varneth-Summarizer: ";
inline const std::string READ_KINDS =
    "; the program reads .htm, .html, .xml, .txt, .pdf and .doc\n";

std::string repeat(const std::string& text, int times);

// A copy of the program named `name` in the folder "portable" of `dir`, which is its
// data directory.
std::string portable_copy(const TempDir& dir, const std::string& name);

struct Outcome {
  const char* name;
  std::vector<std::string> args;  // args[0] is the program
  std::string out;                // the whole of standard output, or its start...
  bool out_whole;                 // ...when false
  std::string err;
  int status;  // as a POSIX parent sees it: 255 for a refused command line
};

// Runs the row's command line and checks what it printed, each LF as CR LF on
// Windows, and its status.
void expect_outcome(const Outcome& c, const RunOptions& options = {});

}  // namespace varneth::test
