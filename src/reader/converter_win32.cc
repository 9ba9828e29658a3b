// SPDX-License-Identifier: MIT
// Converting on Windows: the private folder for one conversion, and the converter
// started with CreateProcessW on the wide forms of the paths. The converter starts
// suspended, joins a job object that ends it (and whatever it started) when the job's
// handle closes, which it does when the conversion is over or the program ends in any
// way, and only then runs. It inherits its three standard handles and no other of
// ours, even while other threads start converters of their own.
#include <windows.h>

#include <cstdio>
#include <string>
#include <thread>

#include "common/file_access.h"
#include "common/wide_text_win32.h"
#include "reader/converter.h"
#include "reader/private_folder_win32.h"

namespace varneth {
namespace {

constexpr std::size_t READ_CHUNK = 4096;

// The reasons of the system's errors that a conversion meets most, in the words of
// the C library on Linux, so that the diagnostics read the same on both.
struct ErrorRow {
  DWORD error;
  const char* reason;
};
constexpr ErrorRow ERROR_REASONS[] = {
    {ERROR_FILE_NOT_FOUND, "No such file or directory"},
    {ERROR_PATH_NOT_FOUND, "No such file or directory"},
    {ERROR_INVALID_NAME, "No such file or directory"},
    {ERROR_ACCESS_DENIED, "Permission denied"},
    {ERROR_BAD_EXE_FORMAT, "Exec format error"},
    {ERROR_ALREADY_EXISTS, "File exists"},
    {ERROR_NOT_ENOUGH_MEMORY, "Cannot allocate memory"},
    {ERROR_OUTOFMEMORY, "Cannot allocate memory"},
    {ERROR_DISK_FULL, "No space left on device"},
    {ERROR_WRITE_PROTECT, "Read-only file system"},
    {ERROR_CANCELLED, "Operation canceled"},
    {ERROR_FILENAME_EXCED_RANGE, "File name too long"},
};

// Why `error` happened, in the words of the table, else the system's.
std::string system_reason(DWORD error) {
  for (const ErrorRow& row : ERROR_REASONS) {
    if (row.error == error) return row.reason;
  }
  wchar_t text[256];
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                error, 0, text, 256, nullptr);
  while (length > 0 && (text[length - 1] == L'\n' || text[length - 1] == L'\r' ||
                        text[length - 1] == L'.' || text[length - 1] == L' ')) {
    --length;
  }
  if (length == 0) return "system error " + std::to_string(error);
  return to_utf8(text, length);
}

std::string cannot_start(DWORD error) { return CONVERTER_NOT_STARTED + system_reason(error); }

// How a converter ended, by its exit code; an exception code is no exit status.
std::string describe_end(DWORD code) {
  if (code == 0) return "";
  if ((code & 0xC0000000) == 0xC0000000) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
    return std::string("was ended by exception ") + hex;
  }
  return "failed with exit status " + std::to_string(code);
}

// The converter's command line: its program path, then the two paths in double
// quotes. The program path is quoted too when it holds a blank, so that it stays one
// argument ("C:\Program Files\...").
std::string command_line(const char* program, const char* document_path, const char* output_path) {
  const std::string path = program;
  const bool blank = path.find_first_of(" \t") != std::string::npos;
  return (blank ? "\"" + path + "\"" : path) + " \"" + document_path + "\" \"" + output_path + "\"";
}

class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { reset(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  void reset(HANDLE handle = nullptr) {
    if (valid()) CloseHandle(handle_);
    handle_ = handle;
  }

 private:
  HANDLE handle_ = nullptr;
};

HANDLE inheritable_nul(DWORD access) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(L"NUL", access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                     nullptr);
}

// The handles the converter gets as its standard input, output and error, and, when
// its output is caught, the pipe's end that we read.
class ChildHandles {
 public:
  explicit ChildHandles(bool catch_output) {
    input_.reset(inheritable_nul(GENERIC_READ));
    if (catch_output) {
      SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
      HANDLE read_end = nullptr;
      HANDLE write_end = nullptr;
      if (!CreatePipe(&read_end, &write_end, &inherit, 0)) return;
      caught_.reset(read_end);
      output_.reset(write_end);
      SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
      return;
    }
    // Nothing the converter prints may mix into the summary on our standard output;
    // without a standard error of ours, it goes nowhere.
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    const HANDLE self = GetCurrentProcess();
    HANDLE copy = nullptr;
    if (error != nullptr && error != INVALID_HANDLE_VALUE &&
        DuplicateHandle(self, error, self, &copy, 0, TRUE, DUPLICATE_SAME_ACCESS)) {
      output_.reset(copy);
    } else {
      output_.reset(inheritable_nul(GENERIC_WRITE));
    }
  }

  bool valid() const { return input_.valid() && output_.valid(); }
  HANDLE input() const { return input_.get(); }
  HANDLE output() const { return output_.get(); }
  HANDLE caught() const { return caught_.get(); }
  // Once the converter has its copies: the pipe ends when the converter's copy closes.
  void close_child_ends() {
    input_.reset();
    output_.reset();
  }

 private:
  Handle input_;
  Handle output_;
  Handle caught_;
};

// A job that ends every process in it when its handle closes.
HANDLE make_job() {
  const HANDLE job = CreateJobObjectA(nullptr, nullptr);
  if (job == nullptr) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    const DWORD error = GetLastError();
    CloseHandle(job);
    SetLastError(error);
    return nullptr;
  }
  return job;
}

// Reads the caught output on a thread of its own until the pipe's end, keeping the
// first MAX_CAUGHT_OUTPUT bytes, so that the converter never waits on a full pipe.
void read_caught(HANDLE pipe, std::string* caught) {
  const std::size_t limit = caught->size() + MAX_CAUGHT_OUTPUT;
  char chunk[READ_CHUNK];
  DWORD length = 0;
  while (ReadFile(pipe, chunk, sizeof chunk, &length, nullptr) && length > 0) {
    caught->append(chunk, std::min<std::size_t>(limit - caught->size(), length));
  }
}

// Starts the converter suspended, inheriting the child's handles alone.
bool start_suspended(const char* program, const std::string& command, const ChildHandles& handles,
                     PROCESS_INFORMATION& process) {
  const std::wstring program_path = to_wide(program);
  std::wstring line = to_wide(command);
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::string storage(size, '\0');
  auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
  if (!InitializeProcThreadAttributeList(attributes, 1, 0, &size)) return false;
  HANDLE inherited[] = {handles.input(), handles.output()};
  bool started = false;
  if (UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                                sizeof inherited, nullptr, nullptr)) {
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.StartupInfo.wShowWindow = SW_HIDE;
    startup.StartupInfo.hStdInput = handles.input();
    startup.StartupInfo.hStdOutput = handles.output();
    startup.StartupInfo.hStdError = handles.output();
    startup.lpAttributeList = attributes;
    started = CreateProcessW(program_path.c_str(), line.data(), nullptr, nullptr, TRUE,
                             CREATE_SUSPENDED | CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT,
                             nullptr, nullptr, &startup.StartupInfo, &process);
  }
  const DWORD error = GetLastError();
  DeleteProcThreadAttributeList(attributes);
  SetLastError(error);
  return started;
}

// Puts the suspended converter into `job` and in `control`'s hands, then lets it
// run. Returns false, the converter ended, when it cannot join the job.
bool let_run(const PROCESS_INFORMATION& process, HANDLE job, ConversionControl& control,
             HANDLE& for_control) {
  const HANDLE self = GetCurrentProcess();
  if (!AssignProcessToJobObject(job, process.hProcess) ||
      !DuplicateHandle(self, process.hProcess, self, &for_control, 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    const DWORD error = GetLastError();
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
    SetLastError(error);
    return false;
  }
  control.set_converter(reinterpret_cast<ConverterProcess>(for_control));
  ResumeThread(process.hThread);
  return true;
}

// Waits for the converter's end; how it ended, unless a cancel has taken it over.
std::string wait_for_end(HANDLE process, HANDLE for_control, ConversionControl& control) {
  const bool waited = WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0;
  const DWORD error = GetLastError();
  if (!control.take_converter(reinterpret_cast<ConverterProcess>(for_control))) {
    return CONVERSION_CANCELLED;  // the control has closed its handle
  }
  CloseHandle(for_control);
  DWORD code = 0;
  if (!waited || !GetExitCodeProcess(process, &code)) {
    return "cannot be waited for: " + system_reason(waited ? GetLastError() : error);
  }
  return describe_end(code);
}

}  // namespace

// A converter on Windows inherits only its standard handles: no open file is handed on.
std::string descriptor_path(int) { return ""; }

ConversionDir::ConversionDir(const char* temp_html_path, bool keep, ConversionControl& control)
    : control_(control), keep_(keep) {
  const std::string path = temp_html_path;
  const std::size_t name_start = path.find_last_of("\\/") + 1;  // 0 when there is none
  const std::string pattern = path.substr(0, name_start) + "vrncv.XXXXXX";
  const char* dir = control.make_folder(pattern.c_str());
  if (dir == nullptr) {
    failure_ = system_reason(GetLastError());
    return;
  }
  dir_ = dir;
  output_path_ = dir_ + PATH_SEPARATOR + path.substr(name_start);
}

ConversionDir::~ConversionDir() {
  if (!created()) return;
  if (!keep_) {
    remove_folder_entries(dir_.c_str());
    remove_empty_folder(dir_.c_str());
  }
  control_.forget_folder();
}

std::string run_converter(const char* program, const char* document_path, const char* output_path,
                          ConversionControl& control, std::string* caught) {
  if (control.cancelled()) return CONVERSION_CANCELLED;
  ChildHandles handles(caught != nullptr);
  Handle job(make_job());
  if (!handles.valid() || !job.valid()) return cannot_start(GetLastError());
  const std::string line = command_line(program, document_path, output_path);
  PROCESS_INFORMATION process;
  if (!start_suspended(program, line, handles, process)) return cannot_start(GetLastError());
  const Handle process_handle(process.hProcess);
  const Handle thread_handle(process.hThread);
  HANDLE for_control = nullptr;
  if (!let_run(process, job.get(), control, for_control)) return cannot_start(GetLastError());
  handles.close_child_ends();
  std::thread reader;
  if (caught != nullptr) reader = std::thread(read_caught, handles.caught(), caught);
  const std::string ending = wait_for_end(process.hProcess, for_control, control);
  job.reset();  // whatever the converter left running ends, and lets go of the pipe
  if (reader.joinable()) reader.join();
  return ending;
}

}  // namespace varneth
