// SPDX-License-Identifier: MIT
// Running a helper program without a shell and taking what it prints.
#pragma once

#include <string>
#include <vector>

namespace varneth::convert {

enum class HelperResult {
  printed,           // it exited with status 0
  not_started,       // it could not be started
  printed_too_much,  // it printed more than allowed and was stopped
  failed,            // it ended otherwise
};

// Runs the program at `args[0]` with the argument vector `args`, standard input from
// /dev/null and standard error discarded, and collects its standard output (at most
// `max_bytes`) into `out`. Sets a one-line `error` unless the result is `printed`.
HelperResult run_helper(const std::vector<std::string>& args, std::size_t max_bytes,
                        std::string& out, std::string& error);

}  // namespace varneth::convert
