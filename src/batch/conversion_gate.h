// SPDX-License-Identifier: MIT
// How many PDF and Word documents are converted at once: a converter may take much
// memory, so their number is bounded on its own, whatever the number of jobs.
#pragma once

#include <condition_variable>
#include <mutex>

namespace varneth::batch {

// A counting semaphore that a stop opens for good.
class ConversionGate {
 public:
  explicit ConversionGate(int conversions) : free_(conversions) {}

  // Waits for a free conversion; false, with none taken, once cancelled.
  bool enter();
  void leave();
  // Wakes every waiter; enter() fails from now on.
  void cancel();

 private:
  std::mutex mutex_;
  std::condition_variable freed_;
  int free_;
  bool cancelled_ = false;
};

// A conversion held for a scope, when `needed`.
class ConversionTurn {
 public:
  ConversionTurn(ConversionGate& gate, bool needed)
      : gate_(gate), held_(needed && gate.enter()), refused_(needed && !held_) {}
  ~ConversionTurn() {
    if (held_) gate_.leave();
  }
  ConversionTurn(const ConversionTurn&) = delete;
  ConversionTurn& operator=(const ConversionTurn&) = delete;

  // The gate was cancelled before a conversion was free.
  bool refused() const { return refused_; }

 private:
  ConversionGate& gate_;
  bool held_;
  bool refused_;
};

}  // namespace varneth::batch
