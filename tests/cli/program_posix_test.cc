// Command lines as a POSIX shell delivers them: the arguments rebuilt into the text
// that the program splits.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace varneth
