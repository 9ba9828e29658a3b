// SPDX-License-Identifier: MIT
#include "common/diagnostics.h"

#include <utility>

namespace varneth {

// The failure text marks the record as taken, so one recorded with an empty text is replaced, kind
// included, by the next failure.
void record_failure(Diagnostics* diagnostics, FailureKind kind, std::string text) {
  if (diagnostics != nullptr && diagnostics->failure.empty()) {
    diagnostics->failure = std::move(text);
    diagnostics->kind = kind;
  }
}

void record_note(Diagnostics* diagnostics, std::string text) {
  if (diagnostics != nullptr) diagnostics->notes.push_back(std::move(text));
}

}  // namespace varneth
