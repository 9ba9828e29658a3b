// SPDX-License-Identifier: MIT
// The hook by which a conversion under way can be ended from outside, by a signal
// handler of the program (a console control handler on Windows) or by another thread:
// the conversion records here its converter's process and its private folder as they
// come and go, in storage that cancel() reads without allocating or locking. Whoever
// runs conversions owns the object and passes it down; the reading code itself keeps
// no global state. Each platform implements it beside its converter start.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace varneth {

// The converter's process as the platform names it: its process id on POSIX, its
// process handle on Windows. 0 is none.
using ConverterProcess = std::intptr_t;

class ConversionControl {
 public:
  ConversionControl() = default;
  ConversionControl(const ConversionControl&) = delete;
  ConversionControl& operator=(const ConversionControl&) = delete;

  // Ends the conversion under way for good: kills its converter and waits until it has
  // ended, then removes the private folder, its files first, without following
  // symbolic links. Every later conversion through this object refuses to start. On
  // POSIX it uses only async-signal-safe calls, so a signal handler may call it; any
  // other thread may call it too, and more than once.
  void cancel() noexcept;
  bool cancelled() const noexcept { return cancelled_.load(); }

  // The rest is for the conversion itself, in this order.

  // The longest folder path make_folder takes, its terminator included.
  static constexpr std::size_t FOLDER_SIZE = 1100;
  // Makes the private folder (mode 0700; on Windows open to the running user alone)
  // from `pattern`, which ends in "XXXXXX" as mkdtemp wants it. Returns its path, valid
  // until forget_folder, or null with the platform's error set: errno (ECANCELED once
  // cancelled, ENAMETOOLONG for a pattern over FOLDER_SIZE), or on Windows the last
  // error (ERROR_CANCELLED, ERROR_FILENAME_EXCED_RANGE).
  const char* make_folder(const char* pattern) noexcept;
  // Records the converter's process once it runs; a cancel that came first ends it
  // at once.
  void set_converter(ConverterProcess process) noexcept;
  // Called when the converter has ended and before it is reaped (before its handle is
  // closed): true when the caller is to reap it; false when cancel has taken it over
  // (and reaps it).
  bool take_converter(ConverterProcess process) noexcept;
  // The private folder is gone or is to stay: cancel leaves it alone from now on.
  void forget_folder() noexcept;

 private:
  enum FolderState : int { NO_FOLDER, MAKING_FOLDER, FOLDER_MADE };

  void end_converter() noexcept;
  void remove_folder() noexcept;

  // Each platform's part (converter_control_posix.cc, converter_control_win32.cc), made
  // of calls that a signal handler may make on POSIX.

  // The platform's error (errno, or the last error on Windows), and its errors for a
  // cancelled conversion and for a pattern that is too long.
  static int last_error() noexcept;
  static void set_error(int error) noexcept;
  static const int CANCELLED_ERROR;
  static const int TOO_LONG_ERROR;
  // Makes a new private folder, filling in the "XXXXXX" that ends `pattern` where
  // cancel can see it. False, with the platform's error, when it cannot.
  static bool make_unique_folder(char* pattern) noexcept;
  // Kills the converter, waits until it has ended and reaps it.
  static void end_process(ConverterProcess process) noexcept;
  // Removes everything in `folder`, its files first, without following links.
  static void remove_entries(const char* folder) noexcept;
  // Removes the empty `folder`, which may not exist.
  static void remove_empty_folder(const char* folder) noexcept;

  std::atomic<bool> cancelled_{false};
  std::atomic<ConverterProcess> converter_{0};
  std::atomic<int> folder_state_{NO_FOLDER};
  char folder_[FOLDER_SIZE] = {};
  static_assert(std::atomic<ConverterProcess>::is_always_lock_free &&
                std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);
};

}  // namespace varneth
