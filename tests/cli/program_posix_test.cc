// SPDX-License-Identifier: MIT
// Command lines as a POSIX shell delivers them: the arguments rebuilt into the text
// that the program splits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

using test::run_program;

// Comes first on standard output, ahead of the error line for a file that cannot be opened.
const std::string HEADING = "Varneth Summary:\n\n";

TEST(Program, TakesShellQuotedPathsWithSpacesWhole) {
  test::TempDir dir;
  const std::string input = dir.write("my doc.txt", "Ein Satz mit Text.\n");
  const std::string missing = dir.path() + "/my missing doc.txt";
  const std::string missing_ref = dir.path() + "/my ref.txt";

  // The program's path becomes the shell's $0 and the missing file $1; the inner double quotes
  // keep the blanks of a path from splitting it into several arguments.
  const auto result =
      run_program("/bin/sh", {"sh", "-c", "\"$0\" \"$1\" -n5", VARNETH_PROGRAM, missing});
  EXPECT_EQ(result.out, HEADING + "Error " + missing + " file not found \n\n");
  EXPECT_EQ(result.err, "Varneth-Summarizer: " + missing +
                            ": cannot open the document: No such file or directory\n");

  // The option letter touches the quoted $2, so the shell joins both into one argument.
  const auto with_ref = run_program(
      "/bin/sh", {"sh", "-c", "\"$0\" \"$1\" -r\"$2\" -n5", VARNETH_PROGRAM, input, missing_ref});
  EXPECT_EQ(with_ref.out, HEADING + "Error " + missing_ref + " file not found\n");
}

// Output that cannot be written is a failure, whatever was to be printed; only a
// refused command line keeps its own status.
TEST(Program, FailsWhenItsOutputCannotBeWritten) {
  const std::string kaffee = std::string(VARNETH_SOURCE_DIR) + "/examples/kaffee.txt";
  const std::string message =
      "Varneth-Summarizer: cannot write the output: No space left on device\n";
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{kaffee, "-n3"}, 1, message}, {{kaffee, "-n3", "-q", "-u"}, 1, message},
      {{"--help"}, 1, message},      {{"--version"}, 1, message},
      {{kaffee, "-x"}, 255, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"sh", "-c", "exec \"$0\" \"$@\" > /dev/full", VARNETH_PROGRAM};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto result = run_program("/bin/sh", args);
    EXPECT_EQ(result.status, c.status) << c.args.front();
    if (c.status == 1) {
      EXPECT_EQ(result.err, c.err) << c.args.front();
    }
  }
}

}  // namespace
}  // namespace varneth
