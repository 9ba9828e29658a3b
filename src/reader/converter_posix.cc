// SPDX-License-Identifier: MIT
// The converter is started with fork and execve rather than posix_spawn, which cannot
// make it die with us (PR_SET_PDEATHSIG). Between fork and execve the child makes only
// async-signal-safe calls, on what the parent prepared, since another thread may have
// held a lock of the allocator at the fork.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/file_access.h"
#include "reader/converter.h"

extern char** environ;

namespace varneth {
namespace {

constexpr const char* DESCRIPTOR_PREFIX = "/proc/self/fd/";
constexpr int EXIT_NOT_STARTED = 127;
// How often the wait for a caught output's end looks whether the converter has ended:
// a process that it left behind may keep the output open.
constexpr int OUTPUT_POLL_MS = 100;

std::string system_reason(int error) { return std::system_category().message(error); }

std::string describe_end(int status) {
  if (WIFEXITED(status)) {
    const int code = WEXITSTATUS(status);
    return code == 0 ? "" : "failed with exit status " + std::to_string(code);
  }
  if (WIFSIGNALED(status)) return "was ended by signal " + std::to_string(WTERMSIG(status));
  return "ended in an unknown way";
}

// The descriptor N that `path` names as /proc/self/fd/N, when N is above 2; else -1.
int named_descriptor(const char* path) {
  const std::size_t prefix = std::strlen(DESCRIPTOR_PREFIX);
  if (std::strncmp(path, DESCRIPTOR_PREFIX, prefix) != 0) return -1;
  const char* digits = path + prefix;
  const std::size_t count = std::strlen(digits);
  if (count == 0 || count > 9) return -1;
  int fd = 0;
  for (const char* c = digits; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return -1;
    fd = fd * 10 + (*c - '0');
  }
  return fd > STDERR_FILENO ? fd : -1;
}

// A close-on-exec pipe whose ends this object closes.
struct Pipe {
  int read_end = -1;
  int write_end = -1;

  Pipe() = default;
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    close_write();
    if (read_end >= 0) close(read_end);
  }
  bool open() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    read_end = above_standard_streams(ends[0]);
    write_end = above_standard_streams(ends[1]);
    return read_end >= 0 && write_end >= 0;
  }
  void close_write() {
    if (write_end >= 0) close(write_end);
    write_end = -1;
  }
};

enum class ChildOutput {
  onto_stderr,  // standard output onto our standard error, which is open
  caught,       // both into the output pipe
  discarded,    // both to /dev/null: we have no standard error
};

// What the child needs, prepared before the fork.
struct ChildPlan {
  char* const* argv;
  ChildOutput output;
  int output_fd;     // with ChildOutput::caught
  int inherited_fd;  // the descriptor the document path names, or -1
  int report_fd;     // where an errno that prevents the start goes
  pid_t parent;
  const sigset_t* mask;  // the signal mask to run the converter with
};

// The child's copy of `fd` as its descriptor `target`, kept across execve.
bool place(int fd, int target) {
  if (fd == target) return fcntl(fd, F_SETFD, 0) == 0;
  return dup2(fd, target) == target;
}

bool set_up_streams(const ChildPlan& plan) {
  const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (input < 0 || !place(input, STDIN_FILENO)) return false;
  switch (plan.output) {
    case ChildOutput::onto_stderr:
      return place(STDERR_FILENO, STDOUT_FILENO);
    case ChildOutput::caught:
      return place(plan.output_fd, STDOUT_FILENO) && place(plan.output_fd, STDERR_FILENO);
    case ChildOutput::discarded:
      break;
  }
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  return null >= 0 && place(null, STDOUT_FILENO) && place(null, STDERR_FILENO);
}

// Every descriptor above the standard ones closes at execve, but the named one.
bool set_up_descriptors(const ChildPlan& plan) {
  close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);  // older kernels: ours are anyway
  return plan.inherited_fd < 0 || fcntl(plan.inherited_fd, F_SETFD, 0) == 0;
}

// Our signal handlers mean nothing in the converter; an ignored signal stays ignored.
void reset_signal_actions() {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    struct sigaction current;
    if (signal_number == SIGKILL || signal_number == SIGSTOP ||
        sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN ||
        current.sa_handler == SIG_DFL) {
      continue;
    }
    sigaction(signal_number, &default_action, nullptr);
  }
}

[[noreturn]] void report_and_exit(int report_fd) {
  const int error = errno;
  const ssize_t ignored = write(report_fd, &error, sizeof error);
  (void)ignored;
  _exit(EXIT_NOT_STARTED);
}

// In the child, with every signal blocked.
[[noreturn]] void become_converter(const ChildPlan& plan) {
  reset_signal_actions();
  // Should we have died before prctl, the child is another's already: it ends.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != plan.parent) {
    _exit(EXIT_NOT_STARTED);
  }
  if (!set_up_streams(plan) || !set_up_descriptors(plan)) report_and_exit(plan.report_fd);
  pthread_sigmask(SIG_SETMASK, plan.mask, nullptr);
  execve(plan.argv[0], plan.argv, environ);
  report_and_exit(plan.report_fd);
}

// Forks the converter with every signal blocked, so that it is recorded in `control`
// before a signal handler of ours can look; -1 with errno when it cannot.
pid_t start_child(ChildPlan& plan, ConversionControl& control) {
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  plan.mask = &previous;
  plan.parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) become_converter(plan);
  const int error = errno;
  if (pid > 0) control.set_converter(pid);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return pid;
}

// The errno that kept the child from starting the converter, or 0 once it runs.
int start_error(int report_fd) {
  int error = 0;
  ssize_t length;
  while ((length = read(report_fd, &error, sizeof error)) < 0 && errno == EINTR) {
  }
  return length == sizeof error ? error : 0;
}

bool has_ended(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == pid;
}

// Reads the caught output until its end, or until the converter has ended and nothing
// more is there; keeps the first MAX_CAUGHT_OUTPUT bytes.
void read_caught(int fd, pid_t pid, std::string& caught) {
  const std::size_t limit = caught.size() + MAX_CAUGHT_OUTPUT;
  char chunk[4096];
  pollfd ready{fd, POLLIN, 0};
  for (;;) {
    const int events = poll(&ready, 1, OUTPUT_POLL_MS);
    if (events < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (events == 0) {
      if (has_ended(pid) && poll(&ready, 1, 0) == 0) return;
      continue;
    }
    const ssize_t length = read(fd, chunk, sizeof chunk);
    if (length < 0 && errno == EINTR) continue;
    if (length <= 0) return;
    caught.append(chunk, std::min(limit - caught.size(), static_cast<std::size_t>(length)));
  }
}

// Waits for the converter's end without reaping it, then reaps it unless a cancel
// has taken it over.
std::string wait_for_end(pid_t pid, ConversionControl& control) {
  siginfo_t info{};
  while (waitid(P_PID, pid, &info, WEXITED | WNOWAIT) != 0) {
    if (errno == ECHILD) break;  // a cancel reaped it
    if (errno != EINTR) return "cannot be waited for: " + system_reason(errno);
  }
  if (!control.take_converter(pid)) return CONVERSION_CANCELLED;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return "cannot be waited for: " + system_reason(errno);
  }
  return describe_end(status);
}

}  // namespace

std::string descriptor_path(int fd) { return DESCRIPTOR_PREFIX + std::to_string(fd); }

ConversionDir::ConversionDir(const char* temp_html_path, bool keep, ConversionControl& control)
    : control_(control), keep_(keep) {
  const std::string path = temp_html_path;
  const std::size_t name_start = path.rfind('/') + 1;  // 0 when there is no '/'
  const std::string pattern = path.substr(0, name_start) + "vrncv.XXXXXX";
  const char* dir = control.make_folder(pattern.c_str());
  if (dir == nullptr) {
    failure_ = system_reason(errno);
    return;
  }
  dir_ = dir;
  output_path_ = dir_ + "/" + path.substr(name_start);
}

ConversionDir::~ConversionDir() {
  if (!created()) return;
  if (!keep_) {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  control_.forget_folder();
}

std::string run_converter(const char* program, const char* document_path, const char* output_path,
                          ConversionControl& control, std::string* caught) {
  if (control.cancelled()) return CONVERSION_CANCELLED;
  char* argv[] = {const_cast<char*>(program), const_cast<char*>(document_path),
                  const_cast<char*>(output_path), nullptr};
  Pipe report, output;
  if (!report.open() || (caught != nullptr && !output.open())) {
    return CONVERTER_NOT_STARTED + system_reason(errno);
  }
  // Nothing the converter prints may mix into the summary on our standard output.
  const ChildOutput where = caught != nullptr                     ? ChildOutput::caught
                            : fcntl(STDERR_FILENO, F_GETFD) != -1 ? ChildOutput::onto_stderr
                                                                  : ChildOutput::discarded;
  ChildPlan plan{argv, where,  output.write_end, named_descriptor(document_path), report.write_end,
                 0,    nullptr};
  const pid_t pid = start_child(plan, control);
  if (pid < 0) return CONVERTER_NOT_STARTED + system_reason(errno);
  report.close_write();
  output.close_write();
  const int error = start_error(report.read_end);
  if (caught != nullptr) read_caught(output.read_end, pid, *caught);
  const std::string ending = wait_for_end(pid, control);
  return error != 0 ? CONVERTER_NOT_STARTED + system_reason(error) : ending;
}

}  // namespace varneth
