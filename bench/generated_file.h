// SPDX-License-Identifier: MIT
// A generated document file for a benchmark, removed when the benchmark is done.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

class GeneratedFile {
 public:
  GeneratedFile(const char* suffix, const std::string& bytes) {
    path_ = "/tmp/varneth-bench.XXXXXX";
    path_ += suffix;
    // mkstemps replaces the X characters inside path_ itself and needs the suffix length to find
    // them: 4 for ".htm".
    const int fd = mkstemps(path_.data(), static_cast<int>(std::string(suffix).size()));
    if (fd >= 0) close(fd);
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~GeneratedFile() { unlink(path_.c_str()); }
  // Each object owns its file; a copy's destructor would remove it while the other still uses it.
  GeneratedFile(const GeneratedFile&) = delete;
  GeneratedFile& operator=(const GeneratedFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
