// SPDX-License-Identifier: MIT
// The process entry point: rebuilds the command-line text that the program splits
// itself, and runs the program on it. The exit status is the result's low byte, so
// that a refused command line (-1) ends with 255.
#include "cli/platform.h"
#include "cli/program_start.h"

int main(int argc, char** argv) {
  return varneth::start_program(varneth::build_command_line(argc, argv)) & 0xFF;
}
