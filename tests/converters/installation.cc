// SPDX-License-Identifier: MIT
#include "converters/installation.h"

#include <algorithm>
#include <filesystem>

namespace varneth::test {

std::string converter_fixture(const std::string& name) {
  return std::string(VARNETH_SOURCE_DIR) + "/tests/converters/fixtures/" + name;
}

std::vector<std::string> folder_entries(const std::string& path) {
  std::vector<std::string> names;
  std::error_code error;
  // With an error_code the iterator does not throw when the folder cannot be opened: it starts out
  // at the end and the list stays empty. A missing folder therefore looks the same as an empty one
  // to a test that expects no leftovers.
  for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no specified order; sorting lets tests compare the list with a fixed
  // one.
  std::sort(names.begin(), names.end());
  return names;
}

std::unique_ptr<Installation> install_build(const std::string& prefix_name) {
  auto installation = std::make_unique<Installation>();
  installation->prefix = installation->dir.path() + "/" + prefix_name;
  installation->path = installation->prefix + "/" + VARNETH_INSTALL_DIR;
  installation->program = installation->prefix + "/bin/Varneth-Summarizer";
  installation->registry = installation->prefix + "/etc/varneth/registry.reg";
  installation->tmp = installation->dir.path() + "/tmp";
  // The runs get this folder as $TMPDIR, so it has to exist before run_installed is called.
  std::filesystem::create_directory(installation->tmp);
  // The outcome is only stored here, so a caller has to check `install.status` before it relies on
  // the other paths.
  installation->install = run_program(VARNETH_CMAKE, {VARNETH_CMAKE, "--install", VARNETH_BUILD_DIR,
                                                      "--prefix", installation->prefix});
  return installation;
}

RunResult make_packages(const std::string& folder) {
  return run_program(VARNETH_CPACK,
                     {VARNETH_CPACK, "-G", "DEB", "--config",
                      std::string(VARNETH_BUILD_DIR) + "/CPackConfig.cmake", "-B", folder},
                     {{}, VARNETH_BUILD_DIR, 300});
}

RunResult render_manual_page(const std::string& page) {
  return run_program("/usr/bin/man", {"man", "-l", page},
                     {{{"MANWIDTH", "80"}, {"LC_ALL", "C.UTF-8"}, {"MANPAGER", "cat"}}, "", 60});
}

RunResult run_installed(const Installation& installation, const std::vector<std::string>& args,
                        RunOptions options) {
  // `options` is a copy, so these entries do not reach the caller's own options.
  options.env.emplace_back("VARNETH_REGISTRY", "");  // unset
  options.env.emplace_back("TMPDIR", installation.tmp);
  // The program's path goes first as its argv[0], ahead of the caller's arguments.
  std::vector<std::string> full = {installation.program};
  full.insert(full.end(), args.begin(), args.end());
  return run_program(installation.program, full, options);
}

}  // namespace varneth::test
