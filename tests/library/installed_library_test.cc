// SPDX-License-Identifier: MIT
// The library as an installation gives it to its users: its files, programs of C and
// C++ built against it with pkg-config and with its CMake package, and the Python
// module, each giving for real documents exactly what the program prints. The
// installation is made with `cmake --install --prefix`, below another prefix than the
// configured one, and used without VARNETH_REGISTRY: the library finds its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "converters/installation.h"
#include "library/library_support.h"

namespace varneth {
namespace {

using test::RunResult;

const std::string SOURCE = VARNETH_SOURCE_DIR;

// The documents and option sets of these runs: every kind, in Windows-1252, UTF-8 and
// UTF-16, failures among them.
const std::vector<std::string> DOCUMENTS = {
    "examples/kaffee.txt",
    "examples/honeybees.html",
    "tests/golden/staedte.html",
    "tests/golden/honeybees_utf16.html",
    "tests/library/fixtures/breslau.txt",
    "examples/wetterbericht.xml",
    "tests/golden/fill.txt",
    "tests/reader/fixtures/stadtwerke.htm",
    "tests/converters/fixtures/english.pdf",
    "tests/converters/fixtures/german.doc",
    "tests/converters/fixtures/corrupt.pdf",
    "tests/converters/fixtures/README.md",
};

class InstalledLibrary : public testing::Test {
 protected:
  void SetUp() override {
    installation_ = test::install_build();
    ASSERT_EQ(installation_->install.status, 0) << installation_->install.err;
    prefix_ = installation_->prefix;
  }

  // How the installation's user runs a program: without VARNETH_REGISTRY, the
  // installation's library and Python module found through the usual variables.
  test::RunOptions user_environment() const {
    test::RunOptions options;
    options.env = {{"VARNETH_REGISTRY", ""},
                   {"TMPDIR", installation_->tmp},
                   {"LD_LIBRARY_PATH", prefix_ + "/lib"},
                   {"PKG_CONFIG_PATH", prefix_ + "/lib/pkgconfig"},
                   {"PYTHONPATH", prefix_ + "/lib/python3/dist-packages"},
                   {"LC_ALL", "C.UTF-8"}};
    // A sanitizer build's library needs the sanitizers' runtimes loaded first, also in
    // the interpreter, whose own memory is none of the leak checker's business.
    if (std::string(VARNETH_TEST_PRELOAD) != "") {
      options.env.emplace_back("LD_PRELOAD", VARNETH_TEST_PRELOAD);
      options.env.emplace_back("ASAN_OPTIONS", "detect_leaks=0");
    }
    options.timeout_seconds = 300;
    return options;
  }

  RunResult run(const std::string& program, const std::vector<std::string>& args) const {
    std::vector<std::string> full = {program};
    full.insert(full.end(), args.begin(), args.end());
    return test::run_program(program, full, user_environment());
  }

  // What the installed program prints, run as its user runs it.
  test::SummaryView installed_program(const std::string& document,
                                      const std::vector<std::string>& options) const {
    return test::program_summary(document, options, installation_->program, user_environment());
  }

  // Builds `source` with `compiler` and the flags of pkg-config.
  std::string build(const std::string& compiler, const std::string& source,
                    const std::string& flags) const {
    const std::string program = installation_->dir.path() + "/" +
                                std::filesystem::path(source).stem().string() + "-" + compiler;
    const std::string all_flags = flags + " " + VARNETH_TEST_EXAMPLE_FLAGS;
    const RunResult built =
        run("/bin/sh",
            {"-c",
             compiler + " " + all_flags + " \"$1\" $(pkg-config --cflags --libs varneth) -o \"$2\"",
             "sh", SOURCE + "/" + source, program});
    EXPECT_EQ(built.status, 0) << built.out << built.err;
    // The sanitizers' runtime draws warnings of its own from the linker.
    if (std::string(VARNETH_TEST_EXAMPLE_FLAGS).empty()) {
      EXPECT_EQ(built.err, "");
    }
    return program;
  }

  // Runs an example on every document and option set that `usable` accepts, with the
  // arguments that `arguments` makes of them, and compares its sentences, its status
  // and its reason of a failure, which its standard error gives after `prefix`, with
  // those of the installed program, for the document's bytes when `in_memory`.
  template <typename Usable, typename Arguments>
  void expect_program_output(const std::string& program, const std::string& prefix, Usable usable,
                             Arguments arguments, bool in_memory = false) {
    for (const std::string& name : DOCUMENTS) {
      const std::string document = SOURCE + "/" + name;
      for (const std::vector<std::string>& options : test::agreement_option_sets()) {
        if (!usable(document, options)) continue;
        SCOPED_TRACE(test::case_name(document, options));
        const RunResult result = run(program, arguments(document, options));
        ASSERT_TRUE(result.status == 0 || result.status == 1) << result.err;
        const test::SummaryView expected = installed_program(document, options);
        test::expect_agreement(
            test::example_view(result, prefix),
            in_memory ? test::renamed(expected, document, test::buffer_name(document)) : expected,
            false);
      }
    }
  }

  std::unique_ptr<test::Installation> installation_;
  std::string prefix_;
};

bool every(const std::string&, const std::vector<std::string>&) { return true; }

// The document and the options as the program takes them.
std::vector<std::string> as_given(const std::string& document,
                                  const std::vector<std::string>& options) {
  std::vector<std::string> args = {document};
  args.insert(args.end(), options.begin(), options.end());
  return args;
}

bool is_link_to(const std::string& path, const std::string& target) {
  std::error_code error;
  return std::filesystem::is_symlink(path) &&
         std::filesystem::read_symlink(path, error).string() == target;
}

TEST_F(InstalledLibrary, LaysOutHeadersLibraryPackageFilesAndModule) {
  for (const std::string file :
       {"include/varneth/varneth.h", "include/varneth/varneth_version.h", "lib/libvarneth.so.1.0.0",
        "lib/pkgconfig/varneth.pc", "lib/cmake/varneth/varnethConfig.cmake",
        "lib/cmake/varneth/varnethConfigVersion.cmake", "lib/cmake/varneth/varnethTargets.cmake",
        "lib/python3/dist-packages/varneth/__init__.py",
        "lib/python3/dist-packages/varneth/_location.py"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix_ + "/" + file)) << file;
  }
  EXPECT_TRUE(is_link_to(prefix_ + "/lib/libvarneth.so.1", "libvarneth.so.1.0.0"));
  EXPECT_TRUE(is_link_to(prefix_ + "/lib/libvarneth.so", "libvarneth.so.1"));
  const std::string pc = test::read_file(prefix_ + "/lib/pkgconfig/varneth.pc");
  EXPECT_NE(pc.find("\nprefix=${pcfiledir}/../..\n"), std::string::npos) << pc;
  EXPECT_NE(pc.find("\nVersion: " VARNETH_TEST_VERSION "\n"), std::string::npos) << pc;
  const RunResult flags = run("/usr/bin/pkg-config", {"--cflags", "--libs", "varneth"});
  EXPECT_EQ(flags.out, "-I" + prefix_ + "/lib/pkgconfig/../../include -L" + prefix_ +
                           "/lib/pkgconfig/../../lib -lvarneth \n");
}

TEST_F(InstalledLibrary, AProgramOfCGivesWhatTheProgramPrints) {
  const std::string program = build("cc", "examples/c/summarize.c", "-Wall -Wextra -std=c99");
  auto count_only = [](const std::string&, const std::vector<std::string>& options) {
    return options.size() == 1 && options[0].rfind("-n", 0) == 0;
  };
  expect_program_output(program, program + ": ", count_only,
                        [](const std::string& document, const std::vector<std::string>& options) {
                          return std::vector<std::string>{document, options[0].substr(2)};
                        });
}

TEST_F(InstalledLibrary, AProgramOfCppGivesWhatTheProgramPrints) {
  const std::string program = build("c++", "examples/cpp/summarize.cc", "-Wall -Wextra -std=c++17");
  expect_program_output(program, program + ": ", every, as_given);
  // The same from the bytes of every document that exists, in memory.
  auto existing = [](const std::string& document, const std::vector<std::string>&) {
    return std::filesystem::exists(document);
  };
  expect_program_output(
      program, program + ": ", existing,
      [](const std::string& document, const std::vector<std::string>& options) {
        std::vector<std::string> args = as_given(document, options);
        args.push_back("-b" + std::filesystem::path(document).extension().string());
        return args;
      },
      true);
}

TEST_F(InstalledLibrary, ItsCMakePackageBuildsTheCppExample) {
  const std::string build = installation_->dir.path() + "/example-build";
  const RunResult configured =
      run(VARNETH_CMAKE,
          {"-S", SOURCE + "/examples/cpp", "-B", build, "-DCMAKE_PREFIX_PATH=" + prefix_,
           "-DCMAKE_BUILD_TYPE=Release", "-DCMAKE_CXX_FLAGS=" VARNETH_TEST_EXAMPLE_FLAGS});
  ASSERT_EQ(configured.status, 0) << configured.out << configured.err;
  const RunResult built = run(VARNETH_CMAKE, {"--build", build});
  ASSERT_EQ(built.status, 0) << built.out << built.err;
  const std::string document = SOURCE + "/tests/converters/fixtures/german.pdf";
  const RunResult result = run(build + "/summarize", {document, "-n4"});
  EXPECT_EQ(result.status, 0) << result.err;
  test::expect_agreement(test::example_view(result, ""), installed_program(document, {"-n4"}),
                         false);
}

TEST_F(InstalledLibrary, ThePythonModuleGivesWhatTheProgramPrints) {
  if (!std::filesystem::exists(VARNETH_PYTHON)) GTEST_SKIP() << "no " << VARNETH_PYTHON;
  const std::string script = SOURCE + "/tests/library/summarize.py";
  expect_program_output(VARNETH_PYTHON, "", every,
                        [&](const std::string& document, const std::vector<std::string>& options) {
                          std::vector<std::string> args = as_given(document, options);
                          args.insert(args.begin(), script);
                          return args;
                        });
  const RunResult checked = run(
      VARNETH_PYTHON, {SOURCE + "/tests/library/module_check.py", SOURCE, VARNETH_TEST_VERSION});
  EXPECT_EQ(checked.status, 0) << checked.err;
  EXPECT_EQ(checked.out, "ok\n");
}

}  // namespace
}  // namespace varneth
