// SPDX-License-Identifier: MIT
// Watching processes from a test on Linux: whether one has ended, and polling a
// condition until it holds or a time limit has passed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <thread>

namespace varneth::test {

// Whether the process has ended: gone, or a zombie that nobody has reaped yet.
bool process_ended(pid_t pid);

// Polls `done` every 5 ms until it holds (true) or `limit` has passed (false).
template <typename Condition>
bool within_limit(std::chrono::steady_clock::duration limit, Condition done) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace varneth::test
