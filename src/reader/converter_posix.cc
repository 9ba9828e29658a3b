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
namespace {

std::string system_reason(int error) { return std::system_category().message(error); }

std::string describe_end(int status) {
  if (WIFEXITED(status)) {
    const int code = WEXITSTATUS(status);
    return code == 0 ? "" : "failed with exit status " + std::to_string(code);
  }
  if (WIFSIGNALED(status)) return "was ended by signal " + std::to_string(WTERMSIG(status));
  return "ended in an unknown way";
}

}  // namespace

ConversionDir::ConversionDir(const char* temp_html_path, bool keep) : keep_(keep) {
  const std::string path = temp_html_path;
  const std::size_t name_start = path.rfind('/') + 1;  // 0 when there is no '/'
  std::string dir = path.substr(0, name_start) + "vrncv.XXXXXX";
  if (mkdtemp(dir.data()) == nullptr) {
    failure_ = system_reason(errno);
    return;
  }
  dir_ = std::move(dir);
  output_path_ = dir_ + "/" + path.substr(name_start);
}

ConversionDir::~ConversionDir() {
  if (!created() || keep_) return;
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::string run_converter(const char* program, const char* document_path, const char* output_path) {
  posix_spawn_file_actions_t actions;
  int error = posix_spawn_file_actions_init(&actions);
  if (error != 0) return "cannot be started: " + system_reason(error);
  // Nothing the converter prints may mix into the summary on our standard output.
  error = posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (error == 0) error = posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  char* argv[] = {const_cast<char*>(program), const_cast<char*>(document_path),
                  const_cast<char*>(output_path), nullptr};
  pid_t child;
  if (error == 0) error = posix_spawn(&child, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return "cannot be started: " + system_reason(error);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return "cannot be waited for: " + system_reason(errno);
  }
  return describe_end(status);
}

}  // namespace varneth
