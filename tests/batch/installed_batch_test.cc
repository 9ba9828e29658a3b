// SPDX-License-Identifier: MIT
// `varneth` installed below a prefix: it finds its library and, through it, the
// installation's converters, without VARNETH_REGISTRY and from any folder; its manual
// page renders, and the bash completions of both commands complete. (The Debian
// package's test, tests/converters/install_test.cc, finds them there too.)
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "batch/batch_support.h"
#include "converters/installation.h"

namespace varneth::test {
namespace {

// Installs the build once for the suite and runs the installed files instead of those in the build
// tree. One test compares the summaries of the installed batch command with those of the installed
// program, one renders the manual page, and one drives the completions in a real bash. The tests
// share the installation and only read from its prefix. SOURCE locates the examples folder whose
// files the completions offer.
const std::string SOURCE = VARNETH_SOURCE_DIR;

class InstalledBatch : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { installation_ = install_build(); }
  // Released here, while the suite is being torn down, and not left to the destruction of static
  // objects at exit.
  static void TearDownTestSuite() { installation_.reset(); }

  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a failed installation is
    // reported with its own error output and not as missing files.
    ASSERT_EQ(installation_->install.status, 0) << installation_->install.err;
  }

  static std::unique_ptr<Installation> installation_;
};

std::unique_ptr<Installation> InstalledBatch::installation_;

TEST_F(InstalledBatch, SummarisesPdfAndWordThroughItsInstallation) {
  const std::string command = installation_->prefix + "/bin/varneth";
  const std::vector<std::string> documents = {converter_fixture("english.pdf"),
                                              converter_fixture("german.doc")};
  RunOptions options;
  // Blanked so that settings in the environment of the test run cannot lead the command to another
  // registry or library.
  options.env = {{"VARNETH_REGISTRY", ""}, {"TMPDIR", installation_->tmp}, {"LD_LIBRARY_PATH", ""}};
  options.cwd = "/";
  const RunResult result =
      run_program(command, {command, "--json", documents[0], documents[1]}, options);
  EXPECT_EQ(result.status, 0) << result.err;
  const std::vector<nlohmann::json> objects = json_lines(result.out);
  // Fatal, because the loop indexes documents with the positions of objects.
  ASSERT_EQ(objects.size(), 2u);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    SCOPED_TRACE(documents[i]);
    // Two empty summaries would agree with each other, so agreement alone would not show that a
    // conversion worked.
    EXPECT_FALSE(objects[i]["sentences"].empty());
    // The reference comes from the installed program under the same options, so both sides depend
    // on the same installation.
    expect_agreement(json_view(objects[i]),
                     program_summary(documents[i], {"-n5"}, installation_->program, options));
  }
}

TEST_F(InstalledBatch, ManualPageRenders) {
  const std::string page = installation_->prefix + "/share/man/man1/varneth.1.gz";
  const RunResult result = render_manual_page(page);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  for (const std::string section :
       {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "OUTPUT", "DIAGNOSTICS", "EXIT STATUS",
        "--files-from", "--json", "==>", "--pipe"}) {
    // The search is for plain ASCII, so an option whose dashes were rendered as another character
    // would not be found.
    EXPECT_NE(result.out.find(section), std::string::npos) << section;
  }
}

// What bash completes for `words`, the last being the word under the cursor, with the
// installed completion of `command` loaded as bash-completion loads it.
std::vector<std::string> completions(const Installation& installation, const std::string& command,
                                     const std::vector<std::string>& words) {
  // The arguments are the prefix, the command, the examples folder and then the words; the shifts
  // drop the first three once they are used. For "varneth --j" COMP_CWORD is 1. sed takes the
  // function's name from the -F of the registered completion, and it is called as bash would call
  // it: command, current word, previous word. It runs in this same shell, so COMPREPLY can be read
  // afterwards. The previous word needs at least two words.
  const std::string script =
      "source /usr/share/bash-completion/bash_completion\n"
      "source \"$1/share/bash-completion/completions/$2\"\n"
      "shift 2; cd \"$1\"; shift\n"
      "COMP_WORDS=(\"$@\"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
      "COMP_LINE=\"$*\"; COMP_POINT=${#COMP_LINE}\n"
      "$(complete -p \"$1\" | sed 's/.*-F \\([^ ]*\\) .*/\\1/') \"$1\" \"${COMP_WORDS[-1]}\" "
      "\"${COMP_WORDS[-2]}\" 2>/dev/null\n"
      "printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort\n";
  std::vector<std::string> args = {
      "/bin/bash", "-c", script, "bash", installation.prefix, command, SOURCE + "/examples"};
  // Passed as separate arguments, so an empty last word survives and stands for a cursor after a
  // space.
  args.insert(args.end(), words.begin(), words.end());
  const RunResult result = run_program("/bin/bash", args);
  EXPECT_EQ(result.status, 0) << result.err;
  std::vector<std::string> lines;
  std::istringstream stream(result.out);
  for (std::string line; std::getline(stream, line);) {
    // printf prints one empty line when COMPREPLY is empty; dropping it makes "no completions" an
    // empty vector.
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

TEST_F(InstalledBatch, BashCompletesBothCommands) {
  if (!std::filesystem::exists("/usr/share/bash-completion/bash_completion")) {
    GTEST_SKIP() << "no bash-completion";
  }
  using Lines = std::vector<std::string>;
  // Kept in byte order, since the script sorts with LC_ALL=C and the comparison is exact.
  const Lines documents = {"buchdruck.htm",    "c/",         "cpp/",
                           "honeybees.html",   "kaffee.txt", "lighthouses.txt",
                           "wetterbericht.xml"};
  struct Case {
    std::string command;
    Lines words;
    Lines expected;
  };
  // An empty expectation means that no file names are offered where a number belongs, as after -n.
  // Where a value is joined to its option, the completion repeats the option: "-rh" becomes
  // "-rhoneybees.html".
  const std::vector<Case> cases = {
      {"varneth", {"varneth", "--j"}, {"--jobs", "--json"}},
      {"varneth", {"varneth", "--no"}, {"--no-progress"}},
      {"varneth", {"varneth", "-c", "utf-16"}, {"utf-16be", "utf-16le"}},
      {"varneth", {"varneth", "-n", ""}, {}},
      {"varneth", {"varneth", "--con"}, {"--conversions"}},
      {"varneth", {"varneth", "--conversions", ""}, {}},
      {"varneth", {"varneth", "--type", "p"}, {"pdf"}},
      {"varneth", {"varneth", "--q"}, {"--quiet"}},
      {"varneth", {"varneth", "-r", "k"}, {"kaffee.txt"}},
      {"varneth", {"varneth", ""}, documents},
      {"Varneth-Summarizer", {"Varneth-Summarizer", "--"}, {"--help", "--version"}},
      {"Varneth-Summarizer", {"Varneth-Summarizer", "h"}, {"honeybees.html"}},
      {"Varneth-Summarizer", {"Varneth-Summarizer", "kaffee.txt", "-rh"}, {"-rhoneybees.html"}},
      {"Varneth-Summarizer", {"Varneth-Summarizer", "kaffee.txt", "-cwin"}, {"-cwindows-1252"}},
      {"Varneth-Summarizer", {"Varneth-Summarizer", "kaffee.txt", "-q"}, {"-q"}},
  };
  for (const Case& c : cases) {
    Lines expected = c.expected;
    // bash-completion marks folders with a slash only on a terminal.
    for (std::string& line : expected) {
      // The output of the script is captured, not a terminal, so "c/" is expected as "c".
      if (line.ends_with("/")) line.pop_back();
    }
    EXPECT_EQ(completions(*installation_, c.command, c.words), expected)
        << ::testing::PrintToString(c.words);
  }
}

}  // namespace
}  // namespace varneth::test
