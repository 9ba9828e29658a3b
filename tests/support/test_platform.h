// SPDX-License-Identifier: MIT
// What the tests need of the platform beyond the C++ library: this process's
// environment, which the programs it starts inherit, pipes, and what a file name may
// hold.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace varneth::test {

// Sets the variable `name` to `value`; an empty value removes it.
void set_environment(const std::string& name, const std::string& value);

// Sets the variable `name` to `value` for as long as it lives, then gives it back the
// value it had (none when it had none or an empty one).
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, const std::string& value) : name_(std::move(name)) {
    const char* saved = std::getenv(name_.c_str());
    if (saved != nullptr) saved_ = saved;
    set_environment(name_, value);
  }
  ~ScopedEnvironment() { set_environment(name_, saved_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::string saved_;
};

// Makes a pipe in binary mode: its read end in fds[0], its write end in fds[1], as
// C runtime descriptors. False when it cannot.
bool make_pipe(int fds[2]);

// A stream open for reading `bytes`, as the platform opens a document: a memory stream
// without a descriptor on Linux (`bytes` must outlive it), a temporary file in text mode
// that goes when it is closed on Windows. Null when it cannot be made.
std::FILE* open_bytes_stream(const std::string& bytes);

// Whether a file name may hold a double quote (Windows allows none).
extern const bool FILE_NAMES_MAY_HOLD_QUOTES;

}  // namespace varneth::test
