// SPDX-License-Identifier: MIT
// setenv() for the Windows build, which the MinGW-w64 C library lacks: the converters
// call it as on Linux. Included in every source of a converter by the build (-include).
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Sets `name` to `value` unless it is set and `overwrite` is 0; 0 on success, else -1.
int setenv(const char* name, const char* value, int overwrite);

#ifdef __cplusplus
}
#endif
