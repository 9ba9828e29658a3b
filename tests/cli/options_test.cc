// SPDX-License-Identifier: MIT
#include "cli/options.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "cli/front_end.h"
#include "cli/options_support.h"
#include "common/file_access.h"

namespace varneth {
namespace {

using test::parse;
using test::Parsed;
using test::USAGE_START;

// Each row gives the arguments, then the mode and amount that sentence_budget derives from the
// settings, both thresholds and both flags. Of -n and -p the later one decides: -p30 -n4 gives
// mode 0 with 4, while -n4 -p30 gives mode 1 with 30. Both -p0 and -p-5 end in mode 0 with amount
// 0.
TEST(ParseOptions, GivesTheSummarizerItsArguments) {
  struct Case {
    std::vector<std::string> args;
    int percent_mode, amount, min_relevance, min_doc_relevance;
    int original_order, quiet;
  };
  // Numbers are read leniently: " 42abc" gives 42, "+7" gives 7, and a value without digits gives
  // 0. Values outside the range of int stop at its ends, so -n99999999999 becomes INT_MAX.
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
    // Without this label a failure would not show which row it came from.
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
    // Joining both streams lets one comparison check that an accepted command line prints nothing
    // to either.
    EXPECT_EQ(parsed.out + parsed.err, "") << where;
  }
}

TEST(ParseOptions, ReadsPathsAndTheRecordedFlags) {
  // The quotes are part of the arguments here, around the whole path and after -r, and must be
  // gone from the stored paths.
  Parsed parsed = parse({"\"my docs/a.txt\"", "-r\"my ref.txt\"", "-t", "-v"});
  ASSERT_EQ(parsed.result, 1);
  EXPECT_STREQ(parsed.settings.input_path, "my docs/a.txt");
  EXPECT_STREQ(parsed.settings.reference_path, "my ref.txt");
  EXPECT_EQ(parsed.settings.reference_is_text, 1);
  EXPECT_EQ(parsed.settings.plain_text, 1);
  EXPECT_EQ(parsed.settings.v_flag, 1);
  EXPECT_STREQ(parsed.settings.data_dir, "/opt/prog/Varneth-Summarizer");
  // The folder in front depends on the machine, so only the end is compared.
  EXPECT_TRUE(std::string(parsed.settings.temp_html_path)
                  .ends_with(std::string(1, PATH_SEPARATOR) + "vrncv.html"));

  // There is one reference: -H after -r replaces its path and clears the text flag.
  parsed = parse({"a.txt", "-rref.txt", "-Href.htm"});
  EXPECT_STREQ(parsed.settings.reference_path, "ref.htm");
  EXPECT_EQ(parsed.settings.reference_is_text, 0);

  parsed = parse({"-q"});  // argument 1 is always the input
  EXPECT_EQ(parsed.result, 1);
  EXPECT_STREQ(parsed.settings.input_path, "-q");
  // An option in first place serves as the path alone and does not also take effect.
  EXPECT_EQ(parsed.settings.quiet, 0);
}

// The label is stored as written, with its case and blanks. The last -c wins, and without one the
// label stays empty.
TEST(ParseOptions, TakesTheDocumentsEncodingAndUtf8Output) {
  struct Case {
    std::vector<std::string> args;
    const char* label;
    int16_t utf8_output;
  };
  const Case cases[] = {
      {{"a.txt"}, "", 0},
      {{"a.txt", "-cutf-8"}, "utf-8", 0},
      {{"a.txt", "-CLatin1", "-U"}, "Latin1", 1},
      {{"a.txt", "-utf8", "-c iso-8859-2 "}, " iso-8859-2 ", 1},  // the value after -u is ignored
      {{"a.txt", "-cutf-8", "-cwindows-1252"}, "windows-1252", 0},
      {{"a.txt", "-cKOI8-U"}, "KOI8-U", 0},  // decoded by the system
  };
  for (const Case& c : cases) {
    const Parsed parsed = parse(c.args);
    ASSERT_EQ(parsed.result, 1) << c.args.back();
    EXPECT_STREQ(parsed.settings.encoding_label, c.label);
    EXPECT_EQ(parsed.settings.utf8_output, c.utf8_output) << c.args.back();
    EXPECT_EQ(parsed.out + parsed.err, "");
  }
}

// An unknown encoding is refused with its message alone, as an overlong path is.
TEST(ParseOptions, RefusesAnUnknownEncodingWithoutTheUsage) {
  // An empty label after -c is refused, although leaving out -c is accepted and also leaves the
  // label empty.
  for (const std::string& label :
       std::vector<std::string>{"utf-9", "", "utf-8//TRANSLIT", std::string(1100, 'a')}) {
    const Parsed parsed = parse({"a.txt", "-c" + label, "-n5"});
    EXPECT_EQ(parsed.result, 0) << label;
    EXPECT_EQ(parsed.out, "") << label;
    EXPECT_EQ(parsed.err, "Error unknown encoding " + label + "\n");
  }
  // After an illegal argument nothing further is looked at.
  const Parsed illegal = parse({"a.txt", "-x", "-cutf-9"});
  EXPECT_EQ(illegal.err, "Error illegal argument -x\n");
  // Searching backwards from position 0 can match only there, so this checks that the output
  // begins with the usage.
  EXPECT_EQ(illegal.out.rfind(USAGE_START, 0), 0u);
}

TEST(ParseOptions, RefusesAnIllegalArgumentAndLooksNoFurther) {
  // An option is '-' and one of its letters in either case; nothing else is one.
  for (const std::string illegal : {"-x", "-", "--n5", "n5", "x", "-\xCE", "-[", ""}) {
    const Parsed parsed = parse({"a.txt", illegal, "-n5"});
    EXPECT_EQ(parsed.result, 0) << illegal;
    EXPECT_EQ(parsed.err, "Error illegal argument " + illegal + "\n");
    EXPECT_EQ(parsed.out.rfind(USAGE_START, 0), 0u) << illegal;
    // Still 3, so the -n5 behind the illegal argument was not applied.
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
  // The longest path accepted and the shortest one refused, one byte apart.
  const std::string fits(1023, 'a');
  const std::string too_long(1024, 'a');
  EXPECT_EQ(parse({fits}).result, 1);
  // This argument is 1025 bytes long with its -r, so the limit counts the path alone.
  EXPECT_EQ(parse({"x.txt", "-r" + fits}).result, 1);
  // The first element names its type because the type of the list is deduced from it.
  for (const auto& args : {std::vector<std::string>{too_long},
                           {"x.txt", "-r" + too_long},
                           {"x.txt", "-h\"" + too_long + "\""}}) {
    const Parsed parsed = parse(args);
    EXPECT_EQ(parsed.result, 0);
    EXPECT_EQ(parsed.out, "");
    EXPECT_EQ(parsed.err.rfind("Error path longer than 1023 bytes: aaaa", 0), 0u) << parsed.err;
  }
}

}  // namespace
}  // namespace varneth
