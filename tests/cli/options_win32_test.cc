// SPDX-License-Identifier: MIT
// The option parsing's temporary folder on Windows: the user's (GetTempPathA, which
// reads TMP first), with or without an installation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "cli/options_support.h"
#include "installation/platform_paths.h"
#include "support/temp_dir.h"
#include "support/test_platform.h"

namespace varneth {
namespace {

// There is no iconv to ask about a name outside the table of labels; a label of the
// table that names a code page is known.
TEST(WindowsOptions, KnowsNoEncodingOutsideTheTableOfLabels) {
  const test::Parsed refused = test::parse({"a.txt", "-cCP850"});
  EXPECT_EQ(refused.result, 0);
  EXPECT_EQ(refused.err, "Error unknown encoding CP850\n");
  const test::Parsed taken = test::parse({"a.txt", "-cibm866"});
  ASSERT_EQ(taken.result, 1);
  EXPECT_STREQ(taken.settings.encoding_label, "ibm866");
}

// The folders exist: the output of parse_options is caught in a file below them.
TEST(WindowsOptions, PutsTheConvertersOutputBelowTheUsersTemporaryFolder) {
  const test::TempDir dir;
  const std::string folders[] = {"\\Temp", "\\my temp", "\\my temp\\files"};
  for (const std::string& folder : folders) std::filesystem::create_directory(dir.path() + folder);
  const std::pair<std::string, std::string> cases[] = {
      {dir.path() + "\\Temp", dir.path() + "\\Temp\\vrncv.html"},
      {dir.path() + "\\Temp\\", dir.path() + "\\Temp\\vrncv.html"},
      {dir.path() + "\\my temp\\files", dir.path() + "\\my temp\\files\\vrncv.html"},
  };
  for (const auto& [tmp, temp_html_path] : cases) {
    const test::ScopedEnvironment setting("TMP", tmp);
    const test::Parsed parsed = test::parse({"a.txt"});
    ASSERT_EQ(parsed.result, 1);
    EXPECT_EQ(std::string(parsed.settings.temp_html_path), temp_html_path) << tmp;
    EXPECT_EQ(parsed.out + parsed.err, "");
  }
}

// GetTempPathA takes at most MAX_PATH bytes, 260; a longer folder is none, and so is
// one that is longer than the caller allows.
TEST(WindowsOptions, HasNoTemporaryFolderThatDoesNotFit) {
  const std::string longest = "C:\\" + std::string(255, 't');
  {
    const test::ScopedEnvironment setting("TMP", longest);
    EXPECT_EQ(temp_folder(1012), longest);
    EXPECT_EQ(temp_folder(258), longest);
    EXPECT_EQ(temp_folder(257), "");
  }
  const test::ScopedEnvironment setting("TMP", "C:\\" + std::string(300, 't'));
  EXPECT_EQ(temp_folder(1012), "");
}

}  // namespace
}  // namespace varneth
