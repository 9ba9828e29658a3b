// SPDX-License-Identifier: MIT
// The progress line on standard error: documents done, per second, and the time left
// once the number of documents is known; redrawn in place at most five times a second.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace varneth::batch {

class ProgressLine {
 public:
  explicit ProgressLine(bool shown);

  // `done` documents of `added` are printed; `complete` when no more will be added.
  void update(std::size_t done, std::size_t added, bool complete);
  // Removes the line, so that other output may take its place.
  void clear();

 private:
  using Clock = std::chrono::steady_clock;

  bool shown_;
  bool drawn_ = false;
  Clock::time_point start_ = Clock::now();
  std::optional<Clock::time_point> last_;  // of the last drawing
};

// The text of the line after `seconds` since the start.
std::string progress_text(std::size_t done, std::size_t added, bool complete, double seconds);

}  // namespace varneth::batch
