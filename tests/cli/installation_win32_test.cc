// SPDX-License-Identifier: MIT
// Where the program finds its installation on Windows: the "Path" value of the key below
// HKEY_LOCAL_MACHINE that its file name selects, else its own folder. The data directory
// is seen from outside through its profile file (a "varneth.de" that holds the English
// profile changes the summary of an English document) and through its converters (a
// stand-in records the command line it was given). These tests set the keys themselves,
// so they run alone (see tests/CMakeLists.txt) and remove the keys afterwards.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <regex>
#include <string>

#include "cli/installation_support.h"
#include "cli/options_support.h"
#include "installation/platform_paths.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

namespace fs = std::filesystem;

using test::DOCUMENT;
using test::ENGLISH_PROFILE_FILE;
const std::string NO_SUMMARY =
    test::as_printed("Varneth Summary:\n\nZusammenfassung konnte nicht erstellt werden\n");

std::string key_path(const std::string& product) { return "Software\\Varneth\\" + product; }

class WindowsInstallation : public ::testing::Test {
 protected:
  void SetUp() override { remove_keys(); }
  void TearDown() override { remove_keys(); }

  static void remove_keys() {
    for (const char* product : {"Hoverly", "Glanzor"}) {
      RegDeleteKeyA(HKEY_LOCAL_MACHINE, key_path(product).c_str());
    }
  }

  // Sets the string value `name` of the product's key, making the key when it is missing.
  static void set_value(const std::string& product, const std::string& value,
                        const char* name = "Path") {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key_path(product).c_str(), 0, nullptr, 0,
                              KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const auto* data = reinterpret_cast<const BYTE*>(value.c_str());
    EXPECT_EQ(RegSetValueExA(key, name, 0, REG_SZ, data, static_cast<DWORD>(value.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  std::string make_installation(const std::string& name) const {
    return test::make_installation(dir_, name);
  }

  // A copy of the program, named `name`, in the folder `folder`.
  std::string copy_program(const std::string& folder, const std::string& name) const {
    const fs::path copy = fs::path(dir_.path()) / folder / name;
    fs::create_directories(copy.parent_path());
    fs::copy_file(VARNETH_PROGRAM, copy, fs::copy_options::overwrite_existing);
    return copy.string();
  }

  static std::string summary(const std::string& program = VARNETH_PROGRAM) {
    const test::RunResult result = test::run_program(program, {program, DOCUMENT, "-n3"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    return result.out;
  }

  test::TempDir dir_;
};

TEST_F(WindowsInstallation, ReadsTheProfileFileOfTheRegisteredDataDirectory) {
  const std::string plain = summary();
  const std::string installed = make_installation("my varneth");
  set_value("Hoverly", installed);
  EXPECT_NE(summary(), plain);

  // Another key, or another value name, is no installation: no message, no profile file.
  remove_keys();
  set_value("Glanzor", installed);
  EXPECT_EQ(summary(), plain);
  set_value("Hoverly", installed, "Pfad");
  EXPECT_EQ(summary(), plain);
}

// The data directory is built with Windows's separator; the temporary folder is the
// user's, never the installation's.
TEST_F(WindowsInstallation, GivesTheDataDirectoryBelowTheRegisteredFolder) {
  set_value("Hoverly", "C:\\my varneth");
  set_value("Glanzor", "C:\\glanzor");
  const test::Parsed parsed = test::parse({"a.txt"});
  ASSERT_EQ(parsed.result, 1);
  EXPECT_STREQ(parsed.settings.data_dir, "C:\\my varneth\\Deskmind\\");
  EXPECT_EQ(std::string(parsed.settings.temp_html_path), temp_folder(1012) + "\\vrncv.html");
}

TEST_F(WindowsInstallation, ChoosesTheGlanzorKeyByTheProgramsFileName) {
  const std::string plain = summary();
  set_value("Glanzor", make_installation("glanzor"));
  for (const char* name : {"Varneth-Glanzor.exe", "VARNETH-GLANZOR.EXE"}) {
    const std::string copy = copy_program(name[1] == 'a' ? "one" : "two", name);
    EXPECT_NE(summary(copy), plain) << name;
  }
  EXPECT_EQ(summary(copy_program("other", "Varneth-Glanzor.exe.bak.exe")), plain);
  EXPECT_EQ(summary(), plain);
}

TEST_F(WindowsInstallation, FallsBackToTheProgramsOwnFolder) {
  const std::string plain = summary();
  const std::string copy = copy_program("portable", "Varneth-Summarizer.exe");
  fs::copy_file(ENGLISH_PROFILE_FILE, fs::path(copy).parent_path() / "varneth.de");
  EXPECT_NE(summary(copy), plain);
  set_value("Hoverly", "C:\\elsewhere", "Pfad");  // the key without its value
  EXPECT_NE(summary(copy), plain);
}

// The longest path built from the value P is P\Deskmind\vrncvpdf.exe, which must fit
// 1023 bytes: P may have 1001. A longer one is refused at the start.
TEST_F(WindowsInstallation, RefusesAnInstallationPathWithoutRoomForItsFiles) {
  for (const std::size_t length : {1001u, 1002u, 1500u}) {
    set_value("Hoverly", "C:\\" + std::string(length - 3, 'v'));
    // Three sentences, which all reach the minimum relevance: no note on standard error.
    const test::RunResult result = test::run_summarizer({DOCUMENT, "-n3"});
    if (length == 1001) {
      EXPECT_EQ(result.exit_code, 0u);
      EXPECT_EQ(result.err, "");
    } else {
      EXPECT_EQ(result.exit_code, 0xFFFFFFFF) << length;
      EXPECT_EQ(result.out, "") << length;
      EXPECT_EQ(result.err, "Error installation path in the registry longer than 1001 bytes\r\n");
    }
  }
}

// The converter of the data directory runs with the document's path and an output path
// in a private folder of the user's temporary folder, which is gone afterwards; what it
// prints goes to standard error, never into the summary.
TEST_F(WindowsInstallation, StartsTheConverterOfTheDataDirectory) {
  const std::string installed = make_installation("my varneth");
  const fs::path data = fs::path(installed) / "Deskmind";
  const std::string tmp = dir_.path() + "\\tmp";
  fs::create_directory(tmp);
  test::RunOptions options;
  options.env = {{"TMP", tmp}, {"TEMP", tmp}};

  EXPECT_EQ(test::run_summarizer({dir_.write("a.pdf", "%PDF"), "-n1"}, options).out, NO_SUMMARY);
  set_value("Hoverly", installed);
  EXPECT_EQ(test::run_summarizer({dir_.write("a.pdf", "%PDF"), "-n1"}, options).out, NO_SUMMARY);

  for (const char* converter : {"vrncvpdf.exe", "vrncvwrd.exe"}) {
    fs::copy_file(VARNETH_STAND_IN_CONVERTER, data / converter);
  }
  for (const char* name : {"my doc.pdf", "my doc.doc"}) {
    const std::string document = dir_.write(name, "binary");
    const auto result = test::run_summarizer({"\"" + document + "\"", "-n1", "-q"}, options);
    EXPECT_EQ(result.out,
              test::as_printed("Varneth Summary:\n\nDer Konverter hat diesen Satz geschrieben.\n"))
        << name;
    EXPECT_NE(result.err.find("converter output\r\n"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("converter error\r\n"), std::string::npos) << result.err;
    const std::string program =
        (data / (name[7] == 'p' ? "vrncvpdf.exe" : "vrncvwrd.exe")).string();
    const std::string line = test::read_file((data / "command_line.txt").string());
    const std::string start = "\"" + program + "\" \"" + document + "\" \"" + tmp + "\\vrncv.";
    EXPECT_EQ(line.substr(0, start.size()), start) << line;
    EXPECT_TRUE(
        std::regex_match(line.substr(start.size()), std::regex(R"([A-Za-z0-9]{6}\\vrncv\.html")")))
        << line;
    EXPECT_TRUE(fs::is_empty(tmp)) << name;
  }
}

// A program ended from outside (TerminateProcess, which nothing can catch) takes its
// converter with it; the private folder stays behind in the temporary folder.
TEST_F(WindowsInstallation, AnEndedRunTakesItsConverterWithIt) {
  const std::string installed = make_installation("varneth");
  const fs::path data = fs::path(installed) / "Deskmind";
  fs::copy_file(VARNETH_STAND_IN_CONVERTER, data / "vrncvpdf.exe");
  set_value("Hoverly", installed);
  const std::string tmp = dir_.path() + "\\tmp";
  fs::create_directory(tmp);
  test::RunOptions options;
  options.env = {{"TMP", tmp}, {"TEMP", tmp}, {"VARNETH_STAND_IN_SLEEP", "120000"}};
  options.timeout_seconds = 5;
  EXPECT_EQ(test::run_summarizer({dir_.write("a.pdf", "binary")}, options).status, -1);
  const std::string started = test::read_file((data / "started.txt").string());
  ASSERT_NE(started, "");
  const HANDLE converter = OpenProcess(SYNCHRONIZE, FALSE, std::stoul(started));
  if (converter != nullptr) {  // else it is gone already
    EXPECT_EQ(WaitForSingleObject(converter, 10000), WAIT_OBJECT_0);
    CloseHandle(converter);
  }
  EXPECT_FALSE(fs::is_empty(tmp));
}

}  // namespace
}  // namespace varneth
