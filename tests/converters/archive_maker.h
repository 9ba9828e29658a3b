// SPDX-License-Identifier: MIT
// Archives and compressed files made in the tests, large ones included: ZIP archives
// whose entries are stored or deflated, an entry of gigabytes from a few megabytes of
// deflated blocks, and gzip, bzip2, xz and zstd files of concatenated streams.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace varneth::test {

struct ZipEntry {
  std::string name;
  std::string data;
  bool deflated = true;
};

// A ZIP archive of the entries (with the ZIP64 end records beyond 65535 entries).
std::string make_zip(const std::vector<ZipEntry>& entries);

// One deflated entry `name` that inflates to `head`, then `part` repeated `count` times,
// then `tail`; `part` should be a block of about a MiB. Costs about a thousandth of its
// inflated size. Added to the archive after `others`.
std::string make_zip_bomb(const std::vector<ZipEntry>& others, const std::string& name,
                          const std::string& head, const std::string& part, std::size_t count,
                          const std::string& tail);

enum class Packer { gzip, bzip2, xz, zstd };

// `data` compressed whole as one stream of the packer, repeated `copies` times.
std::string compress(Packer packer, const std::string& data, std::size_t copies = 1);

}  // namespace varneth::test
