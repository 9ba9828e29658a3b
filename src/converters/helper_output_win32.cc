// SPDX-License-Identifier: MIT
// Running a helper program on Windows: CreateProcessA with a command line that the C
// runtime's parser splits back into the same arguments, and a pipe for its output.
// A helper named without a folder is the program of that name in the converter's own
// folder; its data files lie in the folder of its name beside it (antiword.exe:
// antiword\), which it is told in the variable NAMEHOME (ANTIWORDHOME).
#include <windows.h>

#include <cctype>

#include "converters/converter_process.h"
#include "converters/helper_output.h"

namespace varneth::convert {
namespace {

class Handle {
 public:
  explicit Handle(HANDLE handle = nullptr) : handle_(handle) {}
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
  HANDLE handle_;
};

// The folder of the running converter, with its final separator.
std::string own_folder() {
  char path[MAX_PATH + 1];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  if (length == 0 || length >= sizeof path) return "";
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of("\\/") + 1);
}

// One argument as the C runtime reads it back: in double quotes, a quote escaped by a
// backslash, and backslashes doubled where a quote follows them.
std::string quoted(const std::string& argument) {
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(2 * backslashes, '\\');
  return out + "\"";
}

// Where a helper named without a folder lies, and tells it its data folder.
std::string locate(const std::string& program) {
  if (program.find_first_of("\\/:") != std::string::npos) return program;
  const std::string folder = own_folder();
  std::string name = program.substr(0, program.rfind('.'));
  const std::string data = folder + name;
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  SetEnvironmentVariableA((name + "HOME").c_str(), data.c_str());
  return folder + program;
}

HANDLE inheritable_nul(DWORD access) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileA("NUL", access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                     nullptr);
}

// Reads until the end of the pipe or past `max_bytes`; false in the latter case.
bool read_all(HANDLE pipe, std::size_t max_bytes, std::string& out) {
  char chunk[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(pipe, chunk, sizeof chunk, &n, nullptr) || n == 0) return true;
    out.append(chunk, n);
    if (out.size() > max_bytes) return false;
  }
}

}  // namespace

HelperResult run_helper(const std::vector<std::string>& args, std::size_t max_bytes,
                        std::string& out, std::string& error) {
  const std::string program = locate(args[0]);
  std::string command = quoted(program);
  for (std::size_t i = 1; i < args.size(); ++i) {
    command += ' ';
    command += quoted(args[i]);
  }

  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherit, 0)) {
    error = "cannot create a pipe";
    return HelperResult::not_started;
  }
  Handle output(read_end);
  Handle child_output(write_end);
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  Handle input(inheritable_nul(GENERIC_READ));
  Handle errors(inheritable_nul(GENERIC_WRITE));

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.get();
  startup.hStdOutput = child_output.get();
  startup.hStdError = errors.get();
  PROCESS_INFORMATION process{};
  if (!input.valid() || !errors.valid() ||
      !CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                      nullptr, nullptr, &startup, &process)) {
    error = "cannot start " + args[0];
    return HelperResult::not_started;
  }
  Handle child(process.hProcess);
  CloseHandle(process.hThread);
  set_helper_process(static_cast<int>(process.dwProcessId));
  child_output.reset();  // the pipe ends when the helper's copy closes
  input.reset();
  errors.reset();
  const bool fits = read_all(output.get(), max_bytes, out);
  if (!fits) TerminateProcess(child.get(), EXIT_NOT_CONVERTED);
  WaitForSingleObject(child.get(), INFINITE);
  set_helper_process(0);
  DWORD status = 1;
  GetExitCodeProcess(child.get(), &status);
  if (!fits) {
    error = args[0] + " printed more than " + std::to_string(max_bytes) + " bytes";
    return HelperResult::printed_too_much;
  }
  if (status != 0) {
    error = args[0] + " failed";
    return HelperResult::failed;
  }
  return HelperResult::printed;
}

}  // namespace varneth::convert
