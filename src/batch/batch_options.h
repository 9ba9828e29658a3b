// SPDX-License-Identifier: MIT
// The command line of `varneth`: what to summarise, how, and how to print it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace varneth::batch {

// Exit statuses of `varneth`.
constexpr int EXIT_ALL_SUMMARISED = 0;
constexpr int EXIT_SOME_FAILED = 1;
constexpr int EXIT_USAGE = 2;

// The most jobs at once; more are cut down to it.
constexpr int MAX_JOBS = 1024;

// What the summaries are asked for, as the command line gave it.
struct SummarySettings {
  int sentences = 5;
  int percent = 0;  // above 0: this percentage instead of `sentences`
  bool document_order = false;
  int min_relevance = 50;
  int min_document_relevance = 5;
  std::optional<std::string> reference;
  std::optional<std::string> encoding;
};

struct BatchOptions {
  SummarySettings summary;
  bool json = false;
  bool quiet = false;  // no relevance lines in text
  int jobs = 1;
  int conversions = 1;             // PDF and Word documents converted at once
  std::string input_type = "txt";  // what standard input is, as a PATH "-"
  std::vector<std::string> paths;
  std::optional<std::string> files_from;  // "-": standard input
  bool null_separated = false;
  std::optional<bool> progress;  // unset: when standard error is a terminal
};

// Reads the command line into `options`. Returns nothing when the documents are to be
// summarised; else the exit status, after printing the help or the version on
// standard output, or what is wrong on standard error.
std::optional<int> parse_batch_options(int argc, char** argv, BatchOptions& options);

// Prints why the command line is refused, as parse_batch_options does; EXIT_USAGE.
int refuse(const std::string& why);

// The number of processors this process may run on; at least 1.
int available_cores();

}  // namespace varneth::batch
