// SPDX-License-Identifier: MIT
#include "installation/platform_paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace varneth {
namespace {

namespace fs = std::filesystem;

// The registry file that an owner finds, $VARNETH_REGISTRY unset; the installation
// below `prefix` has its registry file in prefix/etc.
TEST(RegistryFilePath, LiesBelowThePrefixAboveTheOwnersFolder) {
  test::TempDir dir;
  const std::string prefix = dir.path() + "/prefix";
  fs::create_directories(prefix + "/etc/varneth");
  const std::string installed = prefix + "/etc/varneth/registry.reg";
  dir.write("prefix/etc/varneth/registry.reg", "REGEDIT4\n");
  const std::string system_file = std::string(VARNETH_TEST_SYSCONFDIR) + "/varneth/registry.reg";
  struct Case {
    std::string path;
    int prefix_levels;
    std::string file;
  };
  const Case cases[] = {
      {prefix + "/bin/Varneth-Summarizer", 1, installed},
      {prefix + "/lib/libvarneth.so.1", 1, installed},
      {prefix + "/lib/x86_64-linux-gnu/libvarneth.so.1", 2, installed},
      // One folder too deep or too shallow: no installation there.
      {prefix + "/lib/x86_64-linux-gnu/libvarneth.so.1", 1, system_file},
      {prefix + "/bin/Varneth-Summarizer", 0, system_file},
      // An owner whose path is not known, or not absolute, has no prefix.
      {"NULL", 1, system_file},
      {"bin/Varneth-Summarizer", 1, system_file},
  };
  unsetenv("VARNETH_REGISTRY");
  for (const Case& c : cases) {
    EXPECT_EQ(registry_file_path({c.path, c.prefix_levels}), c.file) << c.path;
  }

  // The environment variable names the file, whatever lies beside the owner.
  const InstallationOwner program{prefix + "/bin/Varneth-Summarizer", 1};
  setenv("VARNETH_REGISTRY", "/elsewhere/my.reg", 1);
  EXPECT_EQ(registry_file_path(program), "/elsewhere/my.reg");
  setenv("VARNETH_REGISTRY", "", 1);
  EXPECT_EQ(registry_file_path(program), installed);
}

}  // namespace
}  // namespace varneth
