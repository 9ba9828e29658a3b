#include "converters/converter_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

namespace varneth::convert {
namespace {

constexpr rlim_t CPU_SECONDS = 60;
constexpr unsigned WALL_CLOCK_SECONDS = 120;  // also ends a wait on a pipe or device
constexpr rlim_t ADDRESS_SPACE = rlim_t{4} << 30;
constexpr rlim_t FILE_SIZE = rlim_t{1} << 30;

char program_name[64];
volatile sig_atomic_t helper_pid = 0;
alignas(16) char signal_stack[1 << 16];

void write_text(const char* text) {
  ssize_t ignored = write(STDERR_FILENO, text, std::strlen(text));
  (void)ignored;
}

const char* signal_reason(int signal_number) {
  switch (signal_number) {
    case SIGXCPU:
    case SIGALRM:
      return "time limit reached, document not converted\n";
    case SIGXFSZ:
      return "output too large, document not converted\n";
    default:
      return "the document broke the converter, document not converted\n";
  }
}

// Runs in a signal handler: only async-signal-safe calls.
void on_fatal_signal(int signal_number) {
  if (helper_pid > 0) kill(helper_pid, SIGKILL);
  write_text(program_name);
  write_text(": ");
  write_text(signal_reason(signal_number));
  _exit(EXIT_NOT_CONVERTED);
}

void limit(int resource, rlim_t soft, rlim_t hard) {
  const rlimit wanted{soft, hard};
  setrlimit(resource, &wanted);
}

// A hostile document must neither hang nor crash the summariser that waits for us.
void guard_process(const char* program) {
  std::snprintf(program_name, sizeof program_name, "%s", program);
  limit(RLIMIT_CPU, CPU_SECONDS, CPU_SECONDS + 2);
  limit(RLIMIT_FSIZE, FILE_SIZE, FILE_SIZE);
  limit(RLIMIT_CORE, 0, 0);  // a core file would land outside the output folder
#if !defined(__SANITIZE_ADDRESS__)
  limit(RLIMIT_AS, ADDRESS_SPACE, ADDRESS_SPACE);  // the sanitizer reserves far more
#endif
  stack_t alternate{};
  alternate.ss_sp = signal_stack;
  alternate.ss_size = sizeof signal_stack;
  sigaltstack(&alternate, nullptr);  // a stack overflow still reaches the handler
  struct sigaction action {};
  action.sa_handler = on_fatal_signal;
  action.sa_flags = SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGXCPU, SIGXFSZ, SIGALRM}) {
    sigaction(signal_number, &action, nullptr);
  }
  alarm(WALL_CLOCK_SECONDS);
}

// One line, even when a path in the reason holds a line break.
int fail(const char* program, std::string reason) {
  for (char& c : reason) {
    if (c == '\n' || c == '\r') c = '?';
  }
  std::fprintf(stderr, "%s: %s\n", program, reason.c_str());
  return EXIT_NOT_CONVERTED;
}

// Writes the page to `path`, never through a symbolic link; on failure nothing of it
// stays behind.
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

bool convert_safely(const Converter& convert, const char* path, HtmlDocument& document,
                    std::string& error) {
  try {
    return convert(path, document, error);
  } catch (const std::bad_alloc&) {
    error = "out of memory, document not converted";
  } catch (const std::exception& exception) {
    error = std::string("document not converted: ") + exception.what();
  } catch (...) {
    error = "document not converted";
  }
  return false;
}

}  // namespace

void set_helper_process(int pid) { helper_pid = pid; }

int converter_main(int argc, char** argv, const char* program, const Converter& convert) {
  guard_process(program);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DOCUMENT OUTPUT\n", program);
    return EXIT_USAGE;
  }
  const char* document_path = argv[1];
  const char* output_path = argv[2];
  if (document_path[0] == '\0' || output_path[0] == '\0') return fail(program, "empty path");

  HtmlDocument document;
  std::string error;
  if (!convert_safely(convert, document_path, document, error)) return fail(program, error);
  if (!has_text(document)) {
    return fail(program, std::string(document_path) + " holds no text");
  }
  if (!write_output(output_path, render_html(document), error)) return fail(program, error);
  return EXIT_CONVERTED;
}

}  // namespace varneth::convert
