// SPDX-License-Identifier: MIT
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varneth {
namespace {

// The arguments are copied into strings before the buffer goes out of scope, and argv[0] must
// still be the given program name.
std::vector<std::string> split(const std::string& text) {
  std::string buffer = text;
  char arg0[] = "/opt/prog/Varneth-Summarizer";
  ArgumentVector args;
  EXPECT_TRUE(split_command_line(buffer.data(), arg0, args)) << text;
  std::vector<std::string> result;
  for (int i = 1; i < args.argc; ++i) result.emplace_back(args.argv[i]);
  EXPECT_STREQ(args.argv[0], arg0);
  return result;
}

TEST(SplitCommandLine, SplitsAtSpacesOutsideQuotesAndRemovesQuotes) {
  struct Case {
    std::string text;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"", {}},
      {"a.txt -n5", {"a.txt", "-n5"}},
      {"a.txt  -n5", {"a.txt", "-n5"}},  // two spaces give no empty argument
      {"  a.txt ", {"a.txt"}},
      {"a\tb c", {"a\tb", "c"}},  // a tab separates nothing
      {"\"C:\\my docs\\a.txt\" -n5", {"C:\\my docs\\a.txt", "-n5"}},
      {"a.txt \"-rmy ref.txt\" -q", {"a.txt", "-rmy ref.txt", "-q"}},
      // The quotes inside an argument stay for the option parser to remove.
      {"a.txt -r\"my ref.txt\" -n5", {"a.txt", "-r\"my ref.txt\"", "-n5"}},
      // An unclosed quote takes the rest of the line, whose last byte is then dropped.
      {"a.txt \"b c d", {"a.txt", "b c "}},
      {"\"abc def", {"abc de"}},
      {"a.txt x\"y z", {"a.txt", "x\"y z"}},
      {"\"\"a\"\"", {"\"a\""}},
      {"a \"", {"a", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(split(c.text), c.expected) << c.text;
}

TEST(SplitCommandLine, HoldsNineteenArgumentsAndRefusesTwenty) {
  std::string text;
  // With argv[0], 19 arguments fill 20 places. The trailing space adds none, so it takes the "b"
  // below to make a twentieth argument.
  for (int i = 0; i < 19; ++i) text += "a ";
  EXPECT_EQ(split(text).size(), 19u);

  std::string buffer = text + "b";
  char arg0[] = "prog";
  ArgumentVector args;
  EXPECT_FALSE(split_command_line(buffer.data(), arg0, args));
}

TEST(StripQuotes, DropsTheLeadingQuoteAndTheLastByte) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // The last byte goes only after a leading quote, whatever that byte is: `"a bX` loses its X,
  // while `plain` stays whole.
  const Case cases[] = {
      {"\"a b\"", "a b"}, {"\"a bX", "a b"}, {"\"", ""}, {"plain", "plain"}, {"", ""},
  };
  for (const Case& c : cases) {
    std::string buffer = c.text;
    EXPECT_EQ(std::string(strip_quotes(buffer.data())), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace varneth
