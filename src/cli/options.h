// SPDX-License-Identifier: MIT
// Reading the command-line options into Settings, and finding the installation.
#pragma once

#include <cstdint>

#include "common/settings.h"

namespace varneth {

// Fills `settings` from the arguments and from the installation found: its data
// directory and the converters' output file.
// Returns 1 when the pipeline should run, 0 when the command line was refused (after
// printing the usage text, or a message of why). May shorten arguments in place.
int parse_options(Settings& settings, int argc, char** argv);

// The decimal integer at the start of `text`, read as atoi does (leading blanks, a
// sign, digits; 0 without digits), saturated to the 32-bit range.
int32_t parse_number(const char* text);

}  // namespace varneth
