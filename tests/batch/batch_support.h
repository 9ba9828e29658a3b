// SPDX-License-Identifier: MIT
// Shared by the tests of `varneth`: running it, reading its JSON Lines, and a result in
// the terms of the library's agreement tests.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "library/library_support.h"
#include "support/run_program.h"

namespace varneth::test {

// Runs the built `varneth` with `args` (without argument 0).
RunResult run_batch_command(const std::vector<std::string>& args, const RunOptions& options = {});

// The objects of JSON Lines output, one a line; a line that does not parse fails the
// test that called it.
std::vector<nlohmann::json> json_lines(const std::string& out);

// A document's object in the terms of program_summary().
SummaryView json_view(const nlohmann::json& object);

// Runs `task(i)` for i from 0 to count - 1 on as many threads as there are cores.
void for_each_parallel(std::size_t count, const std::function<void(std::size_t)>& task);

}  // namespace varneth::test
