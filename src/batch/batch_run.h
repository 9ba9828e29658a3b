// SPDX-License-Identifier: MIT
// One run of `varneth`: the paths read on one thread, summarised on `jobs` threads
// through the library, the results printed in input order on the calling thread.
#pragma once

#include "batch/batch_options.h"
#include "batch/path_source.h"

namespace varneth::batch {

// Summarises every document of `source` and prints the results; returns the exit
// status: EXIT_ALL_SUMMARISED, or EXIT_SOME_FAILED when a document could not be
// summarised, a folder or the list could not be read, or the output not written.
int run_batch(const BatchOptions& options, PathSource& source);

}  // namespace varneth::batch
