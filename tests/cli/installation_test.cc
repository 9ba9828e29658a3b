// SPDX-License-Identifier: MIT
// Where the program finds its data directory: through the registry file's "Path"
// value of the key that its own file name selects, else beside the executable. The
// data directory is seen from outside through its profile file: a "varneth.de" that
// holds the English profile makes every document German, which changes the summary
// of an English one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/installation_support.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

namespace fs = std::filesystem;

using test::DOCUMENT;
using test::ENGLISH_PROFILE_FILE;
using test::make_installation;

std::string registry_text(const std::string& key, const std::string& path) {
  return "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Varneth\\" +
         key + "]\r\n\"Path\"=\"" + path + "\"\r\n";
}

std::string summary(const std::string& program, const std::string& registry) {
  test::RunOptions options;
  options.env = {{"VARNETH_REGISTRY", registry}};
  const test::RunResult result = test::run_program(program, {program, DOCUMENT, "-n3"}, options);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  return result.out;
}

TEST(Installation, ReadsTheProfileFileOfTheRegisteredDataDirectory) {
  test::TempDir dir;
  const std::string plain = summary(VARNETH_PROGRAM, "/nonexistent.reg");
  const std::string installed = make_installation(dir, "my varneth");
  const std::string registry = dir.write("registry.reg", registry_text("Hoverly", installed));
  EXPECT_NE(summary(VARNETH_PROGRAM, registry), plain);

  // Another key, or another value name, is no installation: no message, no profile file.
  const std::string other_key = dir.write("glanzor.reg", registry_text("Glanzor", installed));
  EXPECT_EQ(summary(VARNETH_PROGRAM, other_key), plain);
  const std::string other_value =
      dir.write("value.reg",
                "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Hoverly]\n"
                "\"Pfad\"=\"" +
                    installed + "\"\n");
  EXPECT_EQ(summary(VARNETH_PROGRAM, other_value), plain);
}

TEST(Installation, ChoosesTheGlanzorKeyByTheProgramsFileName) {
  test::TempDir dir;
  const std::string plain = summary(VARNETH_PROGRAM, "/nonexistent.reg");
  const std::string installed = make_installation(dir, "glanzor");
  const std::string registry = dir.write("registry.reg", registry_text("Glanzor", installed));
  for (const char* name : {"Varneth-Glanzor.exe", "VARNETH-GLANZOR.EXE"}) {
    const fs::path copy = fs::path(dir.path()) / "bin" / name;
    fs::create_directories(copy.parent_path());
    fs::copy_file(VARNETH_PROGRAM, copy, fs::copy_options::overwrite_existing);
    EXPECT_NE(summary(copy.string(), registry), plain) << name;
    fs::remove(copy);
  }
  EXPECT_EQ(summary(VARNETH_PROGRAM, registry), plain);
}

TEST(Installation, FallsBackToTheProgramsOwnFolder) {
  test::TempDir dir;
  const std::string plain = summary(VARNETH_PROGRAM, "/nonexistent.reg");
  const fs::path folder = fs::path(make_installation(dir, "portable")) / "Deskmind";
  const fs::path copy = folder / "Varneth-Summarizer";
  fs::copy_file(VARNETH_PROGRAM, copy);
  EXPECT_NE(summary(copy.string(), "/nonexistent.reg"), plain);
  EXPECT_NE(summary(copy.string(), dir.write("empty.reg", "REGEDIT4\n")), plain);
}

}  // namespace
}  // namespace varneth
