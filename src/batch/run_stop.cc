// SPDX-License-Identifier: MIT
#include "batch/run_stop.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>

#include "batch/batch_options.h"

namespace varneth::batch {
namespace {

constexpr int STOP_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP, SIGPIPE};

// Atomic pointers, because a signal handler may read a slot while a worker changes it.
std::array<std::atomic<varneth_job*>, MAX_JOBS> jobs{};
// How many stops are reading `jobs` now; a job is freed only when none is.
std::atomic<int> stops_reading{0};
std::atomic<bool> stopped{false};
std::atomic<int> stopping_signal{0};
// Written to once a stop or the end has come, and never read: it stays readable.
int wake_pipe[2] = {-1, -1};

void wake() {
  const char byte = 1;
  // The result does not matter: the pipe does not block, and if it were full the write would fail
  // but the descriptor would already be readable.
  const ssize_t ignored = write(wake_pipe[1], &byte, 1);
  (void)ignored;
}

// Only async-signal-safe calls: atomics, varneth_job_cancel, write.
void stop(int signal_number) {
  int none = 0;
  // Only the first signal is recorded. stop_run() passes 0, which leaves the value at 0.
  stopping_signal.compare_exchange_strong(none, signal_number);
  // Set before the slots are read, while register_job() fills its slot before it reads `stopped`.
  // Whichever comes first, at least one side sees the other, so no job escapes the stop; a job may
  // be cancelled twice.
  stopped = true;
  ++stops_reading;
  for (std::atomic<varneth_job*>& slot : jobs) {
    if (varneth_job* job = slot.load()) varneth_job_cancel(job);
  }
  --stops_reading;
  wake();
}

void on_stop_signal(int signal_number) {
  // The handler can interrupt code between a failed call and its look at errno, which the calls in
  // stop() may change.
  const int saved_errno = errno;
  stop(signal_number);
  errno = saved_errno;
}

}  // namespace

bool catch_stop_signals() {
  if (wake_pipe[0] < 0 && pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    wake_pipe[0] = wake_pipe[1] = -1;
    return false;
  }
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  // Blocks the other stop signals while the handler runs, so that one does not interrupt another.
  for (int signal_number : STOP_SIGNALS) sigaddset(&action.sa_mask, signal_number);
  for (int signal_number : STOP_SIGNALS) {
    struct sigaction current;
    // A program started under nohup, for example, inherits an ignored SIGHUP and must go on
    // ignoring it.
    if (sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
      continue;
    }
    sigaction(signal_number, &action, nullptr);
  }
  return true;
}

void register_job(std::size_t slot, varneth_job* job) {
  jobs[slot] = job;
  if (stopped) varneth_job_cancel(job);
}

void unregister_job(std::size_t slot) {
  // The slot is emptied before the wait: a stop that begins later finds null, and one that may
  // already hold the pointer is waited for. In the reverse order a stop could pick up the job
  // after the wait had ended.
  jobs[slot] = nullptr;
  while (stops_reading.load() > 0) {
  }
}

void stop_run() { stop(0); }

bool run_stopped() { return stopped; }

int stop_signal() { return stopping_signal; }

int stop_descriptor() { return wake_pipe[0]; }

void end_stop_watch() { wake(); }

void die_of(int signal_number) {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  sigset_t raised;
  sigemptyset(&raised);
  sigaddset(&raised, signal_number);
  // A blocked signal would stay pending after raise(), as when this is called while a handler
  // holds it back.
  pthread_sigmask(SIG_UNBLOCK, &raised, nullptr);
  raise(signal_number);
  // Reached only if the signal did not end the process; 128 plus the number is how shells report a
  // death by signal.
  _exit(128 + signal_number);
}

}  // namespace varneth::batch
