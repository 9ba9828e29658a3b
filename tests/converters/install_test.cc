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

// lstat looks at a symbolic link itself and not at its target, so the caller can tell links apart.
// A path that cannot be looked up gives 0, which is neither a link nor a folder.
mode_t mode_of(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

// The whole expected registry file, compared character for character. Both keys name the same
// folder, and path goes in as it is, without any escaping.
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
  // ASSERT, since everything after it would only walk a prefix that is not there or half filled.
  ASSERT_EQ(installation->install.status, 0) << installation->install.err;
  const std::string& prefix = installation->prefix;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix)) {
    const mode_t mode = mode_of(entry.path().string());
    // A symbolic link's own mode means nothing.
    if (!S_ISLNK(mode)) {
      // 022 are the write bits of the group and of others.
      EXPECT_EQ(mode & 022, 0u) << entry.path();
    }
    // Everything but folders is listed, links such as libvarneth.so included. Cutting off the
    // prefix leaves paths that begin with a slash.
    if (!S_ISDIR(mode)) files.push_back(entry.path().string().substr(prefix.size()));
  }
  // The CMake package's file of the build's configuration, whatever that is.
  for (std::string& file : files) {
    // A name like varnethTargets-release.cmake becomes the neutral one in the list below.
    // varnethTargets.cmake has no hyphen and is left alone.
    file = std::regex_replace(file, std::regex("varnethTargets-[a-z]+[.]cmake$"),
                              "varnethTargets-CONFIGURATION.cmake");
  }
  // The iterator gives files in no fixed order. The sort goes by bytes, so capitals come before
  // small letters and Varneth-Summarizer before varneth; a new file has to be entered below at its
  // place in that order. The lists must be equal, so a file too many fails the test just as a
  // missing one does.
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
                       "/lib/varneth/Deskmind/vrncvdocx.exe",
                       "/lib/varneth/Deskmind/vrncvepub.exe",
                       "/lib/varneth/Deskmind/vrncvmd.exe",
                       "/lib/varneth/Deskmind/vrncvodt.exe",
                       "/lib/varneth/Deskmind/vrncvpdf.exe",
                       "/lib/varneth/Deskmind/vrncvrtf.exe",
                       "/lib/varneth/Deskmind/vrncvunz.exe",
                       "/lib/varneth/Deskmind/vrncvwrd.exe",
                       "/share/bash-completion/completions/Varneth-Summarizer",
                       "/share/bash-completion/completions/varneth",
                       "/share/doc/varneth-summarizer/changelog.gz",
                       "/share/doc/varneth-summarizer/copyright",
                       "/share/man/man1/Varneth-Summarizer.1.gz",
                       "/share/man/man1/varneth.1.gz",
                   }));
  // Programs must also be executable for everyone; & 0777 takes off the bits that tell the file's
  // type.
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
  // Any warning of the renderer fails the test too, not only a bad status.
  EXPECT_EQ(result.err, "");
  // The strings are sought in the rendered page, so each has to come out on a single line; one
  // broken between two words would not be found.
  for (const std::string section :
       {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "OUTPUT", "DIAGNOSTICS", "EXIT STATUS",
        "LIMITS", "FILES", "ENVIRONMENT", "VARNETH_REGISTRY", "TMPDIR",
        "Zusammenfassung konnte nicht erstellt werden"}) {
    EXPECT_NE(result.out.find(section), std::string::npos) << section;
  }
}

// The program's package and the converters' hold the installation's layout between
// them, with the dependencies that tie them together.
TEST(Install, DebianPackagesHoldTheSameLayout) {
  TempDir dir;
  const RunResult packed = test::make_packages(dir.path());
  ASSERT_EQ(packed.status, 0) << packed.out << packed.err;
  const std::string version = VARNETH_TEST_VERSION;
  const std::string program_package = dir.path() + "/varneth-summarizer_" + version + "_amd64.deb";
  const std::string converters = dir.path() + "/varneth-converters_" + version + "_amd64.deb";

  // The packages are made for the configured prefix, not for a temporary one as in the tests
  // above, so the paths in them and in the registry file are the final ones.
  const std::string prefix = VARNETH_CONFIGURED_PREFIX;
  const std::string path = prefix + "/" + VARNETH_INSTALL_DIR;
  // Without its leading slash the path can follow the "./" that begins each name in the package's
  // archive; both the pattern and the tar call below add that.
  const std::string registry_file =
      std::string(VARNETH_TEST_SYSCONFDIR).substr(1) + "/varneth/registry.reg";
  // entries are regular expressions for lines of dpkg-deb's listing: mode and owner are fixed,
  // ".*" passes over size and date, and the line end makes sure the name stops there. Unlike the
  // list of the installation these are samples, so further files do not fail the test.
  const struct {
    std::string package;
    std::vector<std::string> entries;
    std::vector<std::string> depends;  // parts of the field
  } cases[] = {
      {program_package,
       {"-rwxr-xr-x root/root .* ." + prefix + "/bin/Varneth-Summarizer\n",
        "-rwxr-xr-x root/root .* ." + prefix + "/bin/varneth\n",
        "-rw-r--r-- root/root .* ." + prefix + "/share/man/man1/varneth.1.gz\n",
        "-rw-r--r-- root/root .* ." + prefix + "/share/bash-completion/completions/varneth\n",
        "-rw-r--r-- root/root .* ." + prefix +
            "/share/bash-completion/completions/Varneth-Summarizer\n",
        "-rw-r--r-- root/root .* ." + prefix + "/share/man/man1/Varneth-Summarizer.1.gz\n",
        "-rw-r--r-- root/root .* ." + prefix + "/share/doc/varneth-summarizer/copyright\n",
        "-rw-r--r-- root/root .* ." + prefix + "/share/doc/varneth-summarizer/changelog.gz\n"},
       // varneth links the library.
       {"libvarneth1 (= " + version + ")", "varneth-converters (= " + version + ")"}},
      {converters,
       {"-rwxr-xr-x root/root .* ." + path + "/Deskmind/vrncvpdf.exe\n",
        "-rwxr-xr-x root/root .* ." + path + "/Deskmind/vrncvwrd.exe\n",
        "-rw-r--r-- root/root .* ./" + registry_file + "\n",
        "-rw-r--r-- root/root .* ." + prefix + "/share/doc/varneth-converters/copyright\n",
        "-rw-r--r-- root/root .* ." + prefix + "/share/doc/varneth-converters/changelog.gz\n"},
       // The PDF converter links poppler's own library, not its C++ wrapper.
       {"antiword", "libpoppler1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.package);
    const RunResult contents = run_program("/usr/bin/dpkg-deb", {"dpkg-deb", "-c", c.package});
    for (const std::string& entry : c.entries) {
      EXPECT_TRUE(std::regex_search(contents.out, std::regex(entry))) << entry << contents.out;
    }
    // A path with /tmp would mean that the folder the package was put together in had got into it.
    EXPECT_EQ(contents.out.find("/tmp"), std::string::npos) << contents.out;
    const RunResult info =
        run_program("/usr/bin/dpkg-deb", {"dpkg-deb", "-f", c.package, "Depends"});
    // Only parts of the field are sought, so other dependencies may stand beside them in any
    // order.
    for (const std::string& depends : c.depends) {
      EXPECT_NE(info.out.find(depends), std::string::npos) << info.out;
    }
  }
  // The program's package holds no converter, no registry file and no data folder.
  const RunResult contents = run_program("/usr/bin/dpkg-deb", {"dpkg-deb", "-c", program_package});
  // Both slashes matter: /bin/varneth and /share/doc/varneth-summarizer/ belong to this package
  // and do not match.
  EXPECT_EQ(contents.out.find("/varneth/"), std::string::npos) << contents.out;

  // The paths are passed as arguments, not pasted into the script, so the shell does not split or
  // interpret them; the second "sh" only fills $0. tar's -O prints the file instead of unpacking
  // it.
  const RunResult registry =
      run_program("/bin/sh", {"sh", "-c", "dpkg-deb --fsys-tarfile \"$1\" | tar -xOf - \"./$2\"",
                              "sh", converters, registry_file});
  EXPECT_EQ(registry.out, registry_text(path));
  const RunResult conffiles = run_program(
      "/bin/sh",
      {"sh", "-c", "dpkg-deb --ctrl-tarfile \"$1\" | tar -xOf - ./conffiles", "sh", converters});
  // A configuration file below /etc is expected in the package's conffiles, which makes dpkg keep
  // an administrator's changes on an upgrade. rfind with position 0 tests whether the path starts
  // with /etc. For any other folder nothing is expected: tar then prints no content, and its
  // status is not looked at.
  EXPECT_EQ(conffiles.out, std::string(VARNETH_TEST_SYSCONFDIR).rfind("/etc", 0) == 0
                               ? std::string(VARNETH_TEST_SYSCONFDIR) + "/varneth/registry.reg\n"
                               : "");
}

}  // namespace
}  // namespace varneth
