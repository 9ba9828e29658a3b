// SPDX-License-Identifier: MIT
// A stand-in for a converter program on Windows. It writes the command line it was
// given to "command_line.txt" beside itself, and the kinds of its standard handles
// (GetFileType: 1 a file, 2 a character device such as NUL, 0 none) to "handles.txt";
// prints one line on its standard output and one on its standard error; writes a small
// HTML document to the output path, its second argument, unless the environment
// variable VARNETH_STAND_IN_WRITE is 0; prints VARNETH_STAND_IN_PRINT more bytes on
// its standard output; writes its process id to "started.txt" beside itself and sleeps for
// VARNETH_STAND_IN_SLEEP milliseconds; and ends with the exit code in
// VARNETH_STAND_IN_EXIT (0 when unset; 0x... in hexadecimal).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool write_file(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

std::string own_folder() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  const std::string program(path, length < sizeof path ? length : 0);
  return program.substr(0, program.rfind('\\') + 1);
}

std::string handle_kinds() {
  std::string kinds;
  for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    const HANDLE handle = GetStdHandle(which);
    const bool none = handle == nullptr || handle == INVALID_HANDLE_VALUE;
    if (!kinds.empty()) kinds += ' ';
    kinds += std::to_string(none ? 0 : GetFileType(handle));
  }
  return kinds;
}

std::string setting(const char* name, const char* otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : otherwise;
}

}  // namespace

int main(int argc, char** argv) {
  write_file(own_folder() + "command_line.txt", GetCommandLineA());
  write_file(own_folder() + "handles.txt", handle_kinds());
  std::puts("converter output");
  std::fflush(stdout);
  std::fputs("converter error\n", stderr);
  std::fflush(stderr);
  if (argc != 3) return 2;
  const std::string html =
      "<title>Konvertiert</title><p>Der Konverter hat diesen Satz geschrieben.</p>"
      "<p>Ein zweiter Satz steht dahinter.</p>";
  if (setting("VARNETH_STAND_IN_WRITE", "1") != "0" && !write_file(argv[2], html)) return 1;
  const std::string more(std::strtoul(setting("VARNETH_STAND_IN_PRINT", "0").c_str(), nullptr, 0),
                         'x');
  std::fwrite(more.data(), 1, more.size(), stdout);
  std::fflush(stdout);
  write_file(own_folder() + "started.txt", std::to_string(GetCurrentProcessId()));
  Sleep(std::strtoul(setting("VARNETH_STAND_IN_SLEEP", "0").c_str(), nullptr, 0));
  ExitProcess(
      static_cast<UINT>(std::strtoul(setting("VARNETH_STAND_IN_EXIT", "0").c_str(), nullptr, 0)));
}
