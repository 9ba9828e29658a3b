#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "cli/platform.h"

#ifndef VARNETH_SYSCONFDIR
#error "VARNETH_SYSCONFDIR must name the system configuration directory"
#endif

namespace varneth {
namespace {

// Where the registry file lies, relative to a configuration directory.
constexpr const char* REGISTRY_FILE = "varneth/registry.reg";

bool exists(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0;
}

}  // namespace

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
  const std::filesystem::path program = executable_path();
  if (program.is_absolute()) {
    // The executable is resolved, so its folder's parent is the installation prefix.
    const std::string beside =
        (program.parent_path().parent_path() / "etc" / REGISTRY_FILE).string();
    if (exists(beside)) return beside;
  }
  return std::string(VARNETH_SYSCONFDIR) + "/" + REGISTRY_FILE;
}

std::string temp_folder(std::size_t max_length) {
  const char* folder = std::getenv("TMPDIR");
  if (folder != nullptr && folder[0] == '/' && std::strlen(folder) <= max_length) return folder;
  return "/tmp";
}

void open_standard_streams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor, which is `fd`: the ones below it are open by now.
    const int null = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null > STDERR_FILENO) close(null);
  }
}

}  // namespace varneth
