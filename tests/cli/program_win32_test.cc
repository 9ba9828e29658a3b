// SPDX-License-Identifier: MIT
// The program seen from outside on Windows: command lines as Windows delivers them,
// documents read as in the C runtime's text mode, standard output written in text
// mode, devices.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

using test::as_printed;
using test::run_summarizer;

const std::string HEADING = "Varneth Summary:\n\n";

// Whether every LF of `text` follows a CR.
bool only_cr_lf(const std::string& text) {
  for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1)) {
    if (i == 0 || text[i - 1] != '\r') return false;
  }
  return true;
}

std::string without_cr(std::string text) {
  std::erase(text, '\r');
  return text;
}

// Each argument that holds a double quote is passed as written.
TEST(WindowsProgram, TakesCommandLinesAsWindowsDeliversThem) {
  test::TempDir dir;
  const std::string input = dir.write("my doc.txt", "Ein Satz mit Text.\r\n");
  const std::string missing = dir.path() + "\\my ref.txt";
  const std::string summary = HEADING + "1000000 %\nEin Satz mit Text.\n";
  const std::string absent = ": cannot open the document: No such file or directory\n";
  struct Case {
    std::vector<std::string> args;
    std::string out;
    std::string diagnostic;  // after "Varneth-Summarizer: "; none when empty
  };
  const Case cases[] = {
      {{"\"" + input + "\"", "-n5"}, summary, ""},
      {{"\"" + input + "\"", "-r\"" + missing + "\"", "-n5"},
       HEADING + "Error " + missing + " file not found\n",
       missing + ": cannot open the reference document: No such file or directory\n"},
      {{"\"" + input + "\"", "-h\"" + input + "\"", "-n5"}, summary, ""},
      // Without its closing quote the rest of the line is the path, less its last byte.
      {{"\"" + input, "-n5"},
       HEADING + "Error " + input + " -n file not found \n\n",
       input + " -n" + absent},
      {{"-q"}, HEADING + "Error -q file not found \n\n", "-q" + absent},
  };
  for (const Case& c : cases) {
    const auto result = run_summarizer(c.args);
    EXPECT_EQ(result.out, as_printed(c.out)) << c.args[0];
    EXPECT_EQ(result.err,
              c.diagnostic.empty() ? "" : as_printed("Varneth-Summarizer: " + c.diagnostic))
        << c.args[0];
    EXPECT_EQ(result.exit_code, c.diagnostic.empty() ? 0u : 1u) << c.args[0];
  }
}

TEST(WindowsProgram, ReadsDocumentsInTextMode) {
  test::TempDir dir;
  struct Case {
    std::string name;
    std::string bytes;
    std::string same_as;  // read as if the file held these bytes
  };
  const Case cases[] = {
      {"crlf.txt", "Erster Satz hier.\r\nZweiter Satz steht da.\r\n\r\nDritter Absatz\r\n",
       "Erster Satz hier.\nZweiter Satz steht da.\n\nDritter Absatz\n"},
      {"mark.txt", "Erster Satz hier. Zweiter Satz.\x1a Dritter Satz hier.",
       "Erster Satz hier. Zweiter Satz."},
      {"mark.htm", "<p>Erster Satz hier.</p>\r\n<p>Zweiter\x1a Satz.</p>",
       "<p>Erster Satz hier.</p>\n<p>Zweiter"},
  };
  for (const Case& c : cases) {
    const std::string read = run_summarizer({dir.write(c.name, c.bytes), "-o"}).out;
    const std::string plain =
        dir.write("plain" + std::filesystem::path(c.name).extension().string(), c.same_as);
    EXPECT_EQ(without_cr(read), without_cr(run_summarizer({plain, "-o"}).out)) << c.name;
    EXPECT_TRUE(only_cr_lf(read)) << c.name;
  }
}

// Devices open as files on Windows, also with an extension: none is a document.
TEST(WindowsProgram, ReadsOnlyFilesOnDisk) {
  for (const char* device : {"NUL.txt", "nul.htm", "CON.txt"}) {
    const auto result = run_summarizer({device});
    EXPECT_EQ(result.out, as_printed(HEADING + "Error " + device + " file not found \n\n"))
        << device;
    EXPECT_EQ(result.err.rfind(
                  "Varneth-Summarizer: " + std::string(device) + ": cannot open the document: ", 0),
              0u)
        << result.err;
    EXPECT_EQ(result.exit_code, 1u) << device;
  }
}

}  // namespace
}  // namespace varneth
