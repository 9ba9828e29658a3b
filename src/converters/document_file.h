// SPDX-License-Identifier: MIT
// Reading a document file that a converter takes as it is (Markdown, a compressed file).
#pragma once

#include <cstddef>
#include <string>

namespace varneth::convert {

// An open document file, closed with the object.
class DocumentFile {
 public:
  DocumentFile() = default;
  ~DocumentFile();
  DocumentFile(const DocumentFile&) = delete;
  DocumentFile& operator=(const DocumentFile&) = delete;

  // Opens the file at `path`; false with a one-line `error` ("PATH cannot be read: ...").
  bool open(const char* path, std::string& error);
  // Reads up to `size` bytes; 0 at the end, -1 on an error.
  long read(char* buffer, std::size_t size);
  // Reads the file's first `max_bytes` (all of it when shorter) into `out`.
  bool read_start(std::size_t max_bytes, std::string& out, std::string& error);

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace varneth::convert
