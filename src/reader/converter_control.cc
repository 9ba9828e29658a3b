// SPDX-License-Identifier: MIT
// What cancel() and the conversion share, the same on every platform: every shared
// field is an atomic or is written only before its state is published, and the
// platform's part is made of calls that a signal handler may make on POSIX.
#include "reader/converter_control.h"

#include <cstring>

namespace varneth {

void ConversionControl::cancel() noexcept {
  const int saved_error = last_error();
  cancelled_.store(true);
  end_converter();
  remove_folder();
  set_error(saved_error);
}

void ConversionControl::end_converter() noexcept {
  // Whoever takes the process out reaps it, so it is never killed after another
  // process may have been given its number.
  const ConverterProcess process = converter_.exchange(0);
  if (process > 0) end_process(process);
}

void ConversionControl::remove_folder() noexcept {
  const int state = folder_state_.exchange(NO_FOLDER);
  if (state == NO_FOLDER) return;
  // While the folder is being made its name may not exist yet; removing it then fails.
  if (state == FOLDER_MADE) remove_entries(folder_);
  remove_empty_folder(folder_);
}

const char* ConversionControl::make_folder(const char* pattern) noexcept {
  const std::size_t length = std::strlen(pattern);
  if (length >= FOLDER_SIZE) {
    set_error(TOO_LONG_ERROR);
    return nullptr;
  }
  if (cancelled()) {
    set_error(CANCELLED_ERROR);
    return nullptr;
  }
  // The name is filled in where cancel can see it, so a folder made just before a
  // cancel is found all the same.
  std::memcpy(folder_, pattern, length + 1);
  folder_state_.store(MAKING_FOLDER);
  if (!make_unique_folder(folder_)) {
    const int error = last_error();
    folder_state_.store(NO_FOLDER);
    set_error(error);
    return nullptr;
  }
  folder_state_.store(FOLDER_MADE);
  if (cancelled()) {
    remove_folder();
    set_error(CANCELLED_ERROR);
    return nullptr;
  }
  return folder_;
}

void ConversionControl::set_converter(ConverterProcess process) noexcept {
  converter_.store(process);
  if (cancelled()) end_converter();
}

bool ConversionControl::take_converter(ConverterProcess process) noexcept {
  ConverterProcess expected = process;
  return converter_.compare_exchange_strong(expected, 0);
}

void ConversionControl::forget_folder() noexcept { folder_state_.store(NO_FOLDER); }

}  // namespace varneth
