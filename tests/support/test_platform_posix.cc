// SPDX-License-Identifier: MIT
#include <stdlib.h>
#include <unistd.h>

#include "support/test_platform.h"

namespace varneth::test {

const bool FILE_NAMES_MAY_HOLD_QUOTES = true;

bool make_pipe(int fds[2]) { return pipe(fds) == 0; }

std::FILE* open_bytes_stream(const std::string& bytes) {
  // fmemopen takes a pointer to non-const memory; the cast is harmless because mode "rb" only
  // reads.
  return fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
}

void set_environment(const std::string& name, const std::string& value) {
  if (value.empty()) {
    unsetenv(name.c_str());
  } else {
    // The 1 lets setenv replace a value that exists already.
    setenv(name.c_str(), value.c_str(), 1);
  }
}

}  // namespace varneth::test
