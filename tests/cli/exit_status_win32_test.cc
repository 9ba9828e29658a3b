// SPDX-License-Identifier: MIT
// The outcomes on Windows: the exit code as a Windows parent sees it, the converters
// (the stand-in converter program), and a run without a standard error. What the
// program prints is the Linux bytes with each LF as CR LF.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/exit_status_support.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

namespace fs = std::filesystem;

using test::as_printed;
using test::HEADING;
using test::NO_SUMMARY;
using test::PREFIX;

// A copy of the program named `name` in a folder of its own, which is its data
// directory, with the stand-in converter as its PDF converter.
std::string copy_with_converter(const test::TempDir& dir, const std::string& name) {
  const std::string program = test::portable_copy(dir, name);
  fs::copy_file(VARNETH_STAND_IN_CONVERTER, dir.path() + "\\portable\\vrncvpdf.exe",
                fs::copy_options::overwrite_existing);
  return program;
}

// A refused command line ends with -1, which a POSIX parent sees as 255.
TEST(WindowsExitStatus, AWindowsParentSeesTheWholeExitCode) {
  const std::string kaffee = std::string(VARNETH_SOURCE_DIR) + "/examples/kaffee.txt";
  std::vector<std::string> too_many(20, "-q");
  too_many[0] = kaffee;
  const std::pair<std::vector<std::string>, uint32_t> cases[] = {
      {{kaffee, "-n2"}, 0},
      {{"missing.txt"}, 1},
      {{}, 0xFFFFFFFF},
      {{kaffee, "-x"}, 0xFFFFFFFF},
      {{std::string(1500, 'p') + ".txt"}, 0xFFFFFFFF},
      {too_many, 0xFFFFFFFF},
  };
  for (const auto& [args, code] : cases) {
    const test::RunResult result = test::run_summarizer(args);
    EXPECT_EQ(result.exit_code, code) << args.size();
    EXPECT_EQ(result.status, static_cast<int>(code & 0xFF)) << args.size();
  }
}

// A converter's own lines on standard error stay, and the diagnostic follows them.
TEST(WindowsExitStatus, AConverterThatFailsKeepsItsOwnLinesBeforeOurs) {
  test::TempDir dir;
  const std::string tmp = dir.path() + "\\tmp";
  fs::create_directory(tmp);
  const std::string pdf = dir.write("report.pdf", "%PDF");
  const std::string missing = test::portable_copy(dir, "Varneth-Summarizer.exe");
  const std::string converter = dir.path() + "\\portable\\vrncvpdf.exe";
  test::expect_outcome({"a missing converter",
                        {missing, pdf, "-n3"},
                        NO_SUMMARY,
                        true,
                        PREFIX + pdf + ": the PDF converter " + converter +
                            " cannot be started: No such file or directory\n",
                        1});

  const std::string program = copy_with_converter(dir, "Varneth-Summarizer.exe");
  const std::string own_lines = "converter output\nconverter error\n";
  const std::pair<const char*, std::string> cases[] = {
      {"1", "failed with exit status 1"},
      {"0", "wrote nothing"},
      {"0xC0000005", "was ended by exception 0xC0000005"},
  };
  for (const auto& [code, ending] : cases) {
    test::RunOptions options;
    options.env = {{"TMP", tmp},
                   {"TEMP", tmp},
                   {"VARNETH_STAND_IN_WRITE", "0"},
                   {"VARNETH_STAND_IN_EXIT", code}};
    test::expect_outcome(
        {code,
         {program, pdf},
         NO_SUMMARY,
         true,
         own_lines + PREFIX + pdf + ": the PDF converter " + converter + " " + ending + "\n",
         1},
        options);
    // Its standard input is NUL, its standard output and error our standard error.
    EXPECT_EQ(test::read_file(dir.path() + "\\portable\\handles.txt"), "2 1 1");
  }
  EXPECT_TRUE(fs::is_empty(tmp));
}

// Without a standard error the program prints its summary all the same, and what a
// converter prints goes nowhere: its standard output and error are the device NUL.
TEST(WindowsExitStatus, RunsWithoutAStandardError) {
  test::TempDir dir;
  const std::string program = copy_with_converter(dir, "Varneth-Summarizer.exe");
  test::RunOptions options;
  options.without_stderr = true;
  const test::RunResult result =
      test::run_program(program, {program, dir.write("a.pdf", "%PDF"), "-n1", "-q"}, options);
  EXPECT_EQ(result.out, as_printed(HEADING + "Der Konverter hat diesen Satz geschrieben.\n"));
  EXPECT_EQ(result.exit_code, 0u);
  constexpr const char* FILE_TYPE_CHAR_FOR_ALL = "2 2 2";
  EXPECT_EQ(test::read_file(dir.path() + "\\portable\\handles.txt"), FILE_TYPE_CHAR_FOR_ALL);

  const test::RunResult missing = test::run_program(program, {program, "missing.txt"}, options);
  EXPECT_EQ(missing.out, as_printed(HEADING + "Error missing.txt file not found \n\n"));
  EXPECT_EQ(missing.exit_code, 1u);
}

}  // namespace
}  // namespace varneth
