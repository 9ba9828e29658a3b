// SPDX-License-Identifier: MIT
#include "cli/exit_status_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace varneth::test {

std::string repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

std::string portable_copy(const TempDir& dir, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(dir.path()) / "portable";
  std::filesystem::create_directories(folder);
  const std::filesystem::path program = folder / name;
  // Overwriting lets a test call this again with the same name and folder, as one that loops over
  // several converter scripts does.
  std::filesystem::copy_file(VARNETH_PROGRAM, program,
                             std::filesystem::copy_options::overwrite_existing);
  return program.string();
}

void expect_outcome(const Outcome& c, const RunOptions& options) {
  // args[0] serves twice: as the file to run and as the first argument the program sees.
  const RunResult result = run_program(c.args[0], c.args, options);
  EXPECT_EQ(result.status, c.status) << c.name;
  EXPECT_EQ(result.err, as_printed(c.err)) << c.name;
  const std::string out = as_printed(c.out);
  if (c.out_whole) {
    EXPECT_EQ(result.out, out) << c.name;
  } else {
    // substr stops at the end of a shorter output, so too little output fails the comparison
    // instead of throwing. An empty expected start matches any output.
    EXPECT_EQ(result.out.substr(0, out.size()), out) << c.name;
  }
}

}  // namespace varneth::test
