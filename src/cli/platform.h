// What the front end needs of the operating system: the command-line text as the
// start-up code would deliver it.
#pragma once

#include <string>

namespace varneth {

// argv[1], argv[2], ... joined by single spaces, each argument that contains a space
// enclosed in double quotes.
std::string build_command_line(int argc, char** argv);

}  // namespace varneth
