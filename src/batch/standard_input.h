// SPDX-License-Identifier: MIT
// A document read from standard input (a PATH "-"), held in memory for the library.
#pragma once

#include <string>

namespace varneth::batch {

// The most bytes a document on standard input may have.
constexpr std::size_t MAX_STANDARD_INPUT = std::size_t{256} << 20;

// Reads standard input to its end into `data`; false, with the reason in `error`, when
// it cannot be read, holds more than MAX_STANDARD_INPUT bytes, or the run stops
// (batch/run_stop.h) while it waits.
bool read_standard_input(std::string& data, std::string& error);

}  // namespace varneth::batch
