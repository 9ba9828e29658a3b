// SPDX-License-Identifier: MIT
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

// Every file the installation holds, by its path below the prefix; nothing in it is
// writable by anyone but its owner.
TEST(Install, LaysOutProgramConvertersRegistryManualPageAndDocuments) {
  const auto installation = test::install_build("install prefix");  // a space on purpose
  ASSERT_EQ(installation->install.status, 0) << installation->install.err;
  const std::string& prefix = installation->prefix;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix)) {
    const mode_t mode = mode_of(entry.path().string());
    // A symbolic link's own mode means nothing.
    if (!S_ISLNK(mode)) {
      EXPECT_EQ(mode & 022, 0u) << entry.path();
    }
    if (!S_ISDIR(mode)) files.push_back(entry.path().string().substr(prefix.size()));
  }
  // The CMake package's file of the build's configuration, whatever that is.
  for (std::string& file : files) {
    file = std::regex_replace(file, std::regex("varnethTargets-[a-z]+[.]cmake$"),
                              "varnethTargets-CONFIGURATION.cmake");
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{
                       "/bin/Varneth-Summarizer",
                       "/bin/varneth",
                       "/etc/varneth/registry.reg",
                       "/include/varneth/varneth.h",
                       "/include/varneth/varneth_version.h",
                       "/lib/cmake/varneth/varnethConfig.cmake",
                       "/lib/cmake/varneth/varnethConfigVersion.cmake",
                       "/lib/cmake/varneth/varnethTargets-CONFIGURATION.cmake",
                       "/lib/cmake/varneth/varnethTargets.cmake",
                       "/lib/libvarneth.so",
                       "/lib/libvarneth.so.1",
                       "/lib/libvarneth.so.1.0.0",
                       "/lib/pkgconfig/varneth.pc",
                       "/lib/python3/dist-packages/varneth/__init__.py",
                       "/lib/python3/dist-packages/varneth/_location.py",
                       "/lib/varneth/Deskmind/vrncvpdf.exe",
                       "/lib/varneth/Deskmind/vrncvwrd.exe",
                       "/share/bash-completion/completions/Varneth-Summarizer",
                       "/share/bash-completion/completions/varneth",
                       "/share/doc/varneth-summarizer/changelog.gz",
                       "/share/doc/varneth-summarizer/copyright",
                       "/share/man/man1/Varneth-Summarizer.1.gz",
                       "/share/man/man1/varneth.1.gz",
                   }));
  for (const std::string name : {"/bin/Varneth-Summarizer", "/lib/varneth/Deskmind/vrncvpdf.exe",
                                 "/lib/varneth/Deskmind/vrncvwrd.exe"}) {
    EXPECT_EQ(mode_of(prefix + name) & 0777, 0755u) << name;
  }
  EXPECT_EQ(read_file(installation->registry), registry_text(installation->path));
}

TEST(Install, ManualPageRenders) {
  const auto installation = test::install_build();
  const std::string page = installation->prefix + "/share/man/man1/Varneth-Summarizer.1.gz";
  const RunResult result = test::render_manual_page(page);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  for (const std::string section :
       {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "OUTPUT", "DIAGNOSTICS", "EXIT STATUS",
        "LIMITS", "FILES", "ENVIRONMENT", "VARNETH_REGISTRY", "TMPDIR",
        "Zusammenfassung konnte nicht erstellt werden"}) {
    EXPECT_NE(result.out.find(section), std::string::npos) << section;
  }
}

TEST(Install, DebianPackageHoldsTheSameLayout) {
  TempDir dir;
  const RunResult packed = test::make_packages(dir.path());
  ASSERT_EQ(packed.status, 0) << packed.out << packed.err;
  std::string package;
  for (const std::string& name : folder_entries(dir.path())) {
    if (name.starts_with("varneth-summarizer_") && name.ends_with(".deb")) {
      package = dir.path() + "/" + name;
    }
  }
  ASSERT_NE(package, "");

  const std::string prefix = VARNETH_CONFIGURED_PREFIX;
  const std::string path = prefix + "/" + VARNETH_INSTALL_DIR;
  const RunResult contents = run_program("/usr/bin/dpkg-deb", {"dpkg-deb", "-c", package});
  for (const std::string& entry :
       {"-rwxr-xr-x root/root .* ." + prefix + "/bin/Varneth-Summarizer\n",
        "-rwxr-xr-x root/root .* ." + prefix + "/bin/varneth\n",
        "-rw-r--r-- root/root .* ." + prefix + "/share/man/man1/varneth.1.gz\n",
        "-rw-r--r-- root/root .* ." + prefix + "/share/bash-completion/completions/varneth\n",
        "-rw-r--r-- root/root .* ." + prefix +
            "/share/bash-completion/completions/Varneth-Summarizer\n",
        "-rwxr-xr-x root/root .* ." + path + "/Deskmind/vrncvpdf.exe\n",
        "-rwxr-xr-x root/root .* ." + path + "/Deskmind/vrncvwrd.exe\n",
        "-rw-r--r-- root/root .* ." + std::string(VARNETH_TEST_SYSCONFDIR) +
            "/varneth/registry.reg\n",
        "-rw-r--r-- root/root .* ." + prefix + "/share/man/man1/Varneth-Summarizer.1.gz\n",
        "-rw-r--r-- root/root .* ." + prefix + "/share/doc/varneth-summarizer/copyright\n",
        "-rw-r--r-- root/root .* ." + prefix + "/share/doc/varneth-summarizer/changelog.gz\n"}) {
    EXPECT_TRUE(std::regex_search(contents.out, std::regex(entry))) << entry << contents.out;
  }
  EXPECT_EQ(contents.out.find("/tmp"), std::string::npos) << contents.out;

  const RunResult info = run_program("/usr/bin/dpkg-deb", {"dpkg-deb", "-f", package, "Depends"});
  // The PDF converter links poppler's own library (libpopplerNNN), not its C++ wrapper.
  EXPECT_TRUE(std::regex_search(info.out, std::regex("libpoppler[0-9]+ "))) << info.out;
  EXPECT_NE(info.out.find("antiword"), std::string::npos) << info.out;
  // varneth links the library.
  EXPECT_NE(info.out.find("libvarneth1 (= " VARNETH_TEST_VERSION ")"), std::string::npos)
      << info.out;

  const RunResult registry = run_program(
      "/bin/sh", {"sh", "-c", "dpkg-deb --fsys-tarfile \"$1\" | tar -xOf - \"./$2\"", "sh", package,
                  std::string(VARNETH_TEST_SYSCONFDIR).substr(1) + "/varneth/registry.reg"});
  EXPECT_EQ(registry.out, registry_text(path));
}

}  // namespace
}  // namespace varneth
