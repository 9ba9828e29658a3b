// SPDX-License-Identifier: MIT
// `varneth` from outside: its exit statuses and messages, the text layout for one and
// for several documents, the options, the list file, and a list that streams.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "batch/batch_support.h"
#include "support/temp_dir.h"

namespace varneth::test {
namespace {

// The tests run the batch command as a child process and compare its exit status, standard output
// and standard error with fixed text or with another run. That other run is either the
// single-document program, through program_text and program_quiet_text, or the batch command
// itself given one document. JSON output is used where paths, order or errors of single documents
// matter, plain text where the layout does. Shell scripts stand in where a pipe or a redirection
// is needed; they get programs and paths as positional parameters. Tests that need files of their
// own write them into a TempDir, so no test depends on another.
const std::string SOURCE = VARNETH_SOURCE_DIR;
const std::string HONEYBEES = SOURCE + "/examples/honeybees.html";
const std::string KAFFEE = SOURCE + "/examples/kaffee.txt";
const std::string LIGHTHOUSES = SOURCE + "/examples/lighthouses.txt";
const std::string PDF = SOURCE + "/tests/converters/fixtures/english.pdf";
const std::string HEADING = "Varneth Summary:\n\n";

// What Varneth-Summarizer prints for `document` below its heading, in UTF-8.
std::string program_text(const std::string& document, const std::vector<std::string>& options) {
  // The argument list begins with the program itself, as argv[0]. The trailing -u asks for UTF-8,
  // so that the text can be compared byte for byte with the batch command's.
  std::vector<std::string> args = {VARNETH_PROGRAM, document};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back("-u");
  const RunResult result = run_program(VARNETH_PROGRAM, args);
  EXPECT_EQ(result.status, 0) << result.err;
  std::string out = result.out;
  // Some runs put a line beginning with "Anzahl " before the heading; it goes first, line feed
  // included, because the heading is then expected at position 0. Without a line feed, npos + 1
  // wraps to 0 and nothing is erased.
  if (out.rfind("Anzahl ", 0) == 0) out.erase(0, out.find('\n') + 1);
  // rfind with position 0 can match at the start alone, so this is a prefix test. EXPECT is used
  // because ASSERT cannot leave a function that returns a value.
  EXPECT_EQ(out.rfind(HEADING, 0), 0u) << out;
  return out.substr(HEADING.size());
}

// One command line and what must come of it. Both texts are searched for as substrings, so an
// empty one places no demand on its stream, apart from the extra check for status 2.
struct StatusCase {
  std::vector<std::string> args;
  int status;
  std::string out;  // a part of standard output
  std::string err;  // a part of standard error
};

// The table fixes three statuses. 0 stands even for a summary left empty by a threshold. 1 means
// that a document or the reading of a list failed, though other documents may have been printed. 2
// means that the run was refused: a bad option, no document, or a reference or list that cannot be
// opened. Hence a missing list gives 2, while "/", which opens but cannot be read, gives 1.
TEST(BatchCommand, ExitsWithTheStatusOfWhatHappened) {
  const std::string missing = "/nonexistent/missing.txt";
  const std::string missing_error = missing + ": cannot open the document: No such file";
  // clang-format off
  const std::vector<StatusCase> cases = {
      {{HONEYBEES}, 0, "100 %\n", ""},
      {{"-n", "2", KAFFEE, LIGHTHOUSES}, 0, "==> " + KAFFEE + " <==\n", ""},
      {{"-s", "101", HONEYBEES}, 0, "", "varneth: " + HONEYBEES + ": empty summary"},
      {{missing}, 1, "", "varneth: " + missing_error},
      {{HONEYBEES, missing}, 1, "==> " + HONEYBEES + " <==\n", "varneth: " + missing_error},
      {{"--json", missing}, 1, "\"ok\":false", ""},
      {{"-r", missing, HONEYBEES}, 2, "", "varneth: " + missing + ": the reference cannot be opened"},
      {{SOURCE + "/README.md"}, 1, "", "is not read"},
      {{"--version"}, 0, "varneth " VARNETH_TEST_VERSION "\n", ""},
      {{"--help"}, 0, "--files-from FILE", ""},
      {{}, 2, "", "varneth: no document given"},
      {{"--bogus", HONEYBEES}, 2, "", "Try 'varneth --help'"},
      {{"-n", "many", HONEYBEES}, 2, "", "varneth: "},
      {{"--jobs", "0", HONEYBEES}, 2, "", "varneth: --jobs: N must be 1 or more"},
      {{"-n", "0", HONEYBEES}, 2, "", "varneth: --sentences: Value 0 not in range"},
      {{"-p", "0", HONEYBEES}, 2, "", "varneth: --percent: Value 0 not in range"},
      {{"-p", "101", HONEYBEES}, 2, "", "varneth: --percent: Value 101 not in range"},
      {{"--conversions", "0", HONEYBEES}, 2, "", "varneth: --conversions: N must be 1 or more"},
      {{"--type", "rtf", "-"}, 2, "", "varneth: --type: rtf not in"},
      {{"-", "-"}, 2, "", "varneth: standard input ('-') can be read only once"},
      {{"--files-from", "-", "-"}, 2, "", "varneth: standard input ('-') can be read only once"},
      {{"-0", HONEYBEES}, 2, "", "varneth: -0 needs --files-from"},
      {{"-c", "no-such-code", HONEYBEES}, 2, "", "varneth: unknown encoding no-such-code"},
      {{"--files-from", missing}, 2, "", "varneth: " + missing + ": cannot open the list"},
      {{"--files-from", "/"}, 1, "", "varneth: /: cannot read the list: Is a directory"},
  };
  // clang-format on
  for (const StatusCase& c : cases) {
    // All cases share the checks below, so the trace is what tells in a failure which command line
    // it was.
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const RunResult result = run_batch_command(c.args);
    EXPECT_EQ(result.status, c.status) << result.err;
    // find("") returns 0, never npos, so a case with an empty part passes here.
    EXPECT_NE(result.out.find(c.out), std::string::npos) << result.out;
    EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    // A refused run prints nothing at all, even when a readable document stands on its command
    // line: the refusal must come before the first result.
    if (c.status == 2) {
      EXPECT_EQ(result.out, "");
    }
  }
}

// The notes on a ranked summary that its best sentences, too long to be given, and the
// threshold leave empty: in the JSON object, and on standard error as text.
TEST(BatchCommand, SaysWhyASummaryIsShort) {
  const std::string blocks = SOURCE + "/tests/golden/long_blocks.txt";
  // Order and wording both count: the notes are compared as a whole array in JSON and as the whole
  // of standard error in text, so an additional note fails the test too.
  const std::vector<std::string> notes = {
      blocks + ": 2 of the best sentences are longer than 4000 characters and are not printed",
      blocks + ": only 2 sentences reach the minimum relevance of 50 % (-s)"};
  const RunResult json = run_batch_command({"--json", blocks});
  EXPECT_EQ(json.status, 0) << json.err;
  const std::vector<nlohmann::json> objects = json_lines(json.out);
  ASSERT_EQ(objects.size(), 1u);
  // An empty summary is no failure: "ok" stays true and "sentences" is an empty array, not a
  // missing key.
  EXPECT_EQ(objects[0]["ok"], true);
  EXPECT_EQ(objects[0]["sentences"], nlohmann::json::array());
  EXPECT_EQ(objects[0]["notes"], nlohmann::json(notes));
  const RunResult text = run_batch_command({blocks});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.err, "varneth: " + notes[0] + "\nvarneth: " + notes[1] + "\n");
}

TEST(BatchCommand, SaysWhenItsOutputCannotBeWritten) {
  // Each write to /dev/full fails for want of space. In `sh -c`, the argument after the script
  // becomes $0, so the command is $1 and the documents are $2 and $3.
  const RunResult result =
      run_program("/bin/sh", {"/bin/sh", "-c", "\"$1\" \"$2\" \"$3\" > /dev/full", "sh",
                              VARNETH_BATCH, HONEYBEES, KAFFEE});
  EXPECT_EQ(result.status, 1);
  // The whole of standard error is compared: two documents were to be printed, yet the message may
  // appear once only.
  EXPECT_EQ(result.err, "varneth: cannot write the output: No space left on device\n");
}

TEST(BatchCommand, OneDocumentIsTheProgramsTextBelowItsHeading) {
  // Each pair holds the batch command's options and the program's equivalent. Without options the
  // batch command must act like -n5. When both -n and -p are given, the later one wins: `-n 2 -p
  // 40` equals -p40, and `-p 40 -n 2` equals -n2.
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
      {{}, {"-n5"}},
      {{"-n", "3"}, {"-n3"}},
      {{"-p", "40"}, {"-p40"}},
      {{"--sentences", "9", "-s", "0", "-d", "0"}, {"-n9", "-s0", "-d0"}},
      {{"-n", "2", "-p", "40"}, {"-p40"}},
      {{"-p", "40", "-n", "2"}, {"-n2"}},
      {{"-n", "4", "-r", KAFFEE, "-s", "-50", "-d", "-50"},
       {"-n4", "-r" + KAFFEE, "-s-50", "-d-50"}},
  };
  // Four documents with seven option sets make 28 comparisons, covering HTML, plain text and PDF
  // input.
  for (const std::string& document : {HONEYBEES, KAFFEE, LIGHTHOUSES, PDF}) {
    for (const auto& [batch, program] : cases) {
      SCOPED_TRACE(document + " " + ::testing::PrintToString(batch));
      std::vector<std::string> args = batch;
      args.push_back(document);
      const RunResult result = run_batch_command(args);
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_EQ(result.out, program_text(document, program));
    }
  }
}

TEST(BatchCommand, SeveralDocumentsStandUnderHeadersAsHeadPrintsThem) {
  const std::string missing = "/nonexistent/missing.txt";
  // With -s 101 a header may have nothing below it, and it must be printed all the same.
  for (const std::vector<std::string>& options :
       std::vector<std::vector<std::string>>{{"-n", "2"}, {"-s", "101"}, {"-p", "20", "-o"}}) {
    std::vector<std::string> args = options;
    // The missing document stands between readable ones, to show that it gets no header and does
    // not stop those after it.
    args.insert(args.end(), {HONEYBEES, missing, KAFFEE, PDF});
    const RunResult result = run_batch_command(args);
    std::string expected;
    // The expected text is put together from runs with one document each. The first header opens
    // the output; later ones follow an extra line feed. The missing path is left out here and
    // shows in the status alone.
    for (const std::string& document : {HONEYBEES, KAFFEE, PDF}) {
      std::vector<std::string> one = options;
      one.push_back(document);
      expected +=
          (expected.empty() ? "==> " : "\n==> ") + document + " <==\n" + run_batch_command(one).out;
    }
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, expected) << ::testing::PrintToString(options);
  }
}

// A listed path is read only as far as a path can be long: a longer line is a failed
// document, and the list goes on after it.
TEST(BatchCommand, TakesAPathTooLongAsAFailedDocument) {
  const TempDir dir;
  // The longest path that is read, in CR LF: the CR is no part of it.
  const std::string longest(4095, 'y');
  // Three entries: 20 << 20 = 20971520 bytes of 'x', a readable document, and a path of exactly
  // 4095 bytes ended by CR LF. Were the CR counted, the last would have 4096 bytes and be refused
  // for its length.
  const std::string list =
      dir.write("list", std::string(20 << 20, 'x') + "\n" + KAFFEE + "\n" + longest + "\r\n");
  const RunResult result = run_batch_command({"--json", "--files-from", list});
  EXPECT_EQ(result.status, 1);
  const std::vector<nlohmann::json> objects = json_lines(result.out);
  ASSERT_EQ(objects.size(), 3u) << result.out.substr(0, 200);
  EXPECT_EQ(objects[2]["path"], longest);
  // No such file exists, so this entry fails as well, but its error must be another one than that
  // of the length limit.
  EXPECT_EQ(objects[2]["error"].get<std::string>().find("a listed path"), std::string::npos);
  EXPECT_EQ(objects[0]["ok"], false);
  // The path reported for the overlong line is cut at the limit, and the error below quotes just
  // its first 60 bytes, so a huge line cannot swell the output.
  EXPECT_EQ(objects[0]["path"].get<std::string>().size(), 4095u);
  EXPECT_EQ(objects[0]["error"],
            std::string(60, 'x') + "...: a listed path longer than 4095 bytes is not read");
  EXPECT_EQ(objects[1]["path"], KAFFEE);
  EXPECT_EQ(objects[1]["ok"], true);
}

TEST(BatchCommand, ReadsTheListFileInEveryForm) {
  const TempDir dir;
  // A line feed inside a file name can be listed only where NUL ends the entries, so this path
  // appears in the -0 case alone.
  const std::string odd =
      dir.write("two\nlines.txt", "A sentence of its own here. And another one.");
  const std::vector<std::string> expected = {HONEYBEES, KAFFEE, odd, LIGHTHOUSES};
  // The empty line in the middle must not become a document.
  const std::string lines = dir.write("lines", KAFFEE + "\n\n" + LIGHTHOUSES + "\n");
  // No NUL follows the last path: the end of the file ends an entry too.
  const std::string nul = dir.write("nul", KAFFEE + '\0' + odd + '\0' + LIGHTHOUSES);
  struct ListCase {
    std::vector<std::string> args;
    std::vector<std::string> paths;
  };
  // The empty line here is a lone CR before its line feed; it must be skipped like a truly empty
  // one.
  const std::string crlf = dir.write("crlf", KAFFEE + "\r\n\r\n" + LIGHTHOUSES + "\r\n");
  // In the first two cases a path on the command line comes out before those of the list, although
  // it is given after --files-from.
  const std::vector<ListCase> cases = {
      {{"--files-from", lines, HONEYBEES}, {HONEYBEES, KAFFEE, LIGHTHOUSES}},
      {{"-0", "--files-from", nul, HONEYBEES}, {HONEYBEES, KAFFEE, odd, LIGHTHOUSES}},
      {{"--files-from", crlf}, {KAFFEE, LIGHTHOUSES}},
  };
  for (const ListCase& c : cases) {
    std::vector<std::string> args = {"--json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult result = run_batch_command(args);
    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<std::string> paths;
    // The "path" of each object shows both which entries were taken and in which order, which the
    // comparison below checks together.
    for (const nlohmann::json& object : json_lines(result.out)) paths.push_back(object["path"]);
    EXPECT_EQ(paths, c.paths);
  }
  // Standard input, through a shell's pipe.
  const RunResult piped = run_program(
      "/bin/sh", {"/bin/sh", "-c", "printf '%s\\n' \"$2\" \"$3\" | \"$1\" --json --files-from -",
                  "sh", VARNETH_BATCH, KAFFEE, PDF});
  // A pipeline's status is that of its last command, here the batch command.
  EXPECT_EQ(piped.status, 0) << piped.err;
  const std::vector<nlohmann::json> objects = json_lines(piped.out);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]["path"], KAFFEE);
  EXPECT_EQ(objects[1]["path"], PDF);
}

// The list's writer waits for the first result before it writes the next path: a
// `varneth` that read more of the list before printing would wait for ever. So a host
// may send one path at a time and read each object.
TEST(BatchCommand, PrintsResultsWhileTheListStillStreams) {
  const TempDir dir;
  const std::string go = dir.path() + "/go";
  // The FIFO is the signal between the two ends of the pipeline: opening it to read blocks until
  // the other end opens it to write.
  ASSERT_EQ(mkfifo(go.c_str(), 0600), 0);
  // The writer lists $2, then waits on the FIFO $4. The last stage reads the first result, passes
  // it on and writes to the FIFO; only then does the writer list $3 and $2 again, and cat passes
  // on what follows. With --jobs 2 a second worker is free meanwhile, yet the first result must
  // not wait for work for it.
  const std::string script =
      "{ printf '%s\\n' \"$2\"; read -r _ < \"$4\"; printf '%s\\n' \"$3\" \"$2\"; } |"
      " \"$1\" --json --jobs 2 --files-from - |"
      " { IFS= read -r first; printf '%s\\n' \"$first\"; echo go > \"$4\"; cat; }";
  RunOptions options;
  // If the first result were held back, both ends would wait for each other; the limit turns that
  // into a failure.
  options.timeout_seconds = 30;
  const RunResult result = run_program(
      "/bin/sh", {"/bin/sh", "-c", script, "sh", VARNETH_BATCH, KAFFEE, LIGHTHOUSES, go}, options);
  EXPECT_EQ(result.status, 0) << result.err;
  const std::vector<nlohmann::json> objects = json_lines(result.out);
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0]["path"], KAFFEE);
  EXPECT_EQ(objects[1]["path"], LIGHTHOUSES);
  // The first path is listed twice. It is summarised twice, with equal objects: duplicates are not
  // dropped.
  EXPECT_EQ(objects[2], objects[0]);
}

TEST(BatchCommand, ShowsProgressWhenAskedAndOnATerminalOnly) {
  const std::vector<std::string> documents = {HONEYBEES, KAFFEE, LIGHTHOUSES};
  // The progress option must stay at args[0], since it is replaced and then erased there for the
  // later runs.
  std::vector<std::string> args = {"--progress", "--json"};
  args.insert(args.end(), documents.begin(), documents.end());
  const RunResult shown = run_batch_command(args);
  EXPECT_EQ(shown.status, 0);
  EXPECT_NE(shown.err.find("documents, "), std::string::npos) << shown.err;
  EXPECT_NE(shown.err.find(" per second"), std::string::npos) << shown.err;
  // Carriage return and "erase to end of line" come last, so that the progress line is gone from a
  // terminal once the run ends.
  EXPECT_TRUE(shown.err.ends_with("\r\033[K")) << shown.err;
  args[0] = "--no-progress";
  EXPECT_EQ(run_batch_command(args).err, "");
  args.erase(args.begin());
  const RunResult plain = run_batch_command(args);  // standard error is a pipe here
  EXPECT_EQ(plain.err, "");
  // Progress goes to standard error alone; standard output is the same with and without it.
  EXPECT_EQ(plain.out, shown.out);
}

}  // namespace
}  // namespace varneth::test

namespace varneth::test {
namespace {

// What the program prints with -q, in UTF-8 and without its heading.
std::string program_quiet_text(const std::string& document,
                               const std::vector<std::string>& options) {
  std::vector<std::string> with_q = options;
  with_q.push_back("-q");
  return program_text(document, with_q);
}

TEST(BatchCommand, QuietLeavesOutTheRelevanceLinesAsTheProgramDoes) {
  for (const std::string& document : {HONEYBEES, KAFFEE, LIGHTHOUSES, PDF}) {
    for (const std::vector<std::string>& options :
         std::vector<std::vector<std::string>>{{"-n3"}, {"-p40"}}) {
      SCOPED_TRACE(document + " " + options[0]);
      // The program takes the option and its value as one word; here they are passed as two: "-n3"
      // becomes "-n" and "3".
      std::vector<std::string> args = {"-q", options[0].substr(0, 2), options[0].substr(2),
                                       document};
      const RunResult result = run_batch_command(args);
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_EQ(result.out, program_quiet_text(document, options));
    }
  }
}

// A PATH "-" is standard input, of the kind --type says.
TEST(BatchCommand, ReadsStandardInputAsOneDocument) {
  struct InputCase {
    std::string document;
    std::vector<std::string> type;
  };
  // Without --type, standard input is taken as plain text, so the text document needs none, while
  // HTML and PDF must be named.
  const std::vector<InputCase> cases = {
      {KAFFEE, {}}, {HONEYBEES, {"--type", "html"}}, {PDF, {"--type", "pdf"}}};
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.document);
    // The type words are fixed and go into the script itself; the document's path is passed as $2
    // and quoted there.
    std::string script = "\"$1\" -n 3";
    for (const std::string& arg : c.type) script += " " + arg;
    script += " - < \"$2\"";
    const RunResult piped =
        run_program("/bin/sh", {"/bin/sh", "-c", script, "sh", VARNETH_BATCH, c.document});
    EXPECT_EQ(piped.status, 0) << piped.err;
    // The same document read by its path must give the same text, so the way in makes no
    // difference.
    EXPECT_EQ(piped.out, run_batch_command({"-n", "3", c.document}).out);
  }
  // printf '' writes nothing: empty standard input is a failed document with an object of its own,
  // under the path "-".
  const RunResult json =
      run_program("/bin/sh", {"/bin/sh", "-c", "printf '' | \"$1\" --json -", "sh", VARNETH_BATCH});
  EXPECT_EQ(json.status, 1);
  const std::vector<nlohmann::json> objects = json_lines(json.out);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]["path"], "-");
  EXPECT_EQ(objects[0]["ok"], false);
}

// A document cannot write lines of its own into standard error: its declared label,
// with line feeds in it, stays inside the one note that names it.
TEST(BatchCommand, ANoteIsOneLineWhateverTheDocumentHolds) {
  const TempDir dir;
  // The declared label goes on after its line feed with text shaped like a message about another
  // document.
  const std::string forged = dir.write(
      "forged.html",
      "<html><head><meta charset=\"bogus\nvarneth: secret.pdf: forged line\n\"></head><body><p>"
      "The harbour master counted the ships. The gulls watched the quay all day long. The "
      "ferry crossed the bay twice a day.</p></body></html>\n");
  const RunResult result = run_batch_command({forged});
  EXPECT_EQ(result.status, 0) << result.err;
  // The label must reach standard error in the first place; otherwise the loop below would pass
  // without testing anything.
  EXPECT_NE(result.err.find("forged line"), std::string::npos) << result.err;
  std::istringstream lines(result.err);
  for (std::string line; std::getline(lines, line);) {
    // A line feed copied from the label would begin a line without this document's path, and so
    // fail here.
    EXPECT_TRUE(line.starts_with("varneth: " + forged + ": ")) << line;
  }
}

// A path that is no UTF-8 is printed with U+FFFD in text and in JSON, where its bytes
// follow in "path_hex".
TEST(BatchCommand, APathThatIsNoUtf8IsPrintedAsValidUtf8) {
  const TempDir dir;
  // The byte E9 is "é" in Latin-1. In UTF-8 it opens a sequence of three bytes, and the "." after
  // it cannot continue one.
  const std::string latin1 =
      dir.write("caf\xe9.txt", "A sentence of its own here. And another one.");
  const std::string shown = dir.path() + "/caf\xef\xbf\xbd.txt";
  const RunResult json = run_batch_command({"--json", latin1, dir.path() + "/gone\xff.txt"});
  const std::vector<nlohmann::json> objects = json_lines(json.out);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]["path"], shown);
  std::string hex;
  // Two digits for each byte, high half first: E9 gives 14 and 9, so "e9". The unsigned type
  // matters: a negative char would make a negative index.
  for (const unsigned char c : latin1) {
    hex += "0123456789abcdef"[c >> 4];
    hex += "0123456789abcdef"[c & 15];
  }
  EXPECT_EQ(objects[0]["path_hex"], hex);
  EXPECT_FALSE(objects[1]["error"].get<std::string>().empty());
  // Headers appear only with several documents, so a second readable one is given. The missing
  // path brings its stray byte into an error message.
  const RunResult text = run_batch_command({latin1, KAFFEE, dir.path() + "/gone\xff.txt"});
  EXPECT_NE(text.out.find("==> " + shown + " <=="), std::string::npos) << text.out;
  // FF occurs nowhere in valid UTF-8, so finding it would mean that the path was copied raw.
  EXPECT_EQ(text.err.find('\xff'), std::string::npos) << text.err;
  EXPECT_NE(text.err.find("gone\xef\xbf\xbd.txt"), std::string::npos) << text.err;
}

// A list is read a buffer at a time: a line of 3 GB from a pipe is one failed document
// under a memory limit far below it, and the paths after it are read; an endless run of
// empty entries ends the list with a message.
TEST(BatchCommand, ReadsAnEndlessListWithinBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // The sanitizers reserve far more address space than the limit below allows.
  GTEST_SKIP() << "no address-space limit under the sanitizers";
#endif
  RunOptions options;
  options.timeout_seconds = 110;
  // 3G is 3221225472 bytes, about eight times the address space that prlimit grants. The limit
  // applies to the batch command alone, whose status is also the one the pipeline returns.
  const RunResult result =
      run_program("/bin/sh",
                  {"/bin/sh", "-c",
                   "{ head -c 3G /dev/zero | tr '\\0' x; printf '\\n%s\\n' \"$2\"; } |"
                   " prlimit --as=400000000 \"$1\" --json --files-from -",
                   "sh", VARNETH_BATCH, KAFFEE},
                  options);
  EXPECT_EQ(result.status, 1) << result.err;
  const std::vector<nlohmann::json> objects = json_lines(result.out);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]["error"],
            std::string(60, 'x') + "...: a listed path longer than 4095 bytes is not read");
  EXPECT_EQ(objects[1]["path"], KAFFEE);
  EXPECT_EQ(objects[1]["ok"], true);

  // With -0 each byte of /dev/zero is an empty entry, and the file has no end, so only the limit
  // on empty entries in a row can stop the reading.
  const RunResult zeros = run_batch_command({"-0", "--files-from", "/dev/zero", KAFFEE});
  EXPECT_EQ(zeros.status, 1);
  EXPECT_EQ(zeros.err,
            "varneth: /dev/zero: 1000000 empty entries in a row; the rest of the list is not "
            "read\n");
  // The document on the command line is still summarised, and under no header, as if it were the
  // only one given.
  EXPECT_EQ(zeros.out, run_batch_command({KAFFEE}).out);
}

}  // namespace
}  // namespace varneth::test

namespace varneth::test {
namespace {

// Under an address-space limit that leaves room for a few threads only, the run goes
// on with those it could start, after saying so.
TEST(BatchCommand, GoesOnWithTheThreadsItCouldStart) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "no address-space limit under the sanitizers";
#endif
  const TempDir dir;
  // Two-digit numbers from 10 to 49 give forty names of equal length.
  for (int i = 0; i < 40; ++i) {
    dir.write("doc" + std::to_string(10 + i) + ".txt",
              "The harbour master counted the ships. The gulls watched the quay all day. "
              "The ferry crossed the bay twice a day.");
  }
  // Each thread reserves address space for its stack, commonly 8 MiB on Linux, so 1024 of them
  // cannot fit into 300000000 bytes. The folder itself is given as the one path.
  const RunResult result = run_program(
      "/usr/bin/prlimit",
      {"/usr/bin/prlimit", "--as=300000000", VARNETH_BATCH, "--json", "-j", "1024", dir.path()});
  // Fewer threads than asked for is no failure: the status stays 0, and all forty documents must
  // still come out.
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.err.find(" of 1024 jobs could be started: "), std::string::npos) << result.err;
  EXPECT_EQ(json_lines(result.out).size(), 40u);
}

}  // namespace
}  // namespace varneth::test
