// SPDX-License-Identifier: MIT
// The front end's main routine: parse the options, run the pipeline once, print.
#pragma once

#include <cstdint>

#include "common/settings.h"
#include "summary/pipeline.h"

namespace varneth {

// How the settings ask for the sentence budget: a percentage when `shrink_percent` is
// above 0, else a count of Sentences.
SentenceBudget sentence_budget(const Settings& settings);

// Runs one summary for the argument vector and prints it on standard output, and its
// diagnostics on standard error; or prints the help or the version when "--help" or
// "--version" is the only argument. Returns an exit status of cli/exit_status.h:
// EXIT_REFUSED when the command line was refused, EXIT_NO_SUMMARY when the pipeline
// failed, else EXIT_SUMMARY.
int32_t main(int argc, char** argv);

}  // namespace varneth
