// The installation laid out by `cmake --install`, the manual page, and the Debian
// package of the same layout.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "converters/installation.h"

namespace varneth {
namespace {

using test::folder_entries;
using test::read_file;
using test::run_program;
using test::RunResult;
using test::TempDir;

mode_t mode_of(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

std::string registry_text(const std::string& path) {
  return "Windows Registry Editor Version 5.00\n"
         "\n"
         "[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Hoverly]\n"
         "\"Path\"=\"" +
         path +
         "\"\n"
         "\n"
         "[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Glanzor]\n"
         "\"Path\"=\"" +
         path + "\"\n";
}

TEST(Install, LaysOutProgramConvertersTmpFolderRegistryAndManualPage) {
  const auto installation = test::install_build("install prefix");  // a space on purpose
  ASSERT_EQ(installation->install.status, 0) << installation->install.err;
  const std::string& path = installation->path;

  EXPECT_EQ(mode_of(installation->program) & 0777, 0755u);
  EXPECT_EQ(folder_entries(path), (std::vector<std::string>{"Deskmind", "tmp"}));
  EXPECT_EQ(folder_entries(path + "/Deskmind"),
            (std::vector<std::string>{"vrncvpdf.exe", "vrncvwrd.exe"}));
  for (const std::string name : {"vrncvpdf.exe", "vrncvwrd.exe"}) {
    EXPECT_EQ(mode_of(path + "/Deskmind/" + name) & 0777, 0755u) << name;
  }
  EXPECT_TRUE(S_ISDIR(mode_of(path + "/tmp")));
  EXPECT_EQ(mode_of(path + "/tmp") & 07777, 01777u);
  EXPECT_EQ(folder_entries(path + "/tmp"), std::vector<std::string>{});
  EXPECT_EQ(read_file(installation->registry), registry_text(path));
  EXPECT_TRUE(std::filesystem::is_regular_file(installation->prefix +
                                               "/share/man/man1/Varneth-Summarizer.1"));
}

TEST(Install, ManualPageRenders) {
  const auto installation = test::install_build();
  const std::string page = installation->prefix + "/share/man/man1/Varneth-Summarizer.1";
  const RunResult result =
      run_program("/usr/bin/man", {"man", "-l", page},
                  {{{"MANWIDTH", "80"}, {"LC_ALL", "C.UTF-8"}, {"MANPAGER", "cat"}}, "", 60});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  for (const std::string section :
       {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "OUTPUT", "EXIT STATUS", "FILES",
        "ENVIRONMENT", "VARNETH_REGISTRY", "Zusammenfassung konnte nicht erstellt werden"}) {
    EXPECT_NE(result.out.find(section), std::string::npos) << section;
  }
}

TEST(Install, DebianPackageHoldsTheSameLayout) {
  TempDir dir;
  const RunResult packed =
      run_program(VARNETH_CPACK,
                  {VARNETH_CPACK, "-G", "DEB", "--config",
                   std::string(VARNETH_BUILD_DIR) + "/CPackConfig.cmake", "-B", dir.path()},
                  {{}, VARNETH_BUILD_DIR, 300});
  ASSERT_EQ(packed.status, 0) << packed.out << packed.err;
  std::string package;
  for (const std::string& name : folder_entries(dir.path())) {
    if (name.ends_with(".deb")) package = dir.path() + "/" + name;
  }
  ASSERT_NE(package, "");

  const std::string prefix = VARNETH_CONFIGURED_PREFIX;
  const std::string path = prefix + "/" + VARNETH_INSTALL_DIR;
  const RunResult contents = run_program("/usr/bin/dpkg-deb", {"dpkg-deb", "-c", package});
  for (const std::string& entry :
       {"-rwxr-xr-x root/root .* ." + prefix + "/bin/Varneth-Summarizer\n",
        "-rwxr-xr-x root/root .* ." + path + "/Deskmind/vrncvpdf.exe\n",
        "-rwxr-xr-x root/root .* ." + path + "/Deskmind/vrncvwrd.exe\n",
        "drwxrwxrwt root/root .* ." + path + "/tmp/\n",
        "-rw-r--r-- root/root .* ." + std::string(VARNETH_TEST_SYSCONFDIR) +
            "/varneth/registry.reg\n",
        "-rw-r--r-- root/root .* ." + prefix + "/share/man/man1/Varneth-Summarizer.1\n"}) {
    EXPECT_TRUE(std::regex_search(contents.out, std::regex(entry))) << entry << contents.out;
  }

  const RunResult info = run_program("/usr/bin/dpkg-deb", {"dpkg-deb", "-f", package, "Depends"});
  EXPECT_NE(info.out.find("libpoppler-cpp"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("antiword"), std::string::npos) << info.out;

  const RunResult registry = run_program(
      "/bin/sh", {"sh", "-c", "dpkg-deb --fsys-tarfile \"$1\" | tar -xOf - \"./$2\"", "sh", package,
                  std::string(VARNETH_TEST_SYSCONFDIR).substr(1) + "/varneth/registry.reg"});
  EXPECT_EQ(registry.out, registry_text(path));
}

}  // namespace
}  // namespace varneth
