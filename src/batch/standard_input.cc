// SPDX-License-Identifier: MIT
#include "batch/standard_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "batch/run_stop.h"

namespace varneth::batch {
namespace {

// Waits until standard input has something or the run stops; false when it stopped.
bool wait_for_input() {
  // The second descriptor ends the wait when the run stops although standard input stays silent,
  // as the timeout of -1 sets no limit.
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {stop_descriptor(), POLLIN, 0}};
  for (;;) {
    const int ready = poll(fds, 2, -1);
    // No stop is lost by polling again: the handler has written to the pipe, so the next poll
    // returns at once.
    if (ready < 0 && errno == EINTR) continue;
    // Any other failure of poll() also ends the wait, and the read that follows reports what is
    // wrong.
    return !run_stopped();
  }
}

}  // namespace

bool read_standard_input(std::string& data, std::string& error) {
  data.clear();
  char chunk[65536];
  for (;;) {
    if (!wait_for_input()) {
      error = "-: standard input: not read to its end, the run was stopped";
      return false;
    }
    const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
    if (got == 0) return true;
    if (got < 0) {
      // EAGAIN comes from a non-blocking standard input that has nothing after all; the loop goes
      // back to waiting.
      if (errno == EINTR || errno == EAGAIN) continue;
      error = std::string("-: cannot read standard input: ") + std::strerror(errno);
      return false;
    }
    // Checked before appending, so `data` never grows past the limit; exactly 256 MiB is still
    // accepted.
    if (data.size() + static_cast<std::size_t>(got) > MAX_STANDARD_INPUT) {
      error = "-: standard input holds more than " + std::to_string(MAX_STANDARD_INPUT >> 20) +
              " MiB; it is not read";
      return false;
    }
    data.append(chunk, static_cast<std::size_t>(got));
  }
}

}  // namespace varneth::batch
