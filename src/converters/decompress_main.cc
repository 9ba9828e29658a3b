// SPDX-License-Identifier: MIT
// vrncvunz.exe DOCUMENT OUTPUT: writes the decompressed bytes of a gzip, bzip2, xz or
// zstd file (known by its first bytes, whatever its name) for the summariser, which
// reads them as the kind that the name without its compression suffix says. One
// program for the four: they differ only in the library that does the work.
//
// The output stops at 64 MiB, and a note says so: far beyond what the summariser reads
// of a text or HTML document (it stops after a few thousand sentences, within the first
// megabytes), and room for a whole PDF of ordinary size, which is no use cut short (its
// cross-reference table is at its end). So a decompression bomb costs at most 64 MiB
// of output and well under a second.
#include <algorithm>
#include <string>

#include "converters/converter_process.h"
#include "converters/decompression.h"
#include "converters/document_file.h"

namespace varneth::convert {
namespace {

constexpr const char* PROGRAM = "vrncvunz.exe";
constexpr std::size_t ADDRESS_SPACE = std::size_t{1} << 30;
constexpr std::size_t MAX_OUTPUT_BYTES = std::size_t{64} << 20;
constexpr unsigned CPU_SECONDS = 8;

bool convert_compressed(const char* path, std::string& output, std::string& error) {
  limit_step(CPU_SECONDS, "takes more than " + std::to_string(CPU_SECONDS) +
                              " s of CPU time to decompress, document not converted");
  DocumentFile file;
  if (!file.open(path, error)) return false;
  char first[6] = {};
  const long n = file.read(first, sizeof first);
  const Compression compression =
      compression_of(std::string_view(first, n > 0 ? static_cast<std::size_t>(n) : 0));
  if (compression == Compression::none) {
    error = std::string(path) + " is not a gzip, bzip2, xz or zstd file";
    return false;
  }
  std::size_t given = 0;  // of the bytes read already
  const ByteSource source = [&](char* buffer, std::size_t size) -> long {
    if (given < static_cast<std::size_t>(n)) {
      const std::size_t count = std::min(size, static_cast<std::size_t>(n) - given);
      std::copy(first + given, first + given + count, buffer);
      given += count;
      return static_cast<long>(count);
    }
    return file.read(buffer, size);
  };
  Decompressed decompressed;
  if (!decompress(compression, source, MAX_OUTPUT_BYTES, decompressed, error)) {
    error = std::string(path) + " " + error;
    return false;
  }
  if (decompressed.bytes.empty()) {
    error = std::string(path) + " decompresses to nothing";
    return false;
  }
  if (decompressed.cut) {
    print_note("decompresses to more than " + std::to_string(MAX_OUTPUT_BYTES >> 20) +
               " MiB: the rest is left out");
  }
  output = std::move(decompressed.bytes);
  return true;
}

}  // namespace
}  // namespace varneth::convert

int main(int argc, char** argv) {
  using namespace varneth::convert;
  return converter_main_bytes(argc, argv, PROGRAM, ADDRESS_SPACE, convert_compressed);
}
