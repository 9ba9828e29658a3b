// Converting on Windows: the private folder for one conversion, and the converter
// started with CreateProcessA.
#include <windows.h>
// After <windows.h>, which it needs.
#include <sddl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>

#include "common/file_access.h"
#include "reader/converter.h"

namespace varneth {
namespace {

constexpr int NAME_ATTEMPTS = 100;

// The error numbers of the C library for the system's errors that a conversion meets
// most, so that their reasons read as they do on Linux.
struct ErrorRow {
  DWORD error;
  int number;
};
constexpr ErrorRow ERROR_NUMBERS[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_NAME, ENOENT},      {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_BAD_EXE_FORMAT, ENOEXEC},   {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM}, {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_DISK_FULL, ENOSPC},         {ERROR_WRITE_PROTECT, EROFS},
};

// Why `error` happened, in the C library's words where it has them, else the system's.
std::string system_reason(DWORD error) {
  for (const ErrorRow& row : ERROR_NUMBERS) {
    if (row.error == error) return std::strerror(row.number);
  }
  char text[256];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                error, 0, text, sizeof text, nullptr);
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' ||
                        text[length - 1] == '.' || text[length - 1] == ' ')) {
    --length;
  }
  if (length == 0) return "system error " + std::to_string(error);
  return std::string(text, length);
}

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

// A security descriptor that gives the running user alone full control of a folder
// and of what is made inside it, not widened by the folder above: mode 0700. Null
// when the user cannot be found out. The caller frees it with LocalFree.
PSECURITY_DESCRIPTOR owner_only_descriptor() {
  HANDLE token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return nullptr;
  alignas(TOKEN_USER) char user[256];
  DWORD size = 0;
  char* sid = nullptr;
  const bool known = GetTokenInformation(token, TokenUser, user, sizeof user, &size) &&
                     ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(user)->User.Sid, &sid);
  CloseHandle(token);
  if (!known) return nullptr;
  const std::string sddl = std::string("D:P(A;OICI;FA;;;") + sid + ")";
  LocalFree(sid);
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl.c_str(), SDDL_REVISION_1,
                                                            &descriptor, nullptr)) {
    return nullptr;
  }
  return descriptor;
}

// Makes `parent` + "vrncv.XXXXXX" with a fresh XXXXXX; a name already taken, by anyone,
// is never used. Returns the folder's path, or "" with the system's error in `error`
// when none could be made.
std::string make_private_folder(const std::string& parent, DWORD& error) {
  PSECURITY_DESCRIPTOR descriptor = owner_only_descriptor();
  if (descriptor == nullptr) {
    error = GetLastError();
    return "";
  }
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device random;
  std::uniform_int_distribution<int> letter(0, sizeof LETTERS - 2);
  std::string made;
  for (int attempt = 0; attempt < NAME_ATTEMPTS && made.empty(); ++attempt) {
    std::string path = parent + "vrncv.";
    for (int i = 0; i < 6; ++i) path += LETTERS[letter(random)];
    if (CreateDirectoryA(path.c_str(), &attributes)) {
      made = std::move(path);
    } else if ((error = GetLastError()) != ERROR_ALREADY_EXISTS) {
      break;
    }
  }
  LocalFree(descriptor);
  return made;
}

// Removes `path` with everything in it. A link or junction inside is removed itself,
// never what it points to.
void remove_tree(const std::string& path) {
  WIN32_FIND_DATAA entry;
  const HANDLE search = FindFirstFileA((path + "\\*").c_str(), &entry);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = entry.cFileName;
      if (name == "." || name == "..") continue;
      const std::string child = path + '\\' + name;
      const DWORD kind = entry.dwFileAttributes;
      if ((kind & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);  // a read-only file too
        DeleteFileA(child.c_str());
      } else if ((kind & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        RemoveDirectoryA(child.c_str());
      } else {
        remove_tree(child);
      }
    } while (FindNextFileA(search, &entry));
    FindClose(search);
  }
  RemoveDirectoryA(path.c_str());
}

// The converter's command line: its program path, then the two paths in double
// quotes. The program path is quoted too when it holds a blank, so that it stays one
// argument ("C:\Program Files\...").
std::string command_line(const char* program, const char* document_path, const char* output_path) {
  const std::string path = program;
  const bool blank = path.find_first_of(" \t") != std::string::npos;
  return (blank ? "\"" + path + "\"" : path) + " \"" + document_path + "\" \"" + output_path + "\"";
}

// Handles that the converter inherits as its standard input, output and error.
class ChildHandles {
 public:
  ChildHandles() {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    input_ = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                         OPEN_EXISTING, 0, nullptr);
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    const HANDLE self = GetCurrentProcess();
    // Without a standard error of ours, what the converter prints goes nowhere.
    if (error == nullptr || error == INVALID_HANDLE_VALUE ||
        !DuplicateHandle(self, error, self, &output_, 0, TRUE, DUPLICATE_SAME_ACCESS)) {
      output_ = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                            OPEN_EXISTING, 0, nullptr);
    }
  }
  ~ChildHandles() {
    for (HANDLE handle : {input_, output_}) {
      if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
  }
  ChildHandles(const ChildHandles&) = delete;
  ChildHandles& operator=(const ChildHandles&) = delete;

  bool valid() const { return input_ != INVALID_HANDLE_VALUE && output_ != INVALID_HANDLE_VALUE; }
  // Nothing the converter prints may mix into the summary on our standard output.
  void give_to(STARTUPINFOA& startup) const {
    startup.dwFlags |= STARTF_USESTDHANDLES;
    startup.hStdInput = input_;
    startup.hStdOutput = output_;
    startup.hStdError = output_;
  }

 private:
  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE output_ = INVALID_HANDLE_VALUE;
};

}  // namespace

ConversionDir::ConversionDir(const char* temp_html_path, bool keep) : keep_(keep) {
  const std::string path = temp_html_path;
  const std::size_t name_start = path.find_last_of("\\/") + 1;  // 0 when there is none
  DWORD error = ERROR_SUCCESS;
  dir_ = make_private_folder(path.substr(0, name_start), error);
  if (!created()) {
    failure_ = system_reason(error);
    return;
  }
  output_path_ = dir_ + PATH_SEPARATOR + path.substr(name_start);
}

ConversionDir::~ConversionDir() {
  if (created() && !keep_) remove_tree(dir_);
}

std::string run_converter(const char* program, const char* document_path, const char* output_path) {
  const ChildHandles handles;
  if (!handles.valid()) return "cannot be started: " + system_reason(GetLastError());
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  handles.give_to(startup);
  std::string line = command_line(program, document_path, output_path);
  PROCESS_INFORMATION process;
  if (!CreateProcessA(program, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                      nullptr, &startup, &process)) {
    return "cannot be started: " + system_reason(GetLastError());
  }
  CloseHandle(process.hThread);
  DWORD code = 0;
  const bool ended = WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                     GetExitCodeProcess(process.hProcess, &code);
  const DWORD error = GetLastError();
  CloseHandle(process.hProcess);
  return ended ? describe_end(code) : "cannot be waited for: " + system_reason(error);
}

}  // namespace varneth
