// SPDX-License-Identifier: MIT
// The outcomes on Linux that involve the registry file and the converters: their exit
// status, what they print, and the diagnostic; and a file name with a line break.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "cli/exit_status_support.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

namespace fs = std::filesystem;

using test::HEADING;
using test::NO_SUMMARY;
using test::PREFIX;

// A copy of the program named `name` in a folder of its own, which is its data
// directory, with a stand-in PDF converter made of this shell script.
std::string copy_with_converter(const test::TempDir& dir, const std::string& name,
                                const std::string& pdf_script) {
  const std::string program = test::portable_copy(dir, name);
  const std::string converter = dir.write("portable/vrncvpdf.exe", "#!/bin/sh\n" + pdf_script);
  chmod(converter.c_str(), 0755);
  return program;
}

TEST(ExitStatus, TheRegistryFileAndTheConvertersHaveTheirStatusAndOneDiagnostic) {
  test::TempDir dir;
  const std::string tmp = dir.path() + "/tmp";
  fs::create_directory(tmp);
  const std::string program = VARNETH_PROGRAM;
  const std::string kaffee = std::string(VARNETH_SOURCE_DIR) + "/examples/kaffee.txt";
  const std::string pdf =
      std::string(VARNETH_SOURCE_DIR) + "/tests/converters/fixtures/english.pdf";
  const std::string failing = test::portable_copy(dir, "Varneth-Summarizer");
  const std::string registry = dir.write(
      "long.reg", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Hoverly]\n\"Path\"=\"/" +
                      std::string(1001, 'p') + "\"\n");

  test::RunOptions options;
  options.env = {{"TMPDIR", tmp}, {"VARNETH_REGISTRY", registry}};
  test::expect_outcome({"an installation path without room",
                        {program, kaffee},
                        "",
                        true,
                        "Error installation path in " + registry + " longer than 1001 bytes\n",
                        255},
                       options);
  options.env.pop_back();
  test::expect_outcome({"a missing converter",
                        {failing, pdf, "-n3"},
                        NO_SUMMARY,
                        true,
                        PREFIX + pdf + ": the PDF converter " + dir.path() +
                            "/portable/vrncvpdf.exe cannot be started: No such file or directory\n",
                        1},
                       options);
  EXPECT_TRUE(fs::is_empty(tmp));
}

// A converter's own line on standard error stays, and the diagnostic follows it.
TEST(ExitStatus, AConverterThatFailsKeepsItsOwnLineBeforeOurs) {
  test::TempDir dir;
  const std::string pdf = dir.write("report.pdf", "%PDF-1.4 not really");
  const struct {
    const char* script;
    std::string err;
  } cases[] = {
      {"echo \"vrncvpdf.exe: $1 is not a readable PDF document\" >&2; exit 1\n",
       "vrncvpdf.exe: " + pdf + " is not a readable PDF document\n" + PREFIX + pdf +
           ": the PDF converter " + dir.path() +
           "/portable/vrncvpdf.exe failed with exit status "
           "1\n"},
      {"exit 0\n", PREFIX + pdf + ": the PDF converter " + dir.path() +
                       "/portable/vrncvpdf.exe wrote nothing\n"},
  };
  for (const auto& c : cases) {
    const std::string program = copy_with_converter(dir, "Varneth-Summarizer", c.script);
    test::expect_outcome({c.script, {program, pdf}, NO_SUMMARY, true, c.err, 1});
  }
}

// A file name with a line break in it keeps each diagnostic on one line.
TEST(ExitStatus, ADiagnosticStaysOneLine) {
  test::TempDir dir;
  const std::string name = dir.path() + "/two\nlines.txt";
  const test::RunResult result = test::run_summarizer({name});
  EXPECT_EQ(result.err, PREFIX + dir.path() +
                            "/two\\nlines.txt: cannot open the document: No such file or "
                            "directory\n");
  EXPECT_EQ(result.status, 1);
}

}  // namespace
}  // namespace varneth
