// SPDX-License-Identifier: MIT
// The program started without some of its standard streams, as a host without a
// console starts it: PDF and Word documents still convert, and what would have gone
// to a closed stream is lost without harm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converters/installation.h"
#include "support/run_program.h"

namespace varneth {
namespace {

constexpr int TIME_LIMIT = 30;

// Runs the program through the shell with `redirections` (such as "2>&-") applied.
test::RunResult run_with(const std::string& redirections, const std::vector<std::string>& args) {
  std::vector<std::string> full = {"sh", "-c", "exec \"$0\" \"$@\" " + redirections,
                                   VARNETH_PROGRAM};
  full.insert(full.end(), args.begin(), args.end());
  return test::run_program("/bin/sh", full, {{}, "", TIME_LIMIT});
}

TEST(StandardStreams, DocumentsConvertWithoutStandardError) {
  for (const std::string fixture : {"english.pdf", "german.doc"}) {
    const std::vector<std::string> args = {test::converter_fixture(fixture), "-n3"};
    const test::RunResult expected = run_with("", args);
    ASSERT_EQ(expected.status, 0) << fixture << expected.err;
    for (const std::string redirections : {"2>&-", "<&- 2>&-"}) {
      const test::RunResult result = run_with(redirections, args);
      EXPECT_EQ(result.out, expected.out) << fixture << " " << redirections;
      EXPECT_EQ(result.err, "") << fixture << " " << redirections;
      EXPECT_EQ(result.status, 0) << fixture << " " << redirections;
    }
  }
}

// The diagnostics and a converter's own line have nowhere to go; the summary or the
// message on standard output and the exit status stay as they are.
TEST(StandardStreams, FailuresWithoutStandardErrorKeepTheirMessageAndStatus) {
  const std::string corrupt = test::converter_fixture("corrupt.pdf");
  const std::string missing = "/nonexistent/missing.txt";
  const test::RunResult not_converted = run_with("2>&-", {corrupt});
  EXPECT_EQ(not_converted.out,
            "Varneth Summary:\n\nZusammenfassung konnte nicht erstellt werden\n");
  EXPECT_EQ(not_converted.status, 1);
  const test::RunResult not_found = run_with("2>&-", {missing});
  EXPECT_EQ(not_found.out, "Varneth Summary:\n\nError " + missing + " file not found \n\n");
  EXPECT_EQ(not_found.status, 1);
  EXPECT_EQ(run_with(">&- 2>&-", {missing}).status, 1);
  EXPECT_EQ(run_with(">&- 2>&-", {test::converter_fixture("english.pdf")}).status, 0);
}

}  // namespace
}  // namespace varneth
