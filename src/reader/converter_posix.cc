#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "reader/converter.h"

extern char** environ;

namespace varneth {

ConversionDir::ConversionDir(const char* temp_html_path, bool keep) : keep_(keep) {
  const std::string path = temp_html_path;
  const std::size_t name_start = path.rfind('/') + 1;  // 0 when there is no '/'
  std::string dir = path.substr(0, name_start) + "vrncv.XXXXXX";
  if (mkdtemp(dir.data()) == nullptr) return;
  dir_ = std::move(dir);
  output_path_ = dir_ + "/" + path.substr(name_start);
}

ConversionDir::~ConversionDir() {
  if (!created() || keep_) return;
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void run_converter(const char* program, const char* document_path, const char* output_path) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return;
  // Nothing the converter prints may mix into the summary on our standard output.
  if (posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) != 0 ||
      posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return;
  }
  char* argv[] = {const_cast<char*>(program), const_cast<char*>(document_path),
                  const_cast<char*>(output_path), nullptr};
  pid_t child;
  const int started = posix_spawn(&child, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return;
  int status;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace varneth
