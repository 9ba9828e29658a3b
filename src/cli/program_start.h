// SPDX-License-Identifier: MIT
// From the command-line text that the start-up code delivers to the exit status: the
// part of a run that every entry point shares.
#pragma once

#include <cstdint>
#include <string>

namespace varneth {

// Makes sure of the standard streams and of the handlers that end a conversion with
// the program, puts the program's own path first, splits `command_text` (the text
// after the program's name) into the argument vector and runs the front end. Returns
// its exit status (cli/exit_status.h), or EXIT_REFUSED when the program path or the
// number of arguments does not fit the argument vector (with a message on standard
// error).
int32_t start_program(std::string command_text);

}  // namespace varneth
