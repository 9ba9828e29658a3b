// What the front end needs of the operating system: the command-line text as the
// start-up code would deliver it, the program's own path, and the registry file.
#pragma once

#include <string>

namespace varneth {

// argv[1], argv[2], ... joined by single spaces, each argument that contains a space
// enclosed in double quotes.
std::string build_command_line(int argc, char** argv);

// The resolved path of the running executable, or "NULL" when it cannot be read.
std::string executable_path();

// The registry file: $VARNETH_REGISTRY when set and not empty, else the one in the
// system configuration directory chosen at build time.
std::string registry_file_path();

}  // namespace varneth
