// SPDX-License-Identifier: MIT
// Every kind of outcome through the real program: its exit status, what it prints on
// standard output (unchanged by the diagnostics), and its one diagnostic line on
// standard error, which always begins with "Varneth-Summarizer: ". The outcomes that
// involve the registry, a converter or the platform's file names are in
// exit_status_posix_test.cc and exit_status_win32_test.cc.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "cli/exit_status_support.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

using test::HEADING;
using test::NO_SUMMARY;
using test::PREFIX;
using test::READ_KINDS;
using test::repeat;

// The rows fall into three statuses: 255 for a refused command line, 1 when the document or
// reference gives no summary, and 0 otherwise, also for an empty or cut summary, where the
// diagnostic alone tells what happened.
TEST(ExitStatus, EveryOutcomeHasItsStatusAndOneDiagnostic) {
  test::TempDir dir;
  const std::string program = VARNETH_PROGRAM;
  const std::string kaffee = std::string(VARNETH_SOURCE_DIR) + "/examples/kaffee.txt";
  const std::string handel = std::string(VARNETH_SOURCE_DIR) + "/tests/golden/kaffeehandel.txt";
  const std::string fill = std::string(VARNETH_SOURCE_DIR) + "/tests/golden/fill.txt";
  // Never created; used both as the document and as the reference, whose messages differ in
  // wording and in the trailing line breaks.
  const std::string missing = dir.path() + "/missing.txt";
  // The content is plain text with a sentence in it, so the refusal can only come from the
  // extension.
  const std::string rtf = dir.write("letter.rtf", "Ein Satz mit Text.");
  // Not an empty file: it has digits and sentence marks but no word, and that counts as no
  // sentence.
  const std::string empty = dir.write("empty.txt", "12 . 34 !\n");
  // 6000 lines of 10 bytes pass the limit of 5000 possible sentence ends. The 50009 bytes in the
  // expected message are 5000 whole lines and the 9 bytes of "Ein Satz." in the next one.
  const std::string lines = dir.write("lines.txt", repeat("Ein Satz.\n", 6000));
  // The same lines with 11 bytes each: 5000 of them are 55000, and the next one up to its CR adds
  // 10, which gives 55010.
  const std::string crlf_lines = dir.write("crlf.txt", repeat("Ein Satz.\r\n", 6000));
  // The document names an encoding that the program does not read. That is no failure: it falls
  // back to windows-1252, summarizes and says so, while an unknown encoding given with -c is
  // refused with 255 before the heading is printed.
  const std::string declared =
      dir.write("declared.htm", "<meta charset=\"x-nothing\"><p>Ein Satz mit Text.");

  // A row with out_whole false gives only the start of the output, for outcomes where the rest is
  // long or not the point. The two empty summaries sit just past their limits: a best sentence of
  // 100 % against -s101, and a document relevance of 44 % against -d45, where -s0 keeps the
  // sentence minimum from being the cause. fill.txt runs twice because the 64000 limit counts
  // bytes without -u and characters with it.
  const test::Outcome cases[] = {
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
      {"an unknown encoding",
       {program, kaffee, "-cutf-9", "-n2"},
       "",
       true,
       "Error unknown encoding utf-9\n",
       255},
      {"a declared encoding that is not read",
       {program, declared, "-n1"},
       HEADING + "1000000 %\n",
       false,
       PREFIX + declared + ": the encoding \"x-nothing\" it declares is not read here; read as " +
           "windows-1252\n",
       0},
      {"a cut summary in UTF-8",
       {program, fill, "-p100", "-o", "-q", "-u"},
       "Anzahl ",
       false,
       PREFIX + fill + ": the summary is cut short at the 64000-character limit of the output\n",
       0},
  };
  // expect_outcome uses only EXPECT checks and labels them with the row's name, so one wrong row
  // doesn't hide the others.
  for (const test::Outcome& c : cases) test::expect_outcome(c);
}

// The prefix is the program's, whatever the executable's file name.
TEST(ExitStatus, DiagnosticsBeginWithTheProgramsNameWhateverItsFileName) {
  test::TempDir dir;
  // A missing document is enough here: it needs no converter or reference and still gives output,
  // a diagnostic and a status to compare.
  const std::string missing = dir.path() + "/missing.txt";
  // Neither name matches the prefix, so a prefix taken from args[0] would fail the test. Both
  // copies go into the same folder under their own names.
  for (const char* name : {"summarize", "Varneth-Glanzor.exe"}) {
    const std::string program = test::portable_copy(dir, name);
    test::expect_outcome(
        {name,
         {program, missing},
         HEADING + "Error " + missing + " file not found \n\n",
         true,
         PREFIX + missing + ": cannot open the document: No such file or directory\n",
         1});
  }
}

// The kinds that only the library reads are refused as any other extension, also
// compressed documents of the program's own kinds.
TEST(ExitStatus, RefusesTheKindsOnlyTheLibraryReads) {
  const std::string fixtures = std::string(VARNETH_SOURCE_DIR) + "/tests/converters/fixtures/";
  const std::string program = VARNETH_PROGRAM;
  // Only the last extension counts: office.html.gz is refused as .gz although .html is read. The
  // second value is the extension the message has to name.
  const std::pair<const char*, const char*> cases[] = {
      {"office.docx", ".docx"},  {"office.odt", ".odt"},      {"book.epub", ".epub"},
      {"notes.md", ".md"},       {"letter.rtf", ".rtf"},      {"office.html.gz", ".gz"},
      {"english.pdf.xz", ".xz"}, {"office.html.zst", ".zst"},
  };
  for (const auto& [name, extension] : cases) {
    const std::string document = fixtures + name;
    test::expect_outcome(
        {name,
         {program, document},
         NO_SUMMARY,
         true,
         PREFIX + document + ": a document ending in " + extension + " is not read" + READ_KINDS,
         1});
  }
}

}  // namespace
}  // namespace varneth
