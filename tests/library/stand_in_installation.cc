// SPDX-License-Identifier: MIT
#include "library/stand_in_installation.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace varneth::test {

namespace fs = std::filesystem;

// Lays out a temporary installation with a shell script as its PDF converter and a registry file
// naming its folder, then points TMPDIR at a folder inside it until destruction. The environment
// belongs to the whole process, so overlapping instances must be destroyed in reverse order.
StandInInstallation::StandInInstallation(const std::string& converter) {
  const std::string installed = dir_.path() + "/varneth";
  fs::create_directories(installed + "/Deskmind");
  tmp_ = dir_.path() + "/tmp";
  fs::create_directory(tmp_);
  const std::string program =
      dir_.write("varneth/Deskmind/vrncvpdf.exe", "#!/bin/sh\n" + converter);
  EXPECT_EQ(chmod(program.c_str(), 0755), 0);
  registry_ = dir_.write("registry.reg",
                         "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Hoverly]\n\"Path\"=\"" +
                             installed + "\"\n");
  // The engine takes the temporary folder when it is opened.
  const char* saved = std::getenv("TMPDIR");
  // Keeps an unset TMPDIR distinct from an empty one, so the destructor can restore either.
  had_tmpdir_ = saved != nullptr;
  // Copied before setenv, which may invalidate the pointer from getenv.
  if (had_tmpdir_) saved_tmpdir_ = saved;
  setenv("TMPDIR", tmp_.c_str(), 1);
}

StandInInstallation::~StandInInstallation() {
  if (had_tmpdir_) {
    setenv("TMPDIR", saved_tmpdir_.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

std::vector<std::string> StandInInstallation::conversion_folders() const {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(tmp_)) {
    const std::string name = entry.path().filename().string();
    // Bare names, in the directory iterator's unspecified order.
    if (name.starts_with("vrncv.")) found.push_back(name);
  }
  return found;
}

}  // namespace varneth::test
