// SPDX-License-Identifier: MIT
// An installation for the library's tests whose PDF converter is a stand-in shell
// script, found through a registry file of its own, with a temporary folder of its
// own in which the conversions' private folders can be counted.
#pragma once

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace varneth::test {

class StandInInstallation {
 public:
  // `converter` is the body of the PDF converter's script: $1 is the document, $2 the
  // HTML it writes.
  explicit StandInInstallation(const std::string& converter);
  ~StandInInstallation();

  const std::string& registry() const { return registry_; }
  const std::string& tmp() const { return tmp_; }
  const std::string& root() const { return dir_.path(); }
  // The vrncv.* folders in the temporary folder.
  std::vector<std::string> conversion_folders() const;
  // Writes a file below the root and returns its path.
  std::string write(const std::string& name, const std::string& bytes) const {
    return dir_.write(name, bytes);
  }

 private:
  TempDir dir_;
  std::string registry_;
  std::string tmp_;
  std::string saved_tmpdir_;
  bool had_tmpdir_ = false;
};

}  // namespace varneth::test
