#include <cstring>

#include "cli/platform.h"

namespace varneth {

std::string build_command_line(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    const bool quote = std::strchr(argv[i], ' ') != nullptr;
    if (quote) text += '"';
    text += argv[i];
    if (quote) text += '"';
  }
  return text;
}

}  // namespace varneth
