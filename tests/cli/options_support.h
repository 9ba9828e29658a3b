// SPDX-License-Identifier: MIT
// parse_options as the option tests call it: with argument 0 added and what it prints
// caught.
#pragma once

#include <string>
#include <vector>

#include "common/settings.h"

namespace varneth::test {

// The start of the usage text.
inline constexpr const char* USAGE_START =
    "Parameter missing\n Varneth-Summarizer <File>  [-r<reference";

struct Parsed {
  int result;
  Settings settings;
  std::string out;
  std::string err;
};

// Parses `args` (argument 0 "/opt/prog/Varneth-Summarizer" is added) with the given
// registry file and $TMPDIR (none when empty). On Windows neither is read: the
// registry is the system's, the temporary folder the user's.
Parsed parse(std::vector<std::string> args, const std::string& registry = "/nonexistent.reg",
             const std::string& tmpdir = "");

}  // namespace varneth::test
