#include "cli/options.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <string>
#include <vector>

#include "cli/front_end.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

const char* const USAGE_START = "Parameter missing\n Varneth-Summarizer <File>  [-r<reference";

struct Parsed {
  int result;
  Settings settings;
  std::string out;
  std::string err;
};

// Parses `args` (argument 0 is added) with the given registry file and $TMPDIR (none
// when empty).
Parsed parse(std::vector<std::string> args, const std::string& registry = "/nonexistent.reg",
             const std::string& tmpdir = "") {
  setenv("VARNETH_REGISTRY", registry.c_str(), 1);
  if (tmpdir.empty()) {
    unsetenv("TMPDIR");
  } else {
    setenv("TMPDIR", tmpdir.c_str(), 1);
  }
  args.insert(args.begin(), "/opt/prog/Varneth-Summarizer");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  Parsed parsed{};
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  parsed.result = parse_options(parsed.settings, static_cast<int>(argv.size()), argv.data());
  parsed.out = testing::internal::GetCapturedStdout();
  parsed.err = testing::internal::GetCapturedStderr();
  return parsed;
}

TEST(ParseOptions, GivesTheSummarizerItsArguments) {
  struct Case {
    std::vector<std::string> args;
    int percent_mode, amount, min_relevance, min_doc_relevance;
    int original_order, quiet;
  };
  const Case cases[] = {
      {{"a.txt"}, 1, 100, 50, 5, 0, 0},
      {{"a.txt", "-n5"}, 0, 5, 50, 5, 0, 0},
      {{"a.txt", "-p30", "-n4"}, 0, 4, 50, 5, 0, 0},
      {{"a.txt", "-n4", "-p30"}, 1, 30, 50, 5, 0, 0},
      {{"a.txt", "-p0"}, 0, 0, 50, 5, 0, 0},
      {{"a.txt", "-N7"}, 0, 7, 50, 5, 0, 0},
      {{"a.txt", "-n-2"}, 0, -2, 50, 5, 0, 0},
      {{"a.txt", "-p-5"}, 0, 0, 50, 5, 0, 0},
      {{"a.txt", "-n99999999999"}, 0, INT_MAX, 50, 5, 0, 0},
      {{"a.txt", "-s30", "-D12"}, 1, 100, 30, 12, 0, 0},
      {{"a.txt", "-sx", "-d"}, 1, 100, 0, 0, 0, 0},
      {{"a.txt", "-s 42abc", "-d+7"}, 1, 100, 42, 7, 0, 0},
      {{"a.txt", "-s-2147483649"}, 1, 100, INT_MIN, 5, 0, 0},
      {{"a.txt", "-Quiet", "-ORDER"}, 1, 100, 50, 5, 1, 1},
      {{"a.txt", "-q", "-o", "-t", "-v"}, 1, 100, 50, 5, 1, 1},
  };
  for (const Case& c : cases) {
    const Parsed parsed = parse(c.args);
    const std::string where = c.args.back();
    ASSERT_EQ(parsed.result, 1) << where;
    const SentenceBudget budget = sentence_budget(parsed.settings);
    EXPECT_EQ(budget.percent_mode, c.percent_mode) << where;
    EXPECT_EQ(budget.amount, c.amount) << where;
    EXPECT_EQ(parsed.settings.min_relevance, c.min_relevance) << where;
    EXPECT_EQ(parsed.settings.min_doc_relevance, c.min_doc_relevance) << where;
    EXPECT_EQ(parsed.settings.original_order, c.original_order) << where;
    EXPECT_EQ(parsed.settings.quiet, c.quiet) << where;
    EXPECT_STREQ(parsed.settings.input_path, "a.txt");
    EXPECT_EQ(parsed.out + parsed.err, "") << where;
  }
}

TEST(ParseOptions, ReadsPathsAndTheRecordedFlags) {
  Parsed parsed = parse({"\"my docs/a.txt\"", "-r\"my ref.txt\"", "-t", "-v"});
  ASSERT_EQ(parsed.result, 1);
  EXPECT_STREQ(parsed.settings.input_path, "my docs/a.txt");
  EXPECT_STREQ(parsed.settings.reference_path, "my ref.txt");
  EXPECT_EQ(parsed.settings.reference_is_text, 1);
  EXPECT_EQ(parsed.settings.plain_text, 1);
  EXPECT_EQ(parsed.settings.v_flag, 1);
  EXPECT_STREQ(parsed.settings.data_dir, "/opt/prog/Varneth-Summarizer");
  EXPECT_STREQ(parsed.settings.temp_html_path, "/tmp/vrncv.html");

  parsed = parse({"a.txt", "-rref.txt", "-Href.htm"});
  EXPECT_STREQ(parsed.settings.reference_path, "ref.htm");
  EXPECT_EQ(parsed.settings.reference_is_text, 0);

  parsed = parse({"-q"});  // argument 1 is always the input
  EXPECT_EQ(parsed.result, 1);
  EXPECT_STREQ(parsed.settings.input_path, "-q");
  EXPECT_EQ(parsed.settings.quiet, 0);
}

TEST(ParseOptions, RefusesAnIllegalArgumentAndLooksNoFurther) {
  // An option is '-' and one of its letters in either case; nothing else is one.
  for (const std::string illegal : {"-x", "-", "--n5", "n5", "x", "-\xCE", "-[", ""}) {
    const Parsed parsed = parse({"a.txt", illegal, "-n5"});
    EXPECT_EQ(parsed.result, 0) << illegal;
    EXPECT_EQ(parsed.err, "Error illegal argument " + illegal + "\n");
    EXPECT_EQ(parsed.out.rfind(USAGE_START, 0), 0u) << illegal;
    EXPECT_EQ(parsed.settings.max_sentences, 3) << illegal;
  }
}

TEST(ParseOptions, PrintsTheUsageWithoutArguments) {
  const Parsed parsed = parse({});
  EXPECT_EQ(parsed.result, 0);
  EXPECT_EQ(parsed.err, "");
  EXPECT_EQ(parsed.out.rfind(USAGE_START, 0), 0u);
}

TEST(ParseOptions, RefusesPathsThatDoNotFitTheirField) {
  const std::string fits(1023, 'a');
  const std::string too_long(1024, 'a');
  EXPECT_EQ(parse({fits}).result, 1);
  EXPECT_EQ(parse({"x.txt", "-r" + fits}).result, 1);
  for (const auto& args : {std::vector<std::string>{too_long},
                           {"x.txt", "-r" + too_long},
                           {"x.txt", "-h\"" + too_long + "\""}}) {
    const Parsed parsed = parse(args);
    EXPECT_EQ(parsed.result, 0);
    EXPECT_EQ(parsed.out, "");
    EXPECT_EQ(parsed.err.rfind("Error path longer than 1023 bytes: aaaa", 0), 0u) << parsed.err;
  }
}

TEST(ParseOptions, FindsTheInstallationInTheRegistry) {
  test::TempDir dir;
  const std::string registry = dir.write(
      "registry.reg",
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Glanzor]\r\n\"Path\"=\"/opt/glanzor\"\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Varneth\\Hoverly]\r\n\"path\"=\"/opt/my varneth\"\r\n");
  const Parsed parsed = parse({"a.txt"}, registry);
  ASSERT_EQ(parsed.result, 1);
  EXPECT_STREQ(parsed.settings.data_dir, "/opt/my varneth/Deskmind/");
  EXPECT_STREQ(parsed.settings.temp_html_path, "/tmp/vrncv.html");  // never in the installation
}

// The converters write below $TMPDIR when it is an absolute path that leaves room for
// the file name in its field, else below /tmp; with or without an installation.
TEST(ParseOptions, PutsTheConvertersOutputBelowTheTemporaryFolder) {
  const std::string longest = "/" + std::string(1011, 't');  // and "/vrncv.html": 1023
  const std::pair<std::string, std::string> cases[] = {
      {"", "/tmp"},
      {"/var/tmp", "/var/tmp"},
      {"/home/a user/tmp", "/home/a user/tmp"},
      {"relative/tmp", "/tmp"},
      {longest, longest},
      {longest + "t", "/tmp"},
  };
  for (const auto& [tmpdir, folder] : cases) {
    const Parsed parsed = parse({"a.txt"}, "/nonexistent.reg", tmpdir);
    ASSERT_EQ(parsed.result, 1);
    EXPECT_EQ(std::string(parsed.settings.temp_html_path), folder + "/vrncv.html") << tmpdir;
  }
  unsetenv("TMPDIR");
}

// The longest path built from the installation path P is P/Deskmind/vrncvpdf.exe, which
// must fit 1023 bytes: P may have 1001.
TEST(ParseOptions, RefusesAnInstallationPathWithoutRoomForItsFiles) {
  test::TempDir dir;
  for (const std::size_t length : {1001u, 1002u, 1008u, 1500u}) {
    const std::string registry = dir.write(
        "registry.reg", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Hoverly]\n\"Path\"=\"/" +
                            std::string(length - 1, 'p') + "\"\n");
    const Parsed parsed = parse({"a.txt"}, registry);
    if (length == 1001) {
      EXPECT_EQ(parsed.result, 1);
      EXPECT_EQ(parsed.err, "");
      EXPECT_EQ(std::string(parsed.settings.data_dir) + "vrncvpdf.exe",
                "/" + std::string(1000, 'p') + "/Deskmind/vrncvpdf.exe");
      EXPECT_EQ(std::string(parsed.settings.data_dir).size() + 12, 1023u);
    } else {
      EXPECT_EQ(parsed.result, 0) << length;
      EXPECT_EQ(parsed.out, "") << length;
      EXPECT_EQ(parsed.err, "Error installation path in " + registry + " longer than 1001 bytes\n");
    }
  }
}

}  // namespace
}  // namespace varneth
