// SPDX-License-Identifier: MIT
#include "batch/progress_line.h"

#include <cstdio>

namespace varneth::batch {
namespace {

constexpr auto REDRAW = std::chrono::milliseconds(200);
// Returns to the first column and clears to the end of the line, so a shorter text leaves no
// remains of a longer one.
constexpr const char* ERASE = "\r\033[K";

std::string minutes_seconds(double seconds) {
  // Rounds to the nearest second: 89.6 becomes 90 and prints as "1:30". Minutes do not turn into
  // hours, so 3600 gives "60:00".
  const long whole = static_cast<long>(seconds + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

}  // namespace

std::string progress_text(std::size_t done, std::size_t added, bool complete, double seconds) {
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
  char text[160];
  std::snprintf(text, sizeof text, "varneth: %zu of %zu%s documents, %.1f per second", done, added,
                complete ? "" : "+", rate);
  std::string line = text;
  // The rate is 0 until a document is done, and must not be divided by. With 50 of 200 done in 10
  // seconds it is 5.0, and the 150 left give "0:30 left".
  if (complete && rate > 0) {
    line += ", " + minutes_seconds(static_cast<double>(added - done) / rate) + " left";
  }
  return line;
}

ProgressLine::ProgressLine(bool shown) : shown_(shown) {}

void ProgressLine::update(std::size_t done, std::size_t added, bool complete) {
  if (!shown_) return;
  const Clock::time_point now = Clock::now();
  // The first call draws at once; a call that comes too early is dropped, not postponed.
  if (last_ && now - *last_ < REDRAW) return;
  last_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  std::fprintf(stderr, "%s%s", ERASE, progress_text(done, added, complete, seconds).c_str());
  std::fflush(stderr);
  drawn_ = true;
}

void ProgressLine::clear() {
  if (!drawn_) return;
  std::fputs(ERASE, stderr);
  std::fflush(stderr);
  // `last_` is kept, so clearing the line does not let the next update() draw sooner.
  drawn_ = false;
}

}  // namespace varneth::batch
