// SPDX-License-Identifier: MIT
// The converters' limits and fault handling on Windows. A job object of our own holds
// the converter and the helpers it starts, and bounds each one's committed memory and
// CPU time, as setrlimit does on Linux; a helper dies with the converter. A watchdog
// thread says why the run ends, once a limit is reached: the CPU time of the whole run
// and of one step, the wall clock, and the memory (where the system enforces no job
// limits, as under Wine, the watchdog's look at the memory in use stands for them).
// Faults and abort() end the run with the same one line as on Linux.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
// after windows.h, which it needs
#include <psapi.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "converters/converter_guard.h"
#include "converters/converter_process.h"

namespace varneth::convert {
namespace {

constexpr ULONGLONG CPU_SECONDS = 60;
constexpr ULONGLONG WALL_CLOCK_SECONDS = 120;
constexpr std::size_t FILE_SIZE = std::size_t{1} << 30;
constexpr DWORD WATCH_MILLISECONDS = 20;
constexpr ULONGLONG TICKS_PER_SECOND = 10000000;  // FILETIME counts 100 ns

char program_name[64];
char document_name[4096];
char step_message[256];  // written only while the step limit is off
std::size_t memory_limit = 0;
volatile LONG helper_pid = 0;
volatile LONG64 step_deadline = 0;  // CPU time in FILETIME ticks; 0 for none
HANDLE message_handle = INVALID_HANDLE_VALUE;
SRWLOCK message_lock = SRWLOCK_INIT;
HANDLE job = nullptr;  // open for the whole run; closing it ends the helpers

void write_raw(const char* text, std::size_t size) {
  DWORD written = 0;
  if (message_handle != INVALID_HANDLE_VALUE && message_handle != nullptr) {
    WriteFile(message_handle, text, static_cast<DWORD>(size), &written, nullptr);
  }
}

// Ends the run with our one line for `reason`; the first caller wins and the process
// ends before any other line is written. Kills the helper first, like the job would.
[[noreturn]] void end_run(const char* reason) {
  // A fault in the middle of a message holds the lock: a second at most is waited for.
  for (int tries = 0; tries < 100 && !TryAcquireSRWLockExclusive(&message_lock); ++tries) {
    Sleep(10);
  }
  const LONG pid = helper_pid;
  if (pid > 0) {
    const HANDLE helper = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid));
    if (helper != nullptr) TerminateProcess(helper, EXIT_NOT_CONVERTED);
  }
  char line[sizeof program_name + sizeof document_name + sizeof step_message + 8];
  const int length =
      document_name[0] != '\0'
          ? std::snprintf(line, sizeof line, "%s: %s %s\n", program_name, document_name, reason)
          : std::snprintf(line, sizeof line, "%s: %s\n", program_name, reason);
  if (length > 0) write_raw(line, std::strlen(line));
  TerminateProcess(GetCurrentProcess(), EXIT_NOT_CONVERTED);
  for (;;) Sleep(INFINITE);
}

const char* const TIME_LIMIT = "reached the time limit, document not converted";
const char* const BROKEN = "broke the converter, document not converted";
const char* const TOO_LARGE = "needs more memory than allowed, document not converted";

ULONGLONG ticks(const FILETIME& time) {
  return (ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

// The CPU time of this process so far, in FILETIME ticks.
ULONGLONG cpu_ticks() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  return ticks(kernel) + ticks(user);
}

std::size_t committed_memory() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(),
                            reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                            sizeof counters)) {
    return 0;
  }
  return counters.PagefileUsage;  // the commit charge, as Wine reports it too
}

DWORD WINAPI watch(void*) {
  const ULONGLONG started = GetTickCount64();
  for (;;) {
    Sleep(WATCH_MILLISECONDS);
    const ULONGLONG cpu = cpu_ticks();
    const LONG64 deadline = step_deadline;
    if (deadline > 0 && cpu >= static_cast<ULONGLONG>(deadline)) end_run(step_message);
    if (cpu >= CPU_SECONDS * TICKS_PER_SECOND) end_run(TIME_LIMIT);
    if (GetTickCount64() - started >= WALL_CLOCK_SECONDS * 1000) end_run(TIME_LIMIT);
    if (memory_limit > 0 && committed_memory() > memory_limit) end_run(TOO_LARGE);
  }
}

LONG WINAPI on_fault(EXCEPTION_POINTERS*) { end_run(BROKEN); }

void on_abort(int) { end_run(BROKEN); }

// The converter and its helpers in a job of their own, each process with its memory
// and CPU time bounded (two seconds more than the watchdog's limit, so that the
// watchdog, which says why, comes first). On a system without nested jobs, the job
// that started us stays the only one and the watchdog the only bound.
void join_job(std::size_t address_space) {
  job = CreateJobObjectA(nullptr, nullptr);
  if (job == nullptr) return;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags =
      JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION |
      JOB_OBJECT_LIMIT_PROCESS_TIME | JOB_OBJECT_LIMIT_PROCESS_MEMORY;
  limits.BasicLimitInformation.PerProcessUserTimeLimit.QuadPart =
      static_cast<LONGLONG>((CPU_SECONDS + 2) * TICKS_PER_SECOND);
  limits.ProcessMemoryLimit = address_space;
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) ||
      !AssignProcessToJobObject(job, GetCurrentProcess())) {
    CloseHandle(job);
    job = nullptr;
  }
}

}  // namespace

void guard_process(const char* program, std::size_t address_space) {
  std::snprintf(program_name, sizeof program_name, "%s", program);
  message_handle = GetStdHandle(STD_ERROR_HANDLE);
  // No dialog box for a fault or a missing drive: the summariser waits for us.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  ULONG stack_reserve = 1 << 16;  // room for the handler after a stack overflow
  SetThreadStackGuarantee(&stack_reserve);
  SetUnhandledExceptionFilter(on_fault);
  std::signal(SIGABRT, on_abort);
#if !defined(__SANITIZE_ADDRESS__)
  memory_limit = address_space;
#endif
  join_job(memory_limit);
  const HANDLE watchdog = CreateThread(nullptr, 1 << 16, watch, nullptr, 0, nullptr);
  if (watchdog != nullptr) CloseHandle(watchdog);
}

void set_document_name(const std::string& name) {
  std::snprintf(document_name, sizeof document_name, "%s", name.c_str());
}

const char* guarded_program() { return program_name; }
const char* guarded_document() { return document_name; }

void write_message(const std::string& text) {
  AcquireSRWLockExclusive(&message_lock);
  write_raw(text.data(), text.size());
  ReleaseSRWLockExclusive(&message_lock);
}

// Keeps a handle to standard error for our own line and sends the C library's
// standard error, where poppler prints its messages, to NUL.
void quiet_libraries() {
  const HANDLE self = GetCurrentProcess();
  HANDLE kept = nullptr;
  if (message_handle == nullptr || message_handle == INVALID_HANDLE_VALUE ||
      !DuplicateHandle(self, message_handle, self, &kept, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
    return;
  }
  std::fflush(stderr);
  const int null = _open("NUL", _O_WRONLY | _O_BINARY);
  if (null < 0) {
    CloseHandle(kept);
    return;
  }
  message_handle = kept;
  _dup2(null, 2);
  _close(null);
  SetStdHandle(STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(2)));
}

bool is_fifo_device_or_socket(const char* path) {
  const HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const DWORD type = GetFileType(file);
  CloseHandle(file);
  return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

bool write_output(const char* path, const std::string& bytes, std::string& error) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    error = std::string("cannot write ") + path + ": " + std::strerror(ELOOP);
    return false;
  }
  if (bytes.size() > FILE_SIZE) {
    error = std::string(path) + " gave too large an output, document not converted";
    return false;
  }
  const int fd =
      _open(path, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  if (fd < 0) {
    error = std::string("cannot write ") + path + ": " + std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1 << 20);
    const int n = _write(fd, bytes.data() + done, static_cast<unsigned>(chunk));
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const bool closed = _close(fd) == 0;
  if (done == bytes.size() && closed) return true;
  error = std::string("cannot write ") + path;
  _unlink(path);
  return false;
}

void set_helper_process(int pid) { InterlockedExchange(&helper_pid, pid); }

void limit_step(unsigned cpu_seconds, const std::string& reason) {
  InterlockedExchange64(&step_deadline, 0);
  if (cpu_seconds == 0) return;
  std::snprintf(step_message, sizeof step_message, "%s", reason.c_str());
  const ULONGLONG deadline = cpu_ticks() + cpu_seconds * TICKS_PER_SECOND;
  InterlockedExchange64(&step_deadline, static_cast<LONG64>(deadline));
}

}  // namespace varneth::convert
