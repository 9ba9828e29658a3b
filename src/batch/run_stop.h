// SPDX-License-Identifier: MIT
// Stopping a run of `varneth` early: on SIGTERM, SIGINT, SIGHUP or SIGPIPE, or once
// standard output has failed, every job is cancelled at once (the library's
// varneth_job_cancel may be called from a signal handler), and whoever waits for the
// stop wakes. The state is the process's own, as a signal handler reaches nothing else.
#pragma once

#include <cstddef>

#include "varneth/varneth.h"

namespace varneth::batch {

// Catches the four signals, but not one that the process was started to ignore; false
// when the descriptor to wake the waiters cannot be made.
bool catch_stop_signals();

// Puts `job` into slot `slot` (below MAX_JOBS), to be cancelled by a stop; a job put
// there after the run has stopped is cancelled at once.
void register_job(std::size_t slot, varneth_job* job);
// Empties the slot; once it returns, no stop touches the job any more.
void unregister_job(std::size_t slot);

// Stops the run from our own code (standard output failed).
void stop_run();
bool run_stopped();
// The signal that stopped the run; 0 when none did.
int stop_signal();

// A descriptor that becomes readable, and stays so, when the run stops or
// end_stop_watch() is called; poll it, never read it.
int stop_descriptor();
void end_stop_watch();

// Ends the process as `signal_number` does by default.
[[noreturn]] void die_of(int signal_number);

}  // namespace varneth::batch
