// SPDX-License-Identifier: MIT
// The command line of `varneth`: what to summarise, how, and how to print it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "varneth/varneth.h"

namespace varneth::batch {

// Exit statuses of `varneth`.
constexpr int EXIT_ALL_SUMMARISED = 0;
constexpr int EXIT_SOME_FAILED = 1;
constexpr int EXIT_USAGE = 2;

struct BatchOptions {
  // The summary options, set from the fields below.
  std::shared_ptr<varneth_options> summary;
  std::string reference;
  std::string encoding;
  bool json = false;
  int jobs = 1;
  std::vector<std::string> paths;
  std::optional<std::string> files_from;  // "-": standard input
  bool null_separated = false;
  std::optional<bool> progress;  // unset: when standard error is a terminal
};

// Reads the command line into `options`. Returns nothing when the documents are to be
// summarised; else the exit status, after printing the help or the version on
// standard output, or what is wrong on standard error.
std::optional<int> parse_batch_options(int argc, char** argv, BatchOptions& options);

// The number of processors this process may run on; at least 1.
int available_cores();

}  // namespace varneth::batch
