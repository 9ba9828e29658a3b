// SPDX-License-Identifier: MIT
// Shared by the converter and installation tests: the fixtures, and an installation
// of this build made by `cmake --install` into a private prefix.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace varneth::test {

// The path of a file in tests/converters/fixtures.
std::string converter_fixture(const std::string& name);

// The names in a folder, sorted; empty when it cannot be read.
std::vector<std::string> folder_entries(const std::string& path);

struct Installation {
  TempDir dir;
  std::string prefix;    // the install prefix, inside `dir`
  std::string path;      // the installation folder, prefix/lib/varneth
  std::string program;   // prefix/bin/Varneth-Summarizer
  std::string registry;  // the registry file the installation wrote
  std::string tmp;       // the $TMPDIR of its runs, inside `dir`
  RunResult install;     // what `cmake --install` printed
};

// Installs this build, configured for another prefix, into `prefix_name` inside a new
// private folder with `cmake --install --prefix`.
std::unique_ptr<Installation> install_build(const std::string& prefix_name = "prefix");

// Makes the Debian packages of this build with `cpack -G DEB` into `folder`.
RunResult make_packages(const std::string& folder);

// What `man` shows of the manual page file `page`, 80 columns wide.
RunResult render_manual_page(const std::string& page);

// Runs the installed program as its user would: without VARNETH_REGISTRY, so that it
// finds the registry file itself, and with $TMPDIR the installation's `tmp`.
RunResult run_installed(const Installation& installation, const std::vector<std::string>& args,
                        RunOptions options = {});

}  // namespace varneth::test
