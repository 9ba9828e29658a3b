// SPDX-License-Identifier: MIT
// One run of `varneth`: the paths read on one thread, summarised on `jobs` threads,
// each with a job of its own on the one engine, the results printed in input order on
// the calling thread. A termination signal or an output that fails stops it early.
#pragma once

#include "batch/batch_options.h"
#include "batch/path_source.h"

namespace varneth::batch {

// Summarises every document of `source` and prints the results; returns the exit
// status: EXIT_ALL_SUMMARISED, or EXIT_SOME_FAILED when a document could not be
// summarised, a folder or the list could not be read, or the output not written;
// EXIT_USAGE when not even one job could be started. Ends the process as the signal
// does when one stopped the run, once every job has ended.
int run_batch(const BatchOptions& options, PathSource& source);

}  // namespace varneth::batch
