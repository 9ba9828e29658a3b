// SPDX-License-Identifier: MIT
// The process entry point on Windows: the program takes its command line from the
// system in UTF-16, never the start-up code's ANSI text, which loses what the ANSI code
// page lacks and, after the program's name, any byte above 127 at the start of the
// first argument. The result is the exit status, so that a refused command line ends
// with -1.
#include <windows.h>

#include "cli/platform.h"
#include "cli/program_start.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return varneth::start_program(varneth::command_text_after_program());
}
