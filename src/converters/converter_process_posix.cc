// SPDX-License-Identifier: MIT
// The converters' limits and fault handling on POSIX systems: resource limits, which a
// helper program inherits, signals turned into one line, and an interval timer for
// the CPU time of one step.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "converters/converter_guard.h"
#include "converters/converter_process.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace varneth::convert {
namespace {

constexpr rlim_t CPU_SECONDS = 60;
constexpr unsigned WALL_CLOCK_SECONDS = 120;  // also ends a wait on a pipe or device
constexpr rlim_t FILE_SIZE = rlim_t{1} << 30;

char program_name[64];
char document_name[4096];  // the document path on one line, for the signal handler
char step_message[256];    // written only while the step limit is off
volatile sig_atomic_t helper_pid = 0;
volatile sig_atomic_t message_fd = STDERR_FILENO;  // where our one line goes
alignas(16) char signal_stack[1 << 16];

void write_text(const char* text) {
  ssize_t ignored = write(message_fd, text, std::strlen(text));
  (void)ignored;
}

const char* signal_reason(int signal_number) {
  switch (signal_number) {
    case SIGXCPU:
    case SIGALRM:
      return "reached the time limit, document not converted";
    case SIGPROF:
      return step_message;
    case SIGXFSZ:
      return "gave too large an output, document not converted";
    default:
      return "broke the converter, document not converted";
  }
}

// Runs in a signal handler: only async-signal-safe calls.
void on_fatal_signal(int signal_number) {
  if (helper_pid > 0) kill(helper_pid, SIGKILL);
  write_text(program_name);
  write_text(": ");
  if (document_name[0] != '\0') {
    write_text(document_name);
    write_text(" ");
  }
  write_text(signal_reason(signal_number));
  write_text("\n");
  _exit(EXIT_NOT_CONVERTED);
}

void limit(int resource, rlim_t soft, rlim_t hard) {
  const rlimit wanted{soft, hard};
  setrlimit(resource, &wanted);
}

}  // namespace

void set_document_name(const std::string& name) {
  std::snprintf(document_name, sizeof document_name, "%s", name.c_str());
}

const char* guarded_program() { return program_name; }
const char* guarded_document() { return document_name; }

void write_message(const std::string& text) { write_text(text.c_str()); }

// Keeps standard error for our own line: poppler, for one, prints "Out of memory"
// before it aborts.
void quiet_libraries() {
  const int kept = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (kept >= 0 && null >= 0 && dup2(null, STDERR_FILENO) == STDERR_FILENO) {
    message_fd = kept;
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(kept)));
#endif
  } else if (kept >= 0) {
    close(kept);
  }
  if (null >= 0 && null != STDERR_FILENO) close(null);
}

void guard_process(const char* program, std::size_t address_space) {
  std::snprintf(program_name, sizeof program_name, "%s", program);
  limit(RLIMIT_CPU, CPU_SECONDS, CPU_SECONDS + 2);
  limit(RLIMIT_FSIZE, FILE_SIZE, FILE_SIZE);
  limit(RLIMIT_CORE, 0, 0);  // a core file would land outside the output folder
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  limit(RLIMIT_AS, address_space, address_space);  // the sanitizers reserve far more
#else
  (void)address_space;
#endif
  stack_t alternate{};
  alternate.ss_sp = signal_stack;
  alternate.ss_size = sizeof signal_stack;
  sigaltstack(&alternate, nullptr);  // a stack overflow still reaches the handler
  struct sigaction action {};
  action.sa_handler = on_fatal_signal;
  action.sa_flags = SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int signal_number :
       {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGXCPU, SIGXFSZ, SIGALRM, SIGPROF}) {
    sigaction(signal_number, &action, nullptr);
  }
  alarm(WALL_CLOCK_SECONDS);
}

bool is_fifo_device_or_socket(const char* path) {
  struct stat status;
  if (stat(path, &status) != 0) return false;
  const mode_t mode = status.st_mode;
  return S_ISFIFO(mode) || S_ISCHR(mode) || S_ISBLK(mode) || S_ISSOCK(mode);
}

bool write_output(const char* path, const std::string& bytes, std::string& error) {
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = std::string("cannot write ") + path + ": " + std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const bool closed = close(fd) == 0;
  if (done == bytes.size() && closed) return true;
  error = std::string("cannot write ") + path;
  unlink(path);
  return false;
}

void set_helper_process(int pid) { helper_pid = pid; }

void limit_step(unsigned cpu_seconds, const std::string& reason) {
  const itimerval off{};
  setitimer(ITIMER_PROF, &off, nullptr);
  if (cpu_seconds == 0) return;
  std::snprintf(step_message, sizeof step_message, "%s", reason.c_str());
  const itimerval once{{0, 0}, {static_cast<time_t>(cpu_seconds), 0}};
  setitimer(ITIMER_PROF, &once, nullptr);
}

}  // namespace varneth::convert
