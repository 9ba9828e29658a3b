// SPDX-License-Identifier: MIT
// The library's Debian packages, made by `cpack -G DEB` beside the program's: the
// shared library in the package named after its SONAME, the files to build with in
// the -dev package, the Python module in its own, each with its copyright file and
// changelog and the dependencies that tie them together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converters/installation.h"

namespace varneth {
namespace {

using test::run_program;
using test::RunResult;

const std::string VERSION = VARNETH_TEST_VERSION;

std::string deb_field(const std::string& package, const std::string& field) {
  return run_program("/usr/bin/dpkg-deb", {"dpkg-deb", "-f", package, field}).out;
}

TEST(LibraryPackages, HoldTheLibraryItsDevelopmentFilesAndTheModule) {
  test::TempDir dir;
  const RunResult packed = test::make_packages(dir.path());
  ASSERT_EQ(packed.status, 0) << packed.out << packed.err;
  std::vector<std::string> packages;
  for (const std::string& name : test::folder_entries(dir.path())) {
    if (name.ends_with(".deb")) packages.push_back(name);
  }
  EXPECT_EQ(packages, (std::vector<std::string>{"libvarneth-dev_" + VERSION + "_amd64.deb",
                                                "libvarneth1_" + VERSION + "_amd64.deb",
                                                "python3-varneth_" + VERSION + "_amd64.deb",
                                                "varneth-summarizer_" + VERSION + "_amd64.deb"}));

  const std::string prefix = std::string(VARNETH_CONFIGURED_PREFIX).substr(1);
  const std::string lib = prefix + "/" + VARNETH_TEST_LIBDIR;
  struct Package {
    std::string name;
    std::vector<std::string> files;
    std::string depends;  // a part of the field
  };
  const Package expected[] = {
      {"libvarneth1",
       {lib + "/libvarneth.so.1.0.0", lib + "/libvarneth.so.1 -> libvarneth.so.1.0.0",
        prefix + "/share/lintian/overrides/libvarneth1"},
       "libstdc++6"},
      {"libvarneth-dev",
       {prefix + "/include/varneth/varneth.h", prefix + "/include/varneth/varneth_version.h",
        lib + "/libvarneth.so -> libvarneth.so.1", lib + "/pkgconfig/varneth.pc",
        lib + "/cmake/varneth/varnethConfig.cmake"},
       "libvarneth1 (= " + VERSION + ")"},
      {"python3-varneth",
       {prefix + "/lib/python3/dist-packages/varneth/__init__.py",
        prefix + "/lib/python3/dist-packages/varneth/_location.py"},
       "python3, libvarneth1 (= " + VERSION + ")"},
  };
  for (const Package& package : expected) {
    SCOPED_TRACE(package.name);
    const std::string path = dir.path() + "/" + package.name + "_" + VERSION + "_amd64.deb";
    const std::string contents = run_program("/usr/bin/dpkg-deb", {"dpkg-deb", "-c", path}).out;
    std::vector<std::string> files = package.files;
    files.push_back(prefix + "/share/doc/" + package.name + "/copyright");
    files.push_back(prefix + "/share/doc/" + package.name + "/changelog.gz");
    for (const std::string& file : files) {
      EXPECT_NE(contents.find(" ./" + file + "\n"), std::string::npos) << file << "\n" << contents;
    }
    EXPECT_NE(deb_field(path, "Depends").find(package.depends), std::string::npos);
  }
  const std::string library = dir.path() + "/libvarneth1_" + VERSION + "_amd64.deb";
  EXPECT_EQ(deb_field(library, "Recommends"), "varneth-summarizer (= " + VERSION + ")\n");
  const RunResult control = run_program(
      "/bin/sh", {"sh", "-c", "dpkg-deb --ctrl-tarfile \"$1\" | tar -xOf - ./shlibs ./triggers",
                  "sh", library});
  EXPECT_EQ(control.out,
            "libvarneth 1 libvarneth1 (= " + VERSION + ")\nactivate-noawait ldconfig\n");
}

}  // namespace
}  // namespace varneth
