// SPDX-License-Identifier: MIT
// Running the built program (or any program) as a child process, capturing what it
// prints, for the tests that check the program from outside.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace varneth::test {

struct RunResult {
  // Exit status 0..255 (on Windows the exit code's low byte, as a POSIX parent sees
  // it), or -1 when killed (a hang or a crash).
  int status;
  std::string out;
  std::string err;
  // On Windows the whole exit code, as a Windows parent sees it (GetExitCodeProcess).
  uint32_t exit_code = 0;
};

struct RunOptions {
  // Set in the child's environment (name, value); an empty value unsets it.
  std::vector<std::pair<std::string, std::string>> env;
  std::string cwd;              // working directory; empty keeps the current one
  int timeout_seconds = 120;    // a child still running then is killed: it hung
  bool without_stderr = false;  // the child has no standard error; `err` stays empty
  // On Windows: the arguments are UTF-8 and reach the child's wide command line as
  // they are, also what the ANSI code page lacks; otherwise they are in that code page.
  bool utf8_arguments = false;
};

// Runs `program` with `args` (argument 0 is the program itself). VARNETH_REGISTRY is
// pointed at a file that does not exist unless `options.env` sets it. On Windows the
// command line is the arguments joined by spaces, an argument with a space enclosed in
// double quotes unless it holds a double quote already: then it stands as written.
RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const RunOptions& options = {});

// Runs the built Varneth-Summarizer.
RunResult run_summarizer(const std::vector<std::string>& args, const RunOptions& options = {});

// `text` as a program prints it on standard output through the C library: on Windows
// in text mode, each LF as CR LF; elsewhere unchanged.
std::string as_printed(const std::string& text);

// What a program wrote to print `printed`: the inverse of as_printed.
std::string as_written(const std::string& printed);

}  // namespace varneth::test
