// SPDX-License-Identifier: MIT
// Running a program on Windows with CreateProcessW, its command line converted from the
// ANSI code page as CreateProcessA would, or from UTF-8. What it prints goes to two files of
// a private folder, read once it has ended, so that no pipe can fill up and stall it.
#include <windows.h>

#include <cstring>
#include <stdexcept>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace varneth::test {
namespace {

// Runs a child process on Windows, waits for it within a time limit and returns its output and
// exit code. run_program joins the arguments into one command line, converts it to UTF-16, gives
// the child inheritable handles as its standard streams and reads the two capture files once the
// process is gone. as_printed and as_written convert between a program's own line ends and those
// of text mode.
std::string command_line(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& arg : args) {
    if (!line.empty()) line += ' ';
    const bool quote = arg.find(' ') != std::string::npos && arg.find('"') == std::string::npos;
    line += quote ? '"' + arg + '"' : arg;
  }
  return line;
}

std::wstring in_utf16(const std::string& text, UINT code_page) {
  // MultiByteToWideChar fails for a length of 0, so empty text returns early. The first call below
  // only measures and the second converts; the explicit length keeps a terminating NUL out of the
  // count.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::wstring wide(
      static_cast<std::size_t>(MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(code_page, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

bool same_name(const std::string& entry, const std::string& name) {
  // The '=' straight after the length of `name` rules out longer names with the same beginning,
  // and the size check keeps that index valid. Case is ignored, as Windows does for variable
  // names.
  return entry.size() > name.size() && entry[name.size()] == '=' &&
         CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, entry.c_str(),
                        static_cast<int>(name.size()), name.c_str(),
                        static_cast<int>(name.size())) == CSTR_EQUAL;
}

// Our environment with the settings of `options`, as a block of NUL-ended entries.
std::string child_environment(const RunOptions& options) {
  std::vector<std::string> env;
  char* block = GetEnvironmentStringsA();
  // An empty entry marks the end of the block.
  for (const char* entry = block; *entry != '\0'; entry += std::strlen(entry) + 1) {
    env.emplace_back(entry);
  }
  FreeEnvironmentStringsA(block);
  std::vector<std::pair<std::string, std::string>> settings = {
      {"VARNETH_REGISTRY", "C:\\nonexistent\\varneth-test-registry.reg"}};
  settings.insert(settings.end(), options.env.begin(), options.env.end());
  for (const auto& [name, value] : settings) {
    std::erase_if(env, [&](const std::string& e) { return same_name(e, name); });
    if (!value.empty()) env.push_back(name + "=" + value);
  }
  std::string result;
  for (const std::string& entry : env) result += entry + '\0';
  // This further NUL, after the last entry's own, ends the block for CreateProcessW.
  return result + '\0';
}

// A handle that the child inherits: `path` opened for writing, or NUL for reading.
HANDLE inheritable(const std::string& path, DWORD access) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE handle =
      CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                  access == GENERIC_READ ? OPEN_EXISTING : CREATE_ALWAYS, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
  return handle;
}

}  // namespace

RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const RunOptions& options) {
  const TempDir capture;
  const std::string out_path = capture.path() + "\\stdout";
  const std::string err_path = capture.path() + "\\stderr";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inheritable("NUL", GENERIC_READ);
  startup.hStdOutput = inheritable(out_path, GENERIC_WRITE);
  startup.hStdError = options.without_stderr ? nullptr : inheritable(err_path, GENERIC_WRITE);

  // Kept in a variable of its own, because CreateProcessW may write into the command line it is
  // given.
  std::wstring line = in_utf16(command_line(args), options.utf8_arguments ? CP_UTF8 : CP_ACP);
  std::string env = child_environment(options);
  const std::wstring cwd = in_utf16(options.cwd, CP_ACP);
  PROCESS_INFORMATION process;
  // TRUE lets the child inherit the handles. With no flag for a Unicode environment, the block is
  // read as ANSI text.
  const BOOL started =
      CreateProcessW(in_utf16(program, CP_ACP).c_str(), line.data(), nullptr, nullptr, TRUE, 0,
                     env.data(), cwd.empty() ? nullptr : cwd.c_str(), &startup, &process);
  // Comes before the check of `started`, so a failed start closes these handles too.
  for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
    if (handle != nullptr) CloseHandle(handle);
  }
  if (!started) throw std::runtime_error("cannot start " + program);
  CloseHandle(process.hThread);

  RunResult result{-1, "", ""};
  const DWORD waited =
      WaitForSingleObject(process.hProcess, static_cast<DWORD>(options.timeout_seconds) * 1000);
  DWORD code = 0;
  if (waited == WAIT_OBJECT_0 && GetExitCodeProcess(process.hProcess, &code)) {
    // An access violation, 0xC0000005, gives status 5 here, while `exit_code` keeps the whole
    // value.
    result.status = static_cast<int>(code & 0xFF);
    result.exit_code = code;
  } else {
    TerminateProcess(process.hProcess, 1);  // it hung
    // TerminateProcess returns before the process has ended, so this wait comes before its files
    // are read.
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  CloseHandle(process.hProcess);
  result.out = read_file(out_path);
  result.err = read_file(err_path);
  return result;
}

RunResult run_summarizer(const std::vector<std::string>& args, const RunOptions& options) {
  std::vector<std::string> full = {VARNETH_PROGRAM};
  full.insert(full.end(), args.begin(), args.end());
  return run_program(VARNETH_PROGRAM, full, options);
}

std::string as_printed(const std::string& text) {
  std::string printed;
  for (const char byte : text) {
    if (byte == '\n') printed += '\r';
    printed += byte;
  }
  return printed;
}

std::string as_written(const std::string& printed) {
  std::string written;
  for (std::size_t i = 0; i < printed.size(); ++i) {
    // Drops a CR only when an LF follows directly; one at the end or before other text stays. A
    // printed CR CR LF gives back CR LF, the text from which as_printed makes it.
    if (printed[i] != '\r' || i + 1 == printed.size() || printed[i + 1] != '\n') {
      written += printed[i];
    }
  }
  return written;
}

}  // namespace varneth::test
