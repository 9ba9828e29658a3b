// SPDX-License-Identifier: MIT
// The front end seen from outside: what the built program prints and its exit status
// (on Windows each LF as CR LF). Command lines as a POSIX shell and as Windows deliver
// them are in program_posix_test.cc and program_win32_test.cc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

using test::as_printed;
using test::run_summarizer;

// Compared as a whole with standard output, so a change to the program's wording or spacing has to
// be made here too.
const std::string USAGE =
    "Parameter missing\n"
    " Varneth-Summarizer <File>  [-r<reference text file>] [-h<reference html file>]\n"
    "    [(-n<no of sentences> | -p<shrink %>)]\n"
    "    [-s<similarity>] [-d<document similarity>] [-o] [-q] [-t]\n"
    " <File>                    :: file to analyze\n"
    " [-r<reference file>]      :: reference text file\n"
    " [-h<reference file>]      :: reference html file\n"
    " [-n<no of sentences>]     :: max. no of sentences or\n"
    " [-p<shrink %>]            :: compress to n %\n"
    " [-s<similarity>]          :: 0 - 100 (% similarity) default : 50\n"
    " [-d<document similarity>] :: 0 - 100 (% similarity) default : 5\n"
    " [-o]                      :: original order\n"
    " [-q]                      :: quiet\n"
    " [-t]                      :: plain Textfile\n";

// Printed once the command line has been accepted, even when a file then cannot be opened; a
// refused command line prints no heading.
const std::string HEADING = "Varneth Summary:\n\n";

TEST(Program, PrintsTheUsageWithoutArguments) {
  const auto result = run_summarizer({});
  EXPECT_EQ(result.out, as_printed(USAGE));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 255);
}

// No a.txt is created: the command line is refused before a file is opened, so no message about a
// missing file appears.
TEST(Program, RefusesAnIllegalArgument) {
  const auto result = run_summarizer({"a.txt", "-x", "-n5"});
  EXPECT_EQ(result.err, as_printed("Error illegal argument -x\n"));
  EXPECT_EQ(result.out, as_printed(USAGE));
  EXPECT_EQ(result.status, 255);
}

TEST(Program, ReportsMissingFilesWithTheirMessages) {
  test::TempDir dir;
  // The document has to exist for the rows on a missing reference, because a missing document is
  // reported first and alone, as the fourth row shows.
  const std::string input = dir.write("doc.txt", "Ein Satz mit Text.\n");
  const std::string missing = dir.path() + "/missing.txt";
  const std::string missing_ref = dir.path() + "/missing-ref.txt";
  const std::string absent = ": No such file or directory\n";
  struct Case {
    std::vector<std::string> args;
    std::string message;
    std::string diagnostic;  // after "Varneth-Summarizer: "
  };
  // The message goes to standard output and the diagnostic to standard error. A folder also counts
  // as "not found" in the message, and only the diagnostic gives the real reason. The document's
  // message has a blank and a line end of its own, the reference's has neither.
  const Case cases[] = {
      {{missing},
       "Error " + missing + " file not found \n",
       missing + ": cannot open the document" + absent},
      {{input, "-r" + missing_ref},
       "Error " + missing_ref + " file not found",
       missing_ref + ": cannot open the reference document" + absent},
      {{input, "-h" + missing_ref, "-n5"},
       "Error " + missing_ref + " file not found",
       missing_ref + ": cannot open the reference document" + absent},
      {{missing, "-r" + missing_ref},
       "Error " + missing + " file not found \n",
       missing + ": cannot open the document" + absent},
      {{dir.path()},
       "Error " + dir.path() + " file not found \n",
       dir.path() + ": cannot open the document: Is a directory\n"},
      {{"-q"}, "Error -q file not found \n", "-q: cannot open the document" + absent},
  };
  for (const Case& c : cases) {
    const auto result = run_summarizer(c.args);
    // The added line end closes the reference's message, but leaves an empty line after the
    // document's.
    EXPECT_EQ(result.out, as_printed(HEADING + c.message + "\n")) << c.args[0];
    EXPECT_EQ(result.err, as_printed("Varneth-Summarizer: " + c.diagnostic));
    // Status 1 marks a run that failed on its files, as opposed to 255 for a refused command line.
    EXPECT_EQ(result.status, 1);
  }
}

TEST(Program, RefusesOverlongPathsAndTooManyArguments) {
  // The path has 1504 bytes, well over the limit of 1023.
  const auto long_path = run_summarizer({std::string(1500, 'p') + ".txt"});
  EXPECT_EQ(long_path.status, 255);
  EXPECT_EQ(long_path.out, "");
  // Only the first 60 bytes of the path are repeated, followed by dots.
  EXPECT_EQ(long_path.err,
            as_printed("Error path longer than 1023 bytes: " + std::string(60, 'p') + "...\n"));

  // The program's name does not count: these are a.txt and 19 times -q, 20 arguments and so one
  // too many.
  std::vector<std::string> many(20, "-q");
  many[0] = "a.txt";
  const auto too_many = run_summarizer(many);
  EXPECT_EQ(too_many.status, 255);
  EXPECT_EQ(too_many.out, "");
  EXPECT_EQ(too_many.err, as_printed("Error more than 19 arguments\n"));

  // Now exactly 19 remain, the most that is accepted. Repeating -q does no harm, and the heading
  // and the error are printed in spite of it.
  many.pop_back();
  const auto nineteen = run_summarizer(many);
  EXPECT_EQ(nineteen.out, as_printed(HEADING + "Error a.txt file not found \n\n"));  // it ran
  EXPECT_EQ(nineteen.status, 1);
}

}  // namespace
}  // namespace varneth
