// SPDX-License-Identifier: MIT
// `varneth` from outside: its exit statuses and messages, the text layout for one and
// for several documents, the options, the list file, and a list that streams.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "batch/batch_support.h"
#include "support/temp_dir.h"

namespace varneth::test {
namespace {

const std::string SOURCE = VARNETH_SOURCE_DIR;
const std::string HONEYBEES = SOURCE + "/examples/honeybees.html";
const std::string KAFFEE = SOURCE + "/examples/kaffee.txt";
const std::string LIGHTHOUSES = SOURCE + "/examples/lighthouses.txt";
const std::string PDF = SOURCE + "/tests/converters/fixtures/english.pdf";
const std::string HEADING = "Varneth Summary:\n\n";

// What Varneth-Summarizer prints for `document` below its heading, in UTF-8.
std::string program_text(const std::string& document, const std::vector<std::string>& options) {
  std::vector<std::string> args = {VARNETH_PROGRAM, document};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back("-u");
  const RunResult result = run_program(VARNETH_PROGRAM, args);
  EXPECT_EQ(result.status, 0) << result.err;
  std::string out = result.out;
  if (out.rfind("Anzahl ", 0) == 0) out.erase(0, out.find('\n') + 1);
  EXPECT_EQ(out.rfind(HEADING, 0), 0u) << out;
  return out.substr(HEADING.size());
}

struct StatusCase {
  std::vector<std::string> args;
  int status;
  std::string out;  // a part of standard output
  std::string err;  // a part of standard error
};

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
      // A reference that cannot be opened is refused before the first document.
      {{"-r", missing, HONEYBEES}, 2, "", "varneth: cannot open the reference " + missing},
      {{SOURCE + "/README.md"}, 1, "", "is not read"},
      {{"--version"}, 0, "varneth " VARNETH_TEST_VERSION "\n", ""},
      {{"--help"}, 0, "--files-from FILE", ""},
      {{}, 2, "", "varneth: no document given"},
      {{"--bogus", HONEYBEES}, 2, "", "Try 'varneth --help'"},
      {{"-n", "many", HONEYBEES}, 2, "", "varneth: "},
      {{"--jobs", "0", HONEYBEES}, 2, "", "varneth: --jobs: N must be 1 or more"},
      {{"-0", HONEYBEES}, 2, "", "varneth: -0 needs --files-from"},
      {{"-c", "no-such-code", HONEYBEES}, 2, "", "varneth: unknown encoding no-such-code"},
      {{"--files-from", missing}, 2, "", "varneth: " + missing + ": cannot open the list"},
      {{"--files-from", "/"}, 1, "", "varneth: /: cannot read the list: Is a directory"},
  };
  // clang-format on
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const RunResult result = run_batch_command(c.args);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_NE(result.out.find(c.out), std::string::npos) << result.out;
    EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    if (c.status == 2) {
      EXPECT_EQ(result.out, "");
    }
  }
}

// The notes on a ranked summary that its best sentences, too long to be given, and the
// threshold leave empty: in the JSON object, and on standard error as text.
TEST(BatchCommand, SaysWhyASummaryIsShort) {
  const std::string blocks = SOURCE + "/tests/golden/long_blocks.txt";
  const std::vector<std::string> notes = {
      blocks + ": 2 of the best sentences are longer than 4000 characters and are not printed",
      blocks + ": only 2 sentences reach the minimum relevance of 50 % (-s)"};
  const RunResult json = run_batch_command({"--json", blocks});
  EXPECT_EQ(json.status, 0) << json.err;
  const std::vector<nlohmann::json> objects = json_lines(json.out);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]["ok"], true);
  EXPECT_EQ(objects[0]["sentences"], nlohmann::json::array());
  EXPECT_EQ(objects[0]["notes"], nlohmann::json(notes));
  const RunResult text = run_batch_command({blocks});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.err, "varneth: " + notes[0] + "\nvarneth: " + notes[1] + "\n");
}

TEST(BatchCommand, SaysWhenItsOutputCannotBeWritten) {
  const RunResult result =
      run_program("/bin/sh", {"/bin/sh", "-c", "\"$1\" \"$2\" \"$3\" > /dev/full", "sh",
                              VARNETH_BATCH, HONEYBEES, KAFFEE});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "varneth: cannot write the output: No space left on device\n");
}

TEST(BatchCommand, OneDocumentIsTheProgramsTextBelowItsHeading) {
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
  for (const std::vector<std::string>& options :
       std::vector<std::vector<std::string>>{{"-n", "2"}, {"-s", "101"}, {"-p", "20", "-o"}}) {
    std::vector<std::string> args = options;
    args.insert(args.end(), {HONEYBEES, missing, KAFFEE, PDF});
    const RunResult result = run_batch_command(args);
    std::string expected;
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
  const std::string list = dir.write("list", std::string(20 << 20, 'x') + "\n" + KAFFEE + "\n");
  const RunResult result = run_batch_command({"--json", "--files-from", list});
  EXPECT_EQ(result.status, 1);
  const std::vector<nlohmann::json> objects = json_lines(result.out);
  ASSERT_EQ(objects.size(), 2u) << result.out.substr(0, 200);
  EXPECT_EQ(objects[0]["ok"], false);
  EXPECT_EQ(objects[0]["path"].get<std::string>().size(), 4095u);
  EXPECT_EQ(objects[0]["error"],
            std::string(60, 'x') + "...: a listed path longer than 4095 bytes is not read");
  EXPECT_EQ(objects[1]["path"], KAFFEE);
  EXPECT_EQ(objects[1]["ok"], true);
}

TEST(BatchCommand, ReadsTheListFileInEveryForm) {
  const TempDir dir;
  const std::string odd =
      dir.write("two\nlines.txt", "A sentence of its own here. And another one.");
  const std::vector<std::string> expected = {HONEYBEES, KAFFEE, odd, LIGHTHOUSES};
  const std::string lines = dir.write("lines", KAFFEE + "\n\n" + LIGHTHOUSES + "\n");
  const std::string nul = dir.write("nul", KAFFEE + '\0' + odd + '\0' + LIGHTHOUSES);
  struct ListCase {
    std::vector<std::string> args;
    std::vector<std::string> paths;
  };
  const std::string crlf = dir.write("crlf", KAFFEE + "\r\n\r\n" + LIGHTHOUSES + "\r\n");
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
    for (const nlohmann::json& object : json_lines(result.out)) paths.push_back(object["path"]);
    EXPECT_EQ(paths, c.paths);
  }
  // Standard input, through a shell's pipe.
  const RunResult piped = run_program(
      "/bin/sh", {"/bin/sh", "-c", "printf '%s\\n' \"$2\" \"$3\" | \"$1\" --json --files-from -",
                  "sh", VARNETH_BATCH, KAFFEE, PDF});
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
  ASSERT_EQ(mkfifo(go.c_str(), 0600), 0);
  const std::string script =
      "{ printf '%s\\n' \"$2\"; read -r _ < \"$4\"; printf '%s\\n' \"$3\" \"$2\"; } |"
      " \"$1\" --json --jobs 2 --files-from - |"
      " { IFS= read -r first; printf '%s\\n' \"$first\"; echo go > \"$4\"; cat; }";
  RunOptions options;
  options.timeout_seconds = 30;
  const RunResult result = run_program(
      "/bin/sh", {"/bin/sh", "-c", script, "sh", VARNETH_BATCH, KAFFEE, LIGHTHOUSES, go}, options);
  EXPECT_EQ(result.status, 0) << result.err;
  const std::vector<nlohmann::json> objects = json_lines(result.out);
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0]["path"], KAFFEE);
  EXPECT_EQ(objects[1]["path"], LIGHTHOUSES);
  EXPECT_EQ(objects[2], objects[0]);
}

TEST(BatchCommand, ShowsProgressWhenAskedAndOnATerminalOnly) {
  const std::vector<std::string> documents = {HONEYBEES, KAFFEE, LIGHTHOUSES};
  std::vector<std::string> args = {"--progress", "--json"};
  args.insert(args.end(), documents.begin(), documents.end());
  const RunResult shown = run_batch_command(args);
  EXPECT_EQ(shown.status, 0);
  EXPECT_NE(shown.err.find("documents, "), std::string::npos) << shown.err;
  EXPECT_NE(shown.err.find(" per second"), std::string::npos) << shown.err;
  EXPECT_TRUE(shown.err.ends_with("\r\033[K")) << shown.err;
  args[0] = "--no-progress";
  EXPECT_EQ(run_batch_command(args).err, "");
  args.erase(args.begin());
  const RunResult plain = run_batch_command(args);  // standard error is a pipe here
  EXPECT_EQ(plain.err, "");
  EXPECT_EQ(plain.out, shown.out);
}

}  // namespace
}  // namespace varneth::test
