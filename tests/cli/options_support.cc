// SPDX-License-Identifier: MIT
#include "cli/options_support.h"

#include <gtest/gtest.h>

#include "cli/options.h"
#include "support/test_platform.h"

namespace varneth::test {

Parsed parse(std::vector<std::string> args, const std::string& registry,
             const std::string& tmpdir) {
  // Both variables stay set after the return, so later code in the same process still sees them.
  set_environment("VARNETH_REGISTRY", registry);
  set_environment("TMPDIR", tmpdir);
  // This must precede the loop below: inserting shifts the strings and may reallocate, which would
  // invalidate pointers already taken.
  args.insert(args.begin(), "/opt/prog/Varneth-Summarizer");
  std::vector<char*> argv;
  // The pointers borrow from the by-value args, whose buffers are writable and end with this call.
  for (std::string& arg : args) argv.push_back(arg.data());
  Parsed parsed{};
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  parsed.result = parse_options(parsed.settings, static_cast<int>(argv.size()), argv.data());
  parsed.out = testing::internal::GetCapturedStdout();
  parsed.err = testing::internal::GetCapturedStderr();
  return parsed;
}

}  // namespace varneth::test
