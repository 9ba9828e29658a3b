// SPDX-License-Identifier: MIT
#include <dlfcn.h>
#include <stdlib.h>

#include <memory>

#include "library/own_file.h"

#ifndef VARNETH_LIBRARY_PREFIX_LEVELS
#error "VARNETH_LIBRARY_PREFIX_LEVELS must say how deep the library folder lies below the prefix"
#endif

namespace varneth {
namespace {

// An address inside this shared object, for dladdr to find it by.
void anchor() {}

struct FreeDeleter {
  void operator()(char* text) const { free(text); }
};

}  // namespace

InstallationOwner library_owner() {
  Dl_info info{};
  const int levels = VARNETH_LIBRARY_PREFIX_LEVELS;
  if (dladdr(reinterpret_cast<void*>(&anchor), &info) == 0 || info.dli_fname == nullptr) {
    return {"NULL", levels};
  }
  // Given a null buffer, realpath allocates the result with malloc, so free must release it; the
  // returned owner is built before that happens.
  const std::unique_ptr<char, FreeDeleter> resolved(realpath(info.dli_fname, nullptr));
  return {resolved != nullptr ? resolved.get() : "NULL", levels};
}

}  // namespace varneth
