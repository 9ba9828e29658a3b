// SPDX-License-Identifier: MIT
// The option parsing's installation lookup with a registry file, its temporary folder
// from $TMPDIR, and an encoding that only iconv knows.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "cli/options_support.h"
#include "support/temp_dir.h"
#include "support/test_platform.h"

namespace varneth {
namespace {

using test::parse;
using test::Parsed;

TEST(ParseOptions, TakesANameOnlyIconvKnows) {
  const Parsed parsed = parse({"a.txt", "-cCP850"});
  ASSERT_EQ(parsed.result, 1);
  EXPECT_STREQ(parsed.settings.encoding_label, "CP850");
  EXPECT_EQ(parsed.out + parsed.err, "");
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
  const std::string longest = std::string("/").append(1011, 't');  // and "/vrncv.html": 1023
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
  test::set_environment("TMPDIR", "");
}

// The longest path built from the installation path P is P/Deskmind/vrncvpdf.exe, which
// must fit 1023 bytes: P may have 1001.
TEST(ParseOptions, RefusesAnInstallationPathWithoutRoomForItsFiles) {
  test::TempDir dir;
  for (const std::size_t length : {1001u, 1002u, 1008u, 1500u}) {
    const std::string registry = dir.write(
        "registry.reg",
        std::string("REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Hoverly]\n\"Path\"=\"/")
            .append(length - 1, 'p')
            .append("\"\n"));
    const Parsed parsed = parse({"a.txt"}, registry);
    if (length == 1001) {
      EXPECT_EQ(parsed.result, 1);
      EXPECT_EQ(parsed.err, "");
      EXPECT_EQ(std::string(parsed.settings.data_dir) + "vrncvpdf.exe",
                std::string("/").append(1000, 'p') + "/Deskmind/vrncvpdf.exe");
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
