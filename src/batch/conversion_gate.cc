// SPDX-License-Identifier: MIT
#include "batch/conversion_gate.h"

namespace varneth::batch {

bool ConversionGate::enter() {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [&] { return free_ > 0 || cancelled_; });
  // A cancel wins even while a conversion is free, so none starts after a stop.
  if (cancelled_) return false;
  --free_;
  return true;
}

void ConversionGate::leave() {
  {
    const std::lock_guard lock(mutex_);
    ++free_;
  }
  // One freed conversion serves one waiter; cancel() has to wake them all.
  freed_.notify_one();
}

void ConversionGate::cancel() {
  {
    const std::lock_guard lock(mutex_);
    cancelled_ = true;
  }
  freed_.notify_all();
}

}  // namespace varneth::batch
