#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "cli/platform.h"

#ifndef VARNETH_SYSCONFDIR
#define VARNETH_SYSCONFDIR "/etc"
#endif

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

std::string executable_path() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return "NULL";
    if (static_cast<std::size_t>(length) < path.size()) {
      path.resize(static_cast<std::size_t>(length));
      return path;
    }
    path.resize(path.size() * 2);  // the link may have been cut: try a larger buffer
  }
}

std::string registry_file_path() {
  const char* named = std::getenv("VARNETH_REGISTRY");
  if (named != nullptr && named[0] != '\0') return named;
  return VARNETH_SYSCONFDIR "/varneth/registry.reg";
}

}  // namespace varneth
