// SPDX-License-Identifier: MIT
#include <signal.h>

#include "cli/termination.h"

namespace varneth {
namespace {

constexpr int TERMINATION_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

// Global, as a signal handler can reach nothing else.
RunCancellation conversion;

// Only async-signal-safe calls. The handler never returns to the interrupted code:
// the signal, raised again with its default action, ends the process as soon as it is
// unblocked.
void on_termination(int signal_number) {
  conversion.cancel();
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  raise(signal_number);
  sigset_t raised;
  sigemptyset(&raised);
  sigaddset(&raised, signal_number);
  pthread_sigmask(SIG_UNBLOCK, &raised, nullptr);
}

}  // namespace

RunCancellation& program_conversion() { return conversion; }

void handle_termination_signals() {
  struct sigaction action {};
  action.sa_handler = on_termination;
  // A second signal waits until the first has done its work.
  sigemptyset(&action.sa_mask);
  for (int signal_number : TERMINATION_SIGNALS) sigaddset(&action.sa_mask, signal_number);
  for (int signal_number : TERMINATION_SIGNALS) {
    struct sigaction current;
    if (sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
      continue;
    }
    sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace varneth
