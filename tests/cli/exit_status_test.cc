// Every kind of outcome through the real program: its exit status, what it prints on
// standard output (unchanged by the diagnostics), and its one diagnostic line on
// standard error, which always begins with "Varneth-Summarizer: ".
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

namespace fs = std::filesystem;

const std::string SOURCE = VARNETH_SOURCE_DIR;
const std::string HEADING = "Varneth Summary:\n\n";
const std::string NO_SUMMARY = HEADING + "Zusammenfassung konnte nicht erstellt werden\n";
const std::string PREFIX = "Varneth-Summarizer: ";
const std::string READ_KINDS = "; the program reads .htm, .html, .xml, .txt, .pdf and .doc\n";

std::string repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// A copy of the program named `name` in a folder of its own, which is its data
// directory, with stand-in converters made of these shell scripts (none when empty).
std::string portable_copy(const test::TempDir& dir, const std::string& name,
                          const std::string& pdf_script = "") {
  const fs::path folder = fs::path(dir.path()) / "portable";
  fs::create_directories(folder);
  const fs::path program = folder / name;
  fs::copy_file(VARNETH_PROGRAM, program, fs::copy_options::overwrite_existing);
  if (!pdf_script.empty()) {
    const std::string converter = dir.write("portable/vrncvpdf.exe", "#!/bin/sh\n" + pdf_script);
    chmod(converter.c_str(), 0755);
  }
  return program.string();
}

struct Case {
  const char* name;
  std::vector<std::string> args;  // args[0] is the program
  std::string out;                // the whole of standard output, or its start...
  bool out_whole;                 // ...when false
  std::string err;
  int status;
  std::string registry = "";  // VARNETH_REGISTRY; empty: a file that does not exist
};

void expect_outcome(const Case& c, test::RunOptions options) {
  if (!c.registry.empty()) options.env.emplace_back("VARNETH_REGISTRY", c.registry);
  const test::RunResult result = test::run_program(c.args[0], c.args, options);
  EXPECT_EQ(result.status, c.status) << c.name;
  EXPECT_EQ(result.err, c.err) << c.name;
  if (c.out_whole) {
    EXPECT_EQ(result.out, c.out) << c.name;
  } else {
    EXPECT_EQ(result.out.substr(0, c.out.size()), c.out) << c.name;
  }
}

TEST(ExitStatus, EveryOutcomeHasItsStatusAndOneDiagnostic) {
  test::TempDir dir;
  const std::string tmp = dir.path() + "/tmp";
  fs::create_directory(tmp);
  const std::string program = VARNETH_PROGRAM;
  const std::string kaffee = SOURCE + "/examples/kaffee.txt";
  const std::string handel = SOURCE + "/tests/golden/kaffeehandel.txt";
  const std::string fill = SOURCE + "/tests/golden/fill.txt";
  const std::string missing = dir.path() + "/missing.txt";
  const std::string rtf = dir.write("letter.rtf", "Ein Satz mit Text.");
  const std::string empty = dir.write("empty.txt", "12 . 34 !\n");
  const std::string lines = dir.write("lines.txt", repeat("Ein Satz.\n", 6000));
  const std::string pdf = SOURCE + "/tests/converters/fixtures/english.pdf";
  const std::string failing = portable_copy(dir, "Varneth-Summarizer");
  const std::string registry = dir.write(
      "long.reg", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Hoverly]\n\"Path\"=\"/" +
                      std::string(1001, 'p') + "\"\n");

  const Case cases[] = {
      {"a summary", {program, kaffee, "-n2"}, HEADING + "100 %\n", false, "", 0},
      {"--help", {program, "--help"}, " Varneth-Summarizer <File>", false, "", 0},
      {"--version",
       {program, "--version"},
       "Varneth-Summarizer " VARNETH_TEST_VERSION "\n",
       true,
       "",
       0},
      {"no argument", {program}, "Parameter missing\n", false, "", 255},
      {"an illegal argument",
       {program, kaffee, "-x"},
       "Parameter missing\n",
       false,
       "Error illegal argument -x\n",
       255},
      {"an installation path without room",
       {program, kaffee},
       "",
       true,
       "Error installation path in " + registry + " longer than 1001 bytes\n",
       255,
       registry},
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
           "/portable/vrncvpdf.exe cannot be started: No such file or directory\n",
       1},
  };
  test::RunOptions options;
  options.env = {{"TMPDIR", tmp}};
  for (const Case& c : cases) expect_outcome(c, options);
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
    const std::string program = portable_copy(dir, "Varneth-Summarizer", c.script);
    expect_outcome({c.script, {program, pdf}, NO_SUMMARY, true, c.err, 1}, {});
  }
}

// The prefix is the program's, whatever the executable's file name.
TEST(ExitStatus, DiagnosticsBeginWithTheProgramsNameWhateverItsFileName) {
  test::TempDir dir;
  const std::string missing = dir.path() + "/missing.txt";
  for (const char* name : {"summarize", "Varneth-Glanzor.exe"}) {
    const std::string program = portable_copy(dir, name);
    expect_outcome({name,
                    {program, missing},
                    HEADING + "Error " + missing + " file not found \n\n",
                    true,
                    PREFIX + missing + ": cannot open the document: No such file or directory\n",
                    1},
                   {});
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
