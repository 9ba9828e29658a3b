// Every kind of outcome through the real program on Windows: its exit status as a
// Windows parent sees it, what it prints on standard output, and its one diagnostic
// line on standard error, which always begins with "Varneth-Summarizer: ". Both
// outputs are the Linux ones with each LF as CR LF.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

namespace fs = std::filesystem;

using test::as_printed;

const std::string SOURCE = VARNETH_SOURCE_DIR;
const std::string HEADING = "Varneth Summary:\n\n";
const std::string NO_SUMMARY = HEADING + "Zusammenfassung konnte nicht erstellt werden\n";
const std::string PREFIX = "Varneth-Summarizer: ";
const std::string READ_KINDS = "; the program reads .htm, .html, .xml, .txt, .pdf and .doc\n";
// What a Windows parent sees of a refused command line: -1.
constexpr uint32_t REFUSED = 0xFFFFFFFF;

std::string repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// A copy of the program named `name` in a folder of its own, which is its data
// directory, with the stand-in converter as its PDF converter when `converter`.
std::string portable_copy(const test::TempDir& dir, const std::string& name,
                          bool converter = false) {
  const fs::path folder = fs::path(dir.path()) / "portable";
  fs::create_directories(folder);
  const fs::path program = folder / name;
  fs::copy_file(VARNETH_PROGRAM, program, fs::copy_options::overwrite_existing);
  if (converter) {
    fs::copy_file(VARNETH_STAND_IN_CONVERTER, folder / "vrncvpdf.exe",
                  fs::copy_options::overwrite_existing);
  }
  return program.string();
}

struct Case {
  const char* name;
  std::vector<std::string> args;  // args[0] is the program
  std::string out;                // the whole of standard output, or its start...
  bool out_whole;                 // ...when false
  std::string err;
  uint32_t exit_code;
};

void expect_outcome(const Case& c, const test::RunOptions& options = {}) {
  const test::RunResult result = test::run_program(c.args[0], c.args, options);
  EXPECT_EQ(result.exit_code, c.exit_code) << c.name;
  EXPECT_EQ(result.status, static_cast<int>(c.exit_code & 0xFF)) << c.name;
  EXPECT_EQ(result.err, as_printed(c.err)) << c.name;
  const std::string out = as_printed(c.out);
  if (c.out_whole) {
    EXPECT_EQ(result.out, out) << c.name;
  } else {
    EXPECT_EQ(result.out.substr(0, out.size()), out) << c.name;
  }
}

TEST(WindowsExitStatus, EveryOutcomeHasItsStatusAndOneDiagnostic) {
  test::TempDir dir;
  const std::string tmp = dir.path() + "\\tmp";
  fs::create_directory(tmp);
  const std::string program = VARNETH_PROGRAM;
  const std::string kaffee = SOURCE + "/examples/kaffee.txt";
  const std::string handel = SOURCE + "/tests/golden/kaffeehandel.txt";
  const std::string fill = SOURCE + "/tests/golden/fill.txt";
  const std::string missing = dir.path() + "\\missing.txt";
  const std::string rtf = dir.write("letter.rtf", "Ein Satz mit Text.");
  const std::string empty = dir.write("empty.txt", "12 . 34 !\n");
  const std::string lines = dir.write("lines.txt", repeat("Ein Satz.\n", 6000));
  const std::string crlf_lines = dir.write("crlf.txt", repeat("Ein Satz.\r\n", 6000));
  const std::string pdf = dir.write("report.pdf", "%PDF");
  const std::string failing = portable_copy(dir, "Varneth-Summarizer.exe");

  const Case cases[] = {
      {"a summary", {program, kaffee, "-n2"}, HEADING + "100 %\n", false, "", 0},
      {"--help", {program, "--help"}, " Varneth-Summarizer <File>", false, "", 0},
      {"--version",
       {program, "--version"},
       "Varneth-Summarizer " VARNETH_TEST_VERSION "\n",
       true,
       "",
       0},
      {"no argument", {program}, "Parameter missing\n", false, "", REFUSED},
      {"an illegal argument",
       {program, kaffee, "-x"},
       "Parameter missing\n",
       false,
       "Error illegal argument -x\n",
       REFUSED},
      {"a missing document",
       {program, missing, "-n5"},
       HEADING + "Error " + missing + " file not found \n\n",
       true,
       PREFIX + missing + ": cannot open the document: No such file or directory\n",
       1},
      {"a missing reference",
       {program, kaffee, "-r" + missing},
       HEADING + "Error " + missing + " file not found\n",
       true,
       PREFIX + missing + ": cannot open the reference document: No such file or directory\n",
       1},
      {"a folder",
       {program, dir.path()},
       HEADING + "Error " + dir.path() + " file not found \n\n",
       true,
       PREFIX + dir.path() + ": cannot open the document: Is a directory\n",
       1},
      {"an extension that is not read",
       {program, rtf},
       NO_SUMMARY,
       true,
       PREFIX + rtf + ": a document ending in .rtf is not read" + READ_KINDS,
       1},
      {"no sentence",
       {program, empty},
       NO_SUMMARY,
       true,
       PREFIX + empty + ": no sentence found in the document\n",
       1},
      {"no sentence in the reference",
       {program, kaffee, "-h" + empty},
       NO_SUMMARY,
       true,
       PREFIX + empty + ": no sentence found in the reference document\n",
       1},
      {"the best sentence below -s",
       {program, kaffee, "-n3", "-s101"},
       HEADING + "\n",
       true,
       PREFIX + kaffee +
           ": empty summary: the best sentence's relevance is 100 %, below the minimum of 101 % "
           "(-s)\n",
       0},
      {"the document below -d",
       {program, kaffee, "-r" + handel, "-n5", "-s0", "-d45"},
       HEADING + "\n",
       true,
       PREFIX + kaffee +
           ": empty summary: the document's relevance is 44 %, below the minimum of 45 % (-d)\n",
       0},
      {"a reading limit",
       {program, lines, "-n1"},
       HEADING,
       false,
       PREFIX + lines +
           ": read only the first 50009 bytes: more than 5000 possible sentence ends; the rest is "
           "ignored\n",
       0},
      // The bytes of the file: each CR LF pair is two.
      {"a reading limit in CR LF lines",
       {program, crlf_lines, "-n1"},
       HEADING,
       false,
       PREFIX + crlf_lines +
           ": read only the first 55010 bytes: more than 5000 possible sentence ends; the rest is "
           "ignored\n",
       0},
      {"a cut summary",
       {program, fill, "-p100", "-o", "-q"},
       "Anzahl ",
       false,
       PREFIX + fill + ": the summary is cut short at the 64000-byte limit of the output\n",
       0},
      {"a missing converter",
       {failing, pdf, "-n3"},
       NO_SUMMARY,
       true,
       PREFIX + pdf + ": the PDF converter " + dir.path() +
           "\\portable\\vrncvpdf.exe cannot be started: No such file or directory\n",
       1},
  };
  test::RunOptions options;
  options.env = {{"TMP", tmp}, {"TEMP", tmp}};
  for (const Case& c : cases) expect_outcome(c, options);
  EXPECT_TRUE(fs::is_empty(tmp));
}

// A converter's own lines on standard error stay, and the diagnostic follows them.
TEST(WindowsExitStatus, AConverterThatFailsKeepsItsOwnLinesBeforeOurs) {
  test::TempDir dir;
  const std::string pdf = dir.write("report.pdf", "%PDF");
  const std::string program = portable_copy(dir, "Varneth-Summarizer.exe", true);
  const std::string converter = dir.path() + "\\portable\\vrncvpdf.exe";
  const std::string own_lines = "converter output\nconverter error\n";
  const struct {
    const char* code;
    std::string ending;
  } cases[] = {
      {"1", "failed with exit status 1"},
      {"0", "wrote nothing"},
      {"0xC0000005", "was ended by exception 0xC0000005"},
  };
  for (const auto& c : cases) {
    test::RunOptions options;
    options.env = {{"VARNETH_STAND_IN_WRITE", "0"}, {"VARNETH_STAND_IN_EXIT", c.code}};
    expect_outcome(
        {c.code,
         {program, pdf},
         NO_SUMMARY,
         true,
         own_lines + PREFIX + pdf + ": the PDF converter " + converter + " " + c.ending + "\n",
         1},
        options);
    // Its standard input is NUL, its standard output and error our standard error.
    EXPECT_EQ(test::read_file(dir.path() + "\\portable\\handles.txt"), "2 1 1");
  }
}

// The prefix is the program's, whatever the executable's file name.
TEST(WindowsExitStatus, DiagnosticsBeginWithTheProgramsNameWhateverItsFileName) {
  test::TempDir dir;
  const std::string missing = dir.path() + "\\missing.txt";
  for (const char* name : {"summarize.exe", "Varneth-Glanzor.exe"}) {
    const std::string program = portable_copy(dir, name);
    expect_outcome({name,
                    {program, missing},
                    HEADING + "Error " + missing + " file not found \n\n",
                    true,
                    PREFIX + missing + ": cannot open the document: No such file or directory\n",
                    1});
  }
}

// Without a standard error the program prints its summary all the same, and what a
// converter prints goes nowhere: its standard output and error are the device NUL.
TEST(WindowsExitStatus, RunsWithoutAStandardError) {
  test::TempDir dir;
  const std::string program = portable_copy(dir, "Varneth-Summarizer.exe", true);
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
