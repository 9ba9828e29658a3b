// SPDX-License-Identifier: MIT
// The texts that the front end prints about the program itself: the usage text, the
// help, the version.
#pragma once

namespace varneth {

inline constexpr const char* PROGRAM_NAME = "Varneth-Summarizer";

// The usage text, on standard output: what a refused command line prints.
void print_usage();

// The usage text without its first line "Parameter missing", followed by the options
// that only this build knows, on standard output.
void print_help();

// "Varneth-Summarizer X.Y.Z" on standard output.
void print_version();

}  // namespace varneth
