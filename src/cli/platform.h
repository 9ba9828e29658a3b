// SPDX-License-Identifier: MIT
// What the front end needs of the operating system: the command-line text as the
// start-up code would deliver it, and standard streams that are open.
#pragma once

#include <string>

namespace varneth {

// argv[1], argv[2], ... joined by single spaces, each argument that contains a space
// enclosed in double quotes.
std::string build_command_line(int argc, char** argv);

// Windows: the process's command line (GetCommandLineW) after the program's name and
// the blanks behind it, in UTF-8, which the program splits itself.
std::string command_text_after_program();

// Opens /dev/null on each standard descriptor that is closed, so that no file the
// program opens takes its place and what is written there is dropped harmlessly. On
// Windows NUL, as the C runtime's descriptor and as the standard handle, which the
// converters are given.
void open_standard_streams();

}  // namespace varneth
