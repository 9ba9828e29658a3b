// SPDX-License-Identifier: MIT
// Hostile inputs through the real program: each ends with the output the summariser
// owes it, or a clear message and a defined exit status; none crashes or hangs (a
// run that does not end within its time limit counts as a hang). What differs between
// the platforms is in hostile_input.h; the cases that only one platform has are in
// hostile_input_posix_test.cc and hostile_input_win32_test.cc.
#include "hostile/hostile_input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/test_platform.h"

namespace varneth {
namespace {

using test::as_printed;
using test::HEADING;
using test::NO_SUMMARY;
using test::PREFIX;
using test::TIME_LIMIT;

// A `times` of zero or less gives an empty string.
std::string repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// The C++ standard fixes the sequence of mt19937 for a seed, so equal arguments give equal bytes
// on every platform. The binary cases rely on this: their expected mark positions, 74 and 87, hold
// just for seeds 1 and 2 and change with the generator or the cast.
std::string random_bytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// The numbers grow in width, so link i takes 19 bytes plus twice its digits: 21 for link 0, 27 for
// link 4000. The byte count that the links case expects depends on this exact markup, trailing
// space included.
std::string links(int count) {
  std::string html;
  for (int i = 0; i < count; ++i) {
    html += "<a href=" + std::to_string(i) + ">Link " + std::to_string(i) + "</a> ";
  }
  return html;
}

// One document and what its run must give. The table fills the members by position, so a new one
// in the middle shifts the values of every row.
struct Case {
  const char* name;
  std::string file_name;
  // May hold NUL bytes. Such rows pass an explicit length, because a string made from the bare
  // literal ends at its first NUL: nuls.txt would keep 8 of its 33 bytes.
  std::string content;
  std::vector<std::string> options;
  std::string expected_start;  // the whole output unless `whole` is false
  bool whole;
  // In the order in which the program prints them; an empty list demands an empty standard error.
  std::vector<std::string> diagnostics;  // each after "Varneth-Summarizer: PATH: "
  int status;
};

// Reading stops just after the sentence end that exceeds the limit. In lines.txt that is 5000
// lines of 18 bytes and the 17 bytes of the next up to its full stop, 90017 bytes and 5001
// sentences.
const std::string LIMIT_5000 = "more than 5000 possible sentence ends; the rest is ignored";
// Links 0 to 4000 take 105807 bytes, and the 13 bytes of the next opening tag make the 105820 that
// the links case expects.
const std::string LIMIT_4000 = "more than 4000 possible sentence ends; the rest is ignored";
const std::string LIMIT_TEXT = "99999 bytes of text without a sentence end; the rest is ignored";
// Goes with NO_SUMMARY and exit status 1 wherever it is expected here.
const std::string NO_SENTENCE = "no sentence found in the document";
// Characters count from 1: in sub.txt 25 characters precede the mark, so it stands at 26, equal to
// its byte value by coincidence.
std::string mark_at(int character) {
  return "read up to the end-of-file mark (byte 26) at character " + std::to_string(character) +
         "; the rest is ignored";
}

const std::string CUT = "the summary is cut short at the 64000-byte limit of the output";

// No file is named like a device of Windows ("nul.txt" is the device NUL there).
TEST(HostileInput, EveryDocumentGetsItsOutput) {
  const std::vector<std::string> all = {"-p100", "-o", "-q"};
  // Shared by two cases that stop at different limits: as text each full stop counts as a possible
  // sentence end, so byte 5001 is the last one read; as HTML the stops count as text without a
  // sentence end, up to 99999 bytes.
  const std::string dots = std::string(4 << 20, '.');
  // clang-format off
  const Case cases[] = {
      {"binary bytes as text", "binary.txt", random_bytes(200000, 1), all, "Anzahl ", false,
       {mark_at(74)}, 0},
      {"binary bytes as HTML", "binary.htm", random_bytes(200000, 2), all, "Anzahl ", false,
       {mark_at(87)}, 0},
      {"NUL bytes inside text", "nuls.txt", std::string("Ein Satz\0mit NUL. Noch ein\0 Satz.", 33),
       all, "Anzahl 2\n" + HEADING + std::string("Ein Satz\0mit NUL.\n\nNoch ein\0 Satz.\n", 35),
       true, {}, 0},
      {"NUL bytes inside HTML", "nuls.htm", std::string("<p>Ein\0Satz hier.<p>Zwei\0 S\xE4tze.", 33),
       all, "Anzahl 2\n" + HEADING + std::string("Ein\0Satz hier.\n\nZwei\0 S\xE4tze.\n", 29),
       true, {}, 0},
      {"a byte 26 ends the document", "sub.txt", "Erster Satz hier. Zweiter\x1a Satz danach.", all,
       "Anzahl 2\n" + HEADING + "Erster Satz hier.\n\nZweiter\n", true, {mark_at(26)}, 0},
      {"only whitespace", "blank.txt", repeat(" \t\r\n\n\v\f", 5000), all, NO_SUMMARY, true,
       {"read only the first 17505 bytes: " + LIMIT_5000, NO_SENTENCE}, 1},
      {"200 KB without a sentence end, as text", "run-on.txt", repeat("wort ", 40000), all,
       "Anzahl 1\n" + HEADING + "\n", true, {"read only the first 99999 bytes: " + LIMIT_TEXT}, 0},
      {"200 KB without a sentence end, as HTML", "run-on.htm", repeat("wort ", 40000), all,
       "Anzahl 1\n" + HEADING + "\n", true, {"read only the first 99999 bytes: " + LIMIT_TEXT}, 0},
      {"6000 one-sentence lines", "lines.txt", repeat("Das ist ein Satz.\n", 6000), all,
       "Anzahl 5001\n" + HEADING + "Das ist ein Satz.\n\nDas ist ein Satz.\n\n", false,
       {"read only the first 90017 bytes: " + LIMIT_5000, CUT}, 0},
      {"a 150,000-byte tag without '>'", "tag.htm",
       "Vorher ein Satz. <p " + std::string(150000, 'x') + " Rest des Textes hier.", all,
       "Anzahl 1\n" + HEADING + "Vorher ein Satz.\n", true, {}, 0},
      {"a 150,000-byte entity without ';'", "entity.htm",
       "Vorher ein Satz. &" + std::string(150000, 'x') + " Rest des Textes hier.", all,
       "Anzahl 2\n" + HEADING + "Vorher ein Satz.\n\nRest des Textes hier.\n", true, {}, 0},
      {"an unterminated script", "script.htm", "Text davor hier. <script> if (a<b) go();", all,
       "Anzahl 1\n" + HEADING + "Text davor hier.\n", true, {}, 0},
      {"an unterminated style sheet", "style.htm", "Text davor hier. <style> p { color: red; }",
       all, "Anzahl 1\n" + HEADING + "Text davor hier.\n", true, {}, 0},
      {"an unterminated title", "title.htm", "Text davor hier. <title>Ein Titel ohne Ende", all,
       "Anzahl 1\n" + HEADING + "Text davor hier.\n", true, {}, 0},
      {"an unterminated comment", "comment.htm", "Text davor hier. <!-- ein Kommentar ohne Ende",
       all, "Anzahl 1\n" + HEADING + "Text davor hier.\n", true, {}, 0},
      {"5000 nested tags", "nested.htm",
       repeat("<div>", 5000) + "Ein Satz im Inneren." + repeat("</div>", 5000), all,
       "Anzahl 1\n" + HEADING + "Ein Satz im Inneren.\n", true, {}, 0},
      {"5000 links in a row", "links.htm", links(5000), all,
       "Anzahl 4001\n" + HEADING + "Link 0 \n\nLink 1 \n\nLink 2 \n\n", false,
       {"read only the first 105820 bytes: " + LIMIT_4000}, 0},
      {"4 MB of full stops as text", "dots.txt", dots, all, NO_SUMMARY, true,
       {"read only the first 5001 bytes: " + LIMIT_5000, NO_SENTENCE}, 1},
      {"4 MB of full stops as HTML", "dots.htm", dots, all, NO_SUMMARY, true,
       {"read only the first 99999 bytes: " + LIMIT_TEXT, NO_SENTENCE}, 1},
  };
  // clang-format on
  test::TempDir dir;
  // The checks are EXPECT, not ASSERT, so a failing case still removes its file and the later ones
  // run.
  for (const Case& c : cases) {
    const std::string path = dir.write(c.file_name, c.content);
    std::vector<std::string> args = {path};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const test::RunResult result = test::run_summarizer(args, {{}, "", TIME_LIMIT});
    EXPECT_EQ(result.status, c.status) << c.name;
    std::string err;
    // The path is part of each line, so the text can be built only once the file has its place in
    // the temporary folder.
    for (const std::string& line : c.diagnostics) err += PREFIX + path + ": " + line + "\n";
    EXPECT_EQ(result.err, as_printed(err)) << c.name;
    const std::string expected = as_printed(c.expected_start);
    if (c.whole) {
      EXPECT_EQ(result.out, expected) << c.name;
    } else {
      // An output shorter than the expected start gives a shorter substring and fails here. As the
      // rest is not compared, the size is bounded as well, with 64 bytes of room above the limit.
      EXPECT_EQ(result.out.substr(0, expected.size()), expected) << c.name;
      EXPECT_LE(test::as_written(result.out).size(), 64000u + 64u) << c.name;
    }
    std::filesystem::remove(path);
  }
}

TEST(HostileInput, EmptyFilesOfEveryExtensionHaveNoSummary) {
  const std::string kinds =
      " is not read; the program reads .htm, .html, .xml, .txt, .pdf and .doc";
  // The converters beside the program, as it names them.
  const auto converter = [](const char* name) {
    // The diagnostic is compared as text, so the separators must be those of the platform;
    // make_preferred turns slashes into backslashes on Windows.
    return (std::filesystem::path(VARNETH_PROGRAM).parent_path() / name).make_preferred().string();
  };
  const std::string ending = std::string(" ") + test::EMPTY_CONVERSION_ENDING;
  test::TempDir dir;
  // Upper case in an extension makes no difference, and .docx must not pass for .doc. Output and
  // status are the same for all of these; the diagnostic alone tells them apart.
  const std::pair<const char*, std::string> cases[] = {
      {"e.txt", NO_SENTENCE},
      {"e.TXT", NO_SENTENCE},
      {"e.htm", NO_SENTENCE},
      {"e.html", NO_SENTENCE},
      {"e.xml", NO_SENTENCE},
      {"e.pdf", "the PDF converter " + converter("vrncvpdf.exe") + ending},
      {"e.doc", "the Word converter " + converter("vrncvwrd.exe") + ending},
      {"e.rtf", "a document ending in .rtf" + kinds},
      {"e.docx", "a document ending in .docx" + kinds},
      {"e", "a document without a file name extension" + kinds},
  };
  for (const auto& [name, diagnostic] : cases) {
    const std::string path = dir.write(name, "");
    const test::RunResult result = test::run_summarizer({path, "-n5"}, {{}, "", TIME_LIMIT});
    EXPECT_EQ(result.out, as_printed(NO_SUMMARY)) << name;
    EXPECT_EQ(result.status, 1) << name;
    // The converters' own line comes first.
    EXPECT_TRUE(result.err.ends_with(as_printed(PREFIX + path + ": " + diagnostic + "\n")))
        << result.err;
  }
}

// Both refusals come before any output, so not even the heading is printed, and neither document
// needs to exist.
TEST(HostileInput, RefusesWhatDoesNotFitTheCommandLine) {
  std::string path(1100, 'd');
  path.front() = '/';
  const test::RunResult long_path = test::run_summarizer({path + ".txt"}, {{}, "", TIME_LIMIT});
  EXPECT_EQ(long_path.status, 255);
  EXPECT_EQ(long_path.out, "");
  // Searching backwards from position 0 can match only at the start, so this compares the
  // beginning and leaves the rest of the long path open.
  EXPECT_EQ(long_path.err.rfind("Error path longer than 1023 bytes: /ddd", 0), 0u);

  std::vector<std::string> many = {"a.txt"};
  // With the document this makes 25 arguments, above the 19 allowed.
  for (int i = 0; i < 24; ++i) many.push_back("-n" + std::to_string(i));
  const test::RunResult too_many = test::run_summarizer(many, {{}, "", TIME_LIMIT});
  EXPECT_EQ(too_many.status, 255);
  EXPECT_EQ(too_many.out, "");
  EXPECT_EQ(too_many.err, as_printed("Error more than 19 arguments\n"));
}

// A double quote in a name, followed by more arguments, would join them to the name,
// as the command-line splitter treats quotes; as the last argument it is taken whole.
// Windows allows no double quote in a file name.
TEST(HostileInput, TakesFileNamesWithSpacesQuotesAndHighBytes) {
  test::TempDir dir;
  // The second name is split after \xDF because a hex escape takes every hex digit that follows,
  // and the letter e would join it. Its high bytes are single ones, not valid UTF-8, and must
  // reach the file system unchanged.
  std::vector<std::string> names = {"my doc.txt",
                                    "Gr\xFC\xDF"
                                    "e und \xE9t\xE9.txt",
                                    " lead.txt"};
  if (test::FILE_NAMES_MAY_HOLD_QUOTES) names.insert(names.begin() + 1, "a\"b.txt");
  for (const std::string& name : names) {
    const std::string path = dir.write(name, "Ein ganzer Satz steht hier.");
    const test::RunResult result = test::run_summarizer({path}, {{}, "", TIME_LIMIT});
    // Run without options, the program also prints a line with a percent sign before the sentence,
    // which the runs with "-p100", "-o" and "-q" do not show.
    EXPECT_EQ(result.out,
              as_printed("Anzahl 1\n" + HEADING + "1000000 %\nEin ganzer Satz steht hier.\n"))
        << name;
    EXPECT_EQ(result.err, "") << name;
    EXPECT_EQ(result.status, 0);
  }
}

}  // namespace
}  // namespace varneth
