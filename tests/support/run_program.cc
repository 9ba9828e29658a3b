// SPDX-License-Identifier: MIT
#include "support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// Starts a program as a child process, collects what it prints through two pipes and turns its end
// into a RunResult. run_program sets up the pipes, arguments and environment and spawns the child,
// then leaves the reading to drain. Both pipes must be read together and before the wait, since a
// child blocked on a full pipe would never end.
extern char** environ;

namespace varneth::test {
namespace {

std::vector<std::string> child_environment(const RunOptions& options) {
  std::vector<std::pair<std::string, std::string>> settings = {
      {"VARNETH_REGISTRY", "/nonexistent/varneth-test-registry.reg"}};
  settings.insert(settings.end(), options.env.begin(), options.env.end());
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) env.emplace_back(*entry);
  // Each setting first removes what stands under its name, so a later one wins: VARNETH_REGISTRY
  // from the options replaces the default, and an empty value leaves none.
  for (const auto& [name, value] : settings) {
    std::erase_if(env, [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
    if (!value.empty()) env.push_back(name + "=" + value);
  }
  return env;
}

// The pointers reach into `texts`, which must outlive the result unchanged. posix_spawn finds the
// end of the list by the null pointer.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (std::string& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

// Reads both pipes until they reach their end or the deadline passes; false on the
// deadline.
bool drain(int out_fd, int err_fd, RunResult& result, int timeout_seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  char chunk[65536];
  while (open > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    if (poll(fds, 2, static_cast<int>(left.count())) < 0) return false;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
      if (n > 0) {
        sinks[i]->append(chunk, static_cast<std::size_t>(n));
      } else {
        // poll skips a negative descriptor, so a finished pipe no longer wakes the loop while the
        // other is still open.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  return true;
}

}  // namespace

RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const RunOptions& options) {
  int out_pipe[2], err_pipe[2];
  // Close-on-exec, so that no other child started meanwhile inherits the pipes.
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  if (options.without_stderr) {
    posix_spawn_file_actions_addclose(&actions, 2);
  } else {
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  }
  if (!options.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.cwd.c_str());

  std::vector<std::string> arg_texts = args;
  std::vector<std::string> env_texts = child_environment(options);
  std::vector<char*> argv = pointers(arg_texts);
  std::vector<char*> envp = pointers(env_texts);
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write ends must be closed before drain, or neither pipe would ever reach its end.
  // With `without_stderr` the child holds no copy of the second, so `err` ends at once, empty.
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (spawned != 0) throw std::runtime_error("cannot start " + program);

  RunResult result{-1, "", ""};
  const bool finished = drain(out_pipe[0], err_pipe[0], result, options.timeout_seconds);
  // waitpid below has no time limit, so a child that hangs must be killed first.
  if (!finished) kill(pid, SIGKILL);
  close(out_pipe[0]);
  close(err_pipe[0]);
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  // A child ended by a signal or by the time limit keeps -1.
  if (finished && WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
  return result;
}

RunResult run_summarizer(const std::vector<std::string>& args, const RunOptions& options) {
  // run_program passes `args` on as they are, so argument 0 has to be put in front here.
  std::vector<std::string> full = {VARNETH_PROGRAM};
  full.insert(full.end(), args.begin(), args.end());
  return run_program(VARNETH_PROGRAM, full, options);
}

std::string as_printed(const std::string& text) { return text; }

std::string as_written(const std::string& printed) { return printed; }

}  // namespace varneth::test
