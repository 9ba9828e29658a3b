// SPDX-License-Identifier: MIT
// The shared library as the dynamic linker sees it: its name, the interface of its
// header and nothing else among its symbols, only the standard library and the C
// library below it, and no object of its own code in a writable section, which would
// be state shared by every caller.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

const std::string LIBRARY = VARNETH_LIBRARY_FILE;

std::string tool_output(const std::string& tool, const std::vector<std::string>& args) {
  std::vector<std::string> full = {tool};
  full.insert(full.end(), args.begin(), args.end());
  const test::RunResult result = test::run_program(tool, full);
  EXPECT_EQ(result.status, 0) << tool << ": " << result.err;
  return result.out;
}

std::set<std::string> matches(const std::string& text, const std::string& pattern) {
  std::set<std::string> found;
  const std::regex expression(pattern);
  for (std::sregex_iterator it(text.begin(), text.end(), expression), end; it != end; ++it) {
    found.insert((*it)[1]);
  }
  return found;
}

TEST(Symbols, TheLibraryExportsItsInterfaceAndNothingElse) {
  const std::string header =
      test::read_file(std::string(VARNETH_SOURCE_DIR) + "/src/library/include/varneth/varneth.h");
  const std::set<std::string> declared = matches(header, R"(VARNETH_API [^;(]*\b(varneth_\w+)\()");
  ASSERT_EQ(declared.size(), 36u);
  const std::string dynamic = tool_output("/usr/bin/nm", {"-D", "--defined-only", LIBRARY});
  EXPECT_EQ(matches(dynamic, R"(\n?[0-9a-f]+ \w (\S+))"), declared) << dynamic;
}

TEST(Symbols, TheLibraryIsNamedForItsInterfaceAndNeedsOnlyTheStandardLibraries) {
  const std::string dynamic = tool_output("/usr/bin/readelf", {"-d", LIBRARY});
  EXPECT_EQ(matches(dynamic, R"(Library soname: \[([^\]]+)\])"),
            std::set<std::string>{"libvarneth.so.1"});
  const std::set<std::string> allowed = {"libstdc++.so.6", "libm.so.6", "libgcc_s.so.1",
                                         "libc.so.6"};
  for (const std::string& needed : matches(dynamic, R"(Shared library: \[([^\]]+)\])")) {
    // A sanitizer build needs the sanitizers' runtimes too.
    if (needed.find("san.so") != std::string::npos) continue;
    EXPECT_TRUE(allowed.contains(needed)) << needed;
  }
}

// The sanitizers' own marks of the library's constants are no state of its code.
TEST(Symbols, NoObjectOfTheLibrarysCodeIsWritable) {
  const std::string table = tool_output("/usr/bin/objdump", {"-t", "-C", LIBRARY});
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    const bool writable = std::regex_search(line, std::regex(R"(\s\.(data|bss|tdata|tbss)\s)"));
    const bool ours =
        line.find("varneth") != std::string::npos && line.find("__odr_asan") == std::string::npos;
    EXPECT_FALSE(writable && ours) << line;
  }
}

}  // namespace
}  // namespace varneth
