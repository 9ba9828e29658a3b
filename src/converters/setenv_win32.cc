// SPDX-License-Identifier: MIT
#include "converters/setenv_win32.h"

#include <cstdlib>

// Maps the POSIX call onto _putenv_s, turning its nonzero error codes into -1.
extern "C" int setenv(const char* name, const char* value, int overwrite) {
  if (overwrite == 0 && std::getenv(name) != nullptr) return 0;
  return _putenv_s(name, value) == 0 ? 0 : -1;
}
