// SPDX-License-Identifier: MIT
#include "cli/program_start.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/front_end.h"
#include "cli/platform.h"
#include "cli/termination.h"
#include "common/settings.h"
#include "installation/platform_paths.h"

namespace varneth {

// Opens the standard streams before anything can print or open a file, and installs the handlers
// before a conversion can start.
int32_t start_program(std::string command_text) {
  open_standard_streams();
  handle_termination_signals();
  // The splitter writes NULs into this copy and the arguments point into it, so it must outlive
  // the front end's run.
  std::vector<char> line(command_text.begin(), command_text.end());
  line.push_back('\0');

  // Argument 0 lives in a buffer of its own, like every path of the settings.
  const std::string program = executable_path();
  // An equal length is refused too, as the NUL needs a byte.
  if (program.size() >= SETTINGS_TEXT_SIZE) {
    std::fprintf(stderr, "Error program path longer than %d bytes\n", SETTINGS_TEXT_SIZE - 1);
    return EXIT_REFUSED;
  }
  char arg0[SETTINGS_TEXT_SIZE];
  std::memcpy(arg0, program.c_str(), program.size() + 1);

  ArgumentVector args;
  if (!split_command_line(line.data(), arg0, args)) {
    std::fprintf(stderr, "Error more than %d arguments\n", ARGUMENT_SLOTS - 1);
    return EXIT_REFUSED;
  }
  return main(args.argc, args.argv);
}

}  // namespace varneth
