// The process entry point: makes sure of the standard streams and of the handlers that
// end a conversion with the program, rebuilds the command-line text that the program
// splits itself, and hands the argument vector to the front end.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/front_end.h"
#include "cli/platform.h"
#include "cli/termination.h"
#include "common/settings.h"
#include "installation/platform_paths.h"

int main(int argc, char** argv) {
  varneth::open_standard_streams();
  varneth::handle_termination_signals();
  std::string text = varneth::build_command_line(argc, argv);
  std::vector<char> line(text.begin(), text.end());
  line.push_back('\0');

  // Argument 0 lives in a buffer of its own, like every path of the settings.
  const std::string program = varneth::executable_path();
  if (program.size() >= varneth::SETTINGS_TEXT_SIZE) {
    std::fprintf(stderr, "Error program path longer than %d bytes\n",
                 varneth::SETTINGS_TEXT_SIZE - 1);
    return varneth::EXIT_REFUSED & 0xFF;
  }
  char arg0[varneth::SETTINGS_TEXT_SIZE];
  std::memcpy(arg0, program.c_str(), program.size() + 1);

  varneth::ArgumentVector args;
  if (!varneth::split_command_line(line.data(), arg0, args)) {
    std::fprintf(stderr, "Error more than %d arguments\n", varneth::ARGUMENT_SLOTS - 1);
    return varneth::EXIT_REFUSED & 0xFF;
  }
  return varneth::main(args.argc, args.argv) & 0xFF;
}
