// A stand-in for a converter program on Windows. It writes the command line it was
// given to "command_line.txt" beside itself, prints one line on its standard output
// and one on its standard error, and writes a small HTML document to the output path,
// its second argument.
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

}  // namespace

int main(int argc, char** argv) {
  write_file(own_folder() + "command_line.txt", GetCommandLineA());
  std::puts("converter output");
  std::fputs("converter error\n", stderr);
  if (argc != 3) return 2;
  const std::string html =
      "<title>Konvertiert</title><p>Der Konverter hat diesen Satz geschrieben.</p>"
      "<p>Ein zweiter Satz steht dahinter.</p>";
  return write_file(argv[2], html) ? 0 : 1;
}
