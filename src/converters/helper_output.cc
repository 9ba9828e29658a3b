// SPDX-License-Identifier: MIT
#include "converters/helper_output.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "converters/converter_process.h"

// Runs a program with its standard output tied to a pipe, and collects what it prints up to a
// limit. run_helper() creates the pipe, spawns the program, drains the pipe and only then waits
// for the exit status, which together with the limit decides the result.
extern char** environ;

namespace varneth::convert {
namespace {

// Owns the two ends of a pipe.
struct Pipe {
  int fds[2] = {-1, -1};
  Pipe() {
    // Close-on-exec keeps both ends from the helper; the copy that dup2 makes for its standard
    // output lacks the flag and stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) fds[0] = fds[1] = -1;
  }
  ~Pipe() {
    close_end(0);
    close_end(1);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  void close_end(int end) {
    if (fds[end] >= 0) close(fds[end]);
    fds[end] = -1;
  }
};

pid_t spawn(const std::vector<std::string>& args, int stdout_fd) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  if (posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) != 0 ||
      posix_spawn_file_actions_adddup2(&actions, stdout_fd, STDOUT_FILENO) != 0 ||
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return -1;
  }
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so `args[0]` must be a path to the program.
  const int result = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return result == 0 ? pid : -1;
}

// Reads until the end of the pipe or past `max_bytes`; false in the latter case.
bool read_all(int fd, std::size_t max_bytes, std::string& out) {
  char chunk[65536];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return true;
    out.append(chunk, static_cast<std::size_t>(n));
    // Checked after appending, so `out` can end up longer than the limit by up to one chunk.
    if (out.size() > max_bytes) return false;
  }
}

}  // namespace

HelperResult run_helper(const std::vector<std::string>& args, std::size_t max_bytes,
                        std::string& out, std::string& error) {
  Pipe output;
  if (output.fds[0] < 0) {
    error = std::string("cannot create a pipe: ") + std::strerror(errno);
    return HelperResult::not_started;
  }
  const pid_t pid = spawn(args, output.fds[1]);
  if (pid < 0) {
    error = "cannot start " + args[0];
    return HelperResult::not_started;
  }
  set_helper_process(pid);
  // While this process holds the write end, the read below would not see the end of the pipe.
  output.close_end(1);
  const bool fits = read_all(output.fds[0], max_bytes, out);
  // Killed before the wait, since a helper blocked on a full pipe would not exit.
  if (!fits) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  set_helper_process(0);
  // Tested before the status, which would report the kill above as a plain failure.
  if (!fits) {
    error = args[0] + " printed more than " + std::to_string(max_bytes) + " bytes";
    return HelperResult::printed_too_much;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = args[0] + " failed";
    return HelperResult::failed;
  }
  return HelperResult::printed;
}

}  // namespace varneth::convert
