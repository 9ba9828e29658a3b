// SPDX-License-Identifier: MIT
// The Windows part of ConversionControl. cancel() runs on the thread of the console
// control handler or on any other, while the conversion goes on in its own: the
// control holds a handle of its own to the converter's process, which it closes once
// it has ended it.
#include <windows.h>

#include "reader/converter_control.h"
#include "reader/private_folder_win32.h"

namespace varneth {
namespace {

// The exit code of a converter that a cancel ended.
constexpr UINT CANCELLED_EXIT_CODE = 1;

}  // namespace

const int ConversionControl::CANCELLED_ERROR = ERROR_CANCELLED;
const int ConversionControl::TOO_LONG_ERROR = ERROR_FILENAME_EXCED_RANGE;

int ConversionControl::last_error() noexcept { return static_cast<int>(GetLastError()); }

void ConversionControl::set_error(int error) noexcept { SetLastError(static_cast<DWORD>(error)); }

bool ConversionControl::make_unique_folder(char* pattern) noexcept {
  return make_private_folder(pattern);
}

void ConversionControl::end_process(ConverterProcess process) noexcept {
  const auto handle = reinterpret_cast<HANDLE>(process);
  TerminateProcess(handle, CANCELLED_EXIT_CODE);
  // Its files in the private folder can go only once it has ended.
  WaitForSingleObject(handle, INFINITE);
  CloseHandle(handle);
}

void ConversionControl::remove_entries(const char* folder) noexcept {
  remove_folder_entries(folder);
}

void ConversionControl::remove_empty_folder(const char* folder) noexcept {
  varneth::remove_empty_folder(folder);
}

}  // namespace varneth
