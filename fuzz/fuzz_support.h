// SPDX-License-Identifier: MIT
// What the fuzz targets share: files on a RAM disk through which they hand their input
// to the readers, which read documents by path, and the checks that end a run on a
// wrong result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "common/records.h"

namespace varneth::fuzz {

// The process's private folder on the RAM disk, made once (mode 0700) below
// $VARNETH_FUZZ_DIR, or /dev/shm when that is unset, and removed at exit.
const std::string& private_dir();

// One file of the private folder, created once and rewritten with every input.
class RamFile {
 public:
  explicit RamFile(const std::string& name);
  ~RamFile();
  RamFile(const RamFile&) = delete;
  RamFile& operator=(const RamFile&) = delete;

  // Replaces the file's content by the `size` bytes at `data`.
  void write(const uint8_t* data, std::size_t size);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_;
};

// Ends the process with `what` on standard error unless `ok`; libFuzzer keeps the input.
void check(bool ok, const char* what);

// The number of characters in `text` when it is well-formed UTF-8, else none.
std::optional<std::size_t> utf8_characters(const std::string& text);

// Checks what a reader left in `document`: the Sentence count agrees with the list,
// at most `max_sentences` of them, each without leading spaces, with at least two ASCII
// letters and shorter than the reader's text buffer.
void check_sentences(const Document& document, int32_t max_sentences);

}  // namespace varneth::fuzz
