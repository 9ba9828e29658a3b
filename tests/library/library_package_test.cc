// SPDX-License-Identifier: MIT
// The library's Debian packages, made by `cpack -G DEB` beside the program's: the
// shared library in the package named after its SONAME, the files to build with in
// the -dev package, the Python module in its own, each with its copyright file and
// changelog and the dependencies that tie them together; and the shared library with
// the converters' package alone, installed by dpkg into a private root, summarising
// PDF and Word documents and the library's other kinds, and purged without a trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "converters/installation.h"
#include "library/library_support.h"

namespace varneth {
namespace {

using test::run_program;
using test::RunResult;

const std::string VERSION = VARNETH_TEST_VERSION;

// Asked for a single field, dpkg-deb prints its value alone, without the field's name but with a
// line feed, so an exact comparison has to end in "\n". The exit status is dropped here: a failed
// call shows only through its output.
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
                                                "varneth-converters_" + VERSION + "_amd64.deb",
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
       "varneth-converters (= " + VERSION + "), "},
      {"libvarneth-dev",
       {prefix + "/include/varneth/varneth.h", prefix + "/include/varneth/varneth_version.h",
        lib + "/libvarneth.so -> libvarneth.so.1", lib + "/pkgconfig/varneth.pc",
        lib + "/cmake/varneth/varnethConfig.cmake"},
       "libvarneth1 (= " + VERSION + ")"},
      {"python3-varneth",
       {prefix + "/lib/python3/dist-packages/varneth/__init__.py",
        prefix + "/lib/python3/dist-packages/varneth/_location.py"},
       "python3, libvarneth1 (= " + VERSION + ")"},
      {"varneth-converters", {}, "antiword, unrtf"},
  };
  for (const Package& package : expected) {
    SCOPED_TRACE(package.name);
    const std::string path = dir.path() + "/" + package.name + "_" + VERSION + "_amd64.deb";
    const std::string contents = run_program("/usr/bin/dpkg-deb", {"dpkg-deb", "-c", path}).out;
    std::vector<std::string> files = package.files;
    if (package.name == "varneth-converters") {
      for (const char* converter :
           {"vrncvpdf.exe", "vrncvwrd.exe", "vrncvdocx.exe", "vrncvodt.exe", "vrncvepub.exe",
            "vrncvmd.exe", "vrncvrtf.exe", "vrncvunz.exe"}) {
        files.push_back(prefix + "/" VARNETH_INSTALL_DIR "/Deskmind/" + converter);
      }
    }
    files.push_back(prefix + "/share/doc/" + package.name + "/copyright");
    files.push_back(prefix + "/share/doc/" + package.name + "/changelog.gz");
    for (const std::string& file : files) {
      EXPECT_NE(contents.find(" ./" + file + "\n"), std::string::npos) << file << "\n" << contents;
    }
    EXPECT_NE(deb_field(path, "Depends").find(package.depends), std::string::npos);
  }
  const std::string library = dir.path() + "/libvarneth1_" + VERSION + "_amd64.deb";
  EXPECT_NE(deb_field(library, "Depends").find("libstdc++6"), std::string::npos);
  EXPECT_EQ(deb_field(library, "Recommends"), "\n");
  const RunResult control = run_program(
      "/bin/sh", {"sh", "-c", "dpkg-deb --ctrl-tarfile \"$1\" | tar -xOf - ./shlibs ./triggers",
                  "sh", library});
  EXPECT_EQ(control.out,
            "libvarneth 1 libvarneth1 (= " + VERSION + ")\nactivate-noawait ldconfig\n");
}

// A private root and package database for dpkg. The database knows, as installed,
// the host's packages that the packages under test depend on, so that dpkg checks
// those dependencies against the host and the packages' own against each other. The
// maintainer scripts run outside a chroot (the root has no shell), with a stand-in
// ldconfig first in PATH, so that nothing on the host changes.
class ScratchRoot {
 public:
  ScratchRoot() {
    for (const char* folder :
         {"/root", "/admin/info", "/admin/updates", "/admin/triggers", "/bin"}) {
      std::filesystem::create_directories(dir_.path() + folder);
    }
    dir_.write("admin/status", "");
    dir_.write("bin/ldconfig", "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(dir_.path() + "/bin/ldconfig", std::filesystem::perms::owner_all);
  }

  std::string root() const { return dir_.path() + "/root"; }

  // Records the host's packages that `package` depends on, other than this project's.
  void know_host_dependencies(const std::string& package) const {
    std::istringstream names(deb_field(package, "Depends"));
    std::string status = test::read_file(dir_.path() + "/admin/status");
    for (std::string name; std::getline(names, name, ',');) {
      name = name.substr(name.find_first_not_of(' '));
      name = name.substr(0, name.find_first_of(" (|\n"));
      if (name.starts_with("varneth-") || name.starts_with("libvarneth")) continue;
      const RunResult known = run_program("/usr/bin/dpkg-query", {"dpkg-query", "-s", name});
      ASSERT_EQ(known.status, 0) << name << ": " << known.err;
      if (status.find("Package: " + name + "\n") != std::string::npos) continue;
      status += known.out + "\n";
      // An empty list of its files, so that dpkg takes it to have none here.
      const std::string listed =
          run_program("/usr/bin/dpkg-query", {"dpkg-query", "-W", "-f=${binary:Package}", name})
              .out;
      dir_.write("admin/info/" + listed + ".list", "");
    }
    dir_.write("admin/status", status);
  }

  RunResult dpkg(const std::vector<std::string>& args) const {
    std::vector<std::string> full = {"dpkg", "--instdir=" + root(),
                                     "--admindir=" + dir_.path() + "/admin",
                                     "--force-script-chrootless", "--log=/dev/null"};
    full.insert(full.end(), args.begin(), args.end());
    const std::string path = dir_.path() + "/bin:" + std::string(std::getenv("PATH"));
    return run_program("/usr/bin/dpkg", full, {{{"PATH", path}}, "", 120});
  }

  // The status of `package` in the private database, as `dpkg -l` gives it ("ii").
  std::string status_of(const std::string& package) const {
    const RunResult listed = dpkg({"-l", package});
    const std::size_t line = listed.out.rfind("\n", listed.out.size() - 2);
    return listed.out.substr(line + 1, 2);
  }

  // Every path below the root, relative to it.
  std::vector<std::string> contents() const {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root())) {
      paths.push_back(entry.path().string().substr(root().size()));
    }
    return paths;
  }

 private:
  test::TempDir dir_;
};

// A registry file that names the installation folder below the private root, as the
// installed one names it below /.
std::string registry_below(const test::TempDir& dir, const std::string& root) {
  const std::string path = root + VARNETH_CONFIGURED_PREFIX "/" VARNETH_INSTALL_DIR;
  return dir.write("registry.reg",
                   "Windows Registry Editor Version 5.00\n\n"
                   "[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Hoverly]\n\"Path\"=\"" +
                       path + "\"\n");
}

TEST(LibraryPackages, TheLibraryWithTheConvertersAloneSummarisesPdfAndWordAndPurgesCleanly) {
  test::TempDir dir;
  const RunResult packed = test::make_packages(dir.path());
  ASSERT_EQ(packed.status, 0) << packed.out << packed.err;
  const std::string library = dir.path() + "/libvarneth1_" + VERSION + "_amd64.deb";
  const std::string converters = dir.path() + "/varneth-converters_" + VERSION + "_amd64.deb";
  ScratchRoot scratch;
  scratch.know_host_dependencies(library);
  scratch.know_host_dependencies(converters);

  // The library's smallest program of C, built against the source's headers and run
  // on the library in the private root.
  const std::string program = dir.path() + "/summarize";
  const std::string lib = scratch.root() + VARNETH_CONFIGURED_PREFIX "/" VARNETH_TEST_LIBDIR;
  test::RunOptions options{{{"LD_LIBRARY_PATH", lib},
                            {"VARNETH_REGISTRY", registry_below(dir, scratch.root())},
                            {"LD_PRELOAD", VARNETH_TEST_PRELOAD}},
                           "",
                           120};
  auto summarize = [&](const std::string& document) {
    return run_program(program, {program, test::converter_fixture(document), "5"}, options);
  };

  // The library alone is unpacked but left unconfigured; without the converters a PDF
  // fails with a message that names their package where the build names one.
  RunResult installed = scratch.dpkg({"-i", library});
  EXPECT_NE(installed.status, 0);
  EXPECT_NE(installed.err.find("libvarneth1 depends on varneth-converters"), std::string::npos)
      << installed.err;
  const RunResult built = run_program(
      "/bin/sh", {"sh", "-c",
                  "cc " VARNETH_TEST_EXAMPLE_FLAGS " -std=c99 -I\"$1\"/src/library/include "
                  "-I\"$2\"/include \"$1\"/examples/c/summarize.c \"$3\" -o \"$4\"",
                  "sh", VARNETH_SOURCE_DIR, VARNETH_BUILD_DIR, lib + "/libvarneth.so.1", program});
  ASSERT_EQ(built.status, 0) << built.err;
  const RunResult missing = summarize("english.pdf");
  EXPECT_EQ(missing.status, 1);
  const std::string advice = std::string(VARNETH_TEST_CONVERTER_PACKAGE).empty()
                                 ? ""
                                 : " (install the package " VARNETH_TEST_CONVERTER_PACKAGE ")";
  EXPECT_TRUE(missing.err.ends_with("vrncvpdf.exe cannot be started: No such file or directory" +
                                    advice + "\n"))
      << missing.err;

  installed = scratch.dpkg({"-i", converters});
  EXPECT_EQ(installed.status, 0) << installed.err;
  installed = scratch.dpkg({"--configure", "-a"});
  EXPECT_EQ(installed.status, 0) << installed.err;
  EXPECT_EQ(scratch.status_of("libvarneth1"), "ii");
  EXPECT_EQ(scratch.status_of("varneth-converters"), "ii");
  const std::string registry =
      test::read_file(scratch.root() + VARNETH_TEST_SYSCONFDIR "/varneth/registry.reg");
  EXPECT_NE(registry.find("\"Path\"=\"" VARNETH_CONFIGURED_PREFIX "/" VARNETH_INSTALL_DIR "\"\n"),
            std::string::npos)
      << registry;
  // The library's other kinds, each summarised as the twin that the program reads. RTF
  // only without the sanitizers: their runtime, preloaded for the example, reaches
  // unrtf too, whose leaks it reports.
  std::vector<std::pair<std::string, std::string>> documents = {
      {"english.pdf", "english.pdf"},     {"english.doc", "english.doc"},
      {"office.docx", "office.html"},     {"english.pdf.gz", "english.pdf"},
      {"office.html.zst", "office.html"},
  };
  if (std::string(VARNETH_TEST_PRELOAD).empty())
    documents.emplace_back("letter.rtf", "letter.html");
  for (const auto& [document, twin] : documents) {
    SCOPED_TRACE(document);
    const RunResult result = summarize(document);
    EXPECT_EQ(result.status, 0) << result.err;
    test::expect_agreement(test::example_view(result, program + ": "),
                           test::program_summary(test::converter_fixture(twin), {"-n5"}), false);
  }

  const RunResult purged = scratch.dpkg({"-P", "libvarneth1", "varneth-converters"});
  EXPECT_EQ(purged.status, 0) << purged.err;
  EXPECT_EQ(scratch.contents(), std::vector<std::string>{});
}

}  // namespace
}  // namespace varneth
