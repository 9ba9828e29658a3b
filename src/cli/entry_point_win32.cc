// SPDX-License-Identifier: MIT
// The process entry point on Windows: the start-up code delivers the command-line text
// after the program's name and the blanks behind it, which the program splits itself.
// The result is the exit status, so that a refused command line ends with -1.
#include <windows.h>

#include "cli/program_start.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR command_text, int) {
  return varneth::start_program(command_text);
}
