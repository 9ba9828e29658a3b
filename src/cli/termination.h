// SPDX-License-Identifier: MIT
// How the program ends when it is told to: SIGTERM, SIGINT or SIGHUP (on Windows a
// console's Ctrl+C, Ctrl+Break, close, logoff or shutdown) first ends the conversion
// under way, its converter and its private folder, and then ends the program by the
// same signal, as if it had no handler (on Windows with the exit code the system's
// handler gives, 0xC000013A). The handlers are the program's own; the reading code
// only offers the ConversionControl they call.
#pragma once

#include "summary/pipeline.h"

namespace varneth {

// The program's one cancellation control, through which the handlers reach the
// conversion under way; the front end passes it to the pipeline.
RunCancellation& program_conversion();

// Installs the handlers for SIGTERM, SIGINT and SIGHUP (on Windows the console's
// events); a signal that was ignored when the program started (as nohup leaves
// SIGHUP) stays ignored.
void handle_termination_signals();

}  // namespace varneth
