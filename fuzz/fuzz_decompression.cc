// SPDX-License-Identifier: MIT
// Fuzz target: the fuzzer's bytes, after a first byte that picks the compression
// (gzip, bzip2, xz, zstd), as a compressed stream read in chunks of the second byte's
// size, its output bounded at 1 MiB.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "converters/decompression.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace varneth::convert;
  if (size < 2) return 0;
  constexpr Compression COMPRESSIONS[] = {Compression::gzip, Compression::bzip2, Compression::xz,
                                          Compression::zstd};
  const Compression compression = COMPRESSIONS[data[0] % 4];
  const std::size_t chunk = std::size_t{data[1]} * 64 + 1;
  constexpr std::size_t MAX = 1 << 20;
  std::size_t at = 2;
  const ByteSource source = [&](char* buffer, std::size_t room) -> long {
    const std::size_t n = std::min({room, chunk, size - at});
    std::copy(data + at, data + at + n, buffer);
    at += n;
    return static_cast<long>(n);
  };
  Decompressed out;
  std::string error;
  const bool done = decompress(compression, source, MAX, out, error);
  varneth::fuzz::check(out.bytes.size() <= MAX, "the output exceeds its bound");
  varneth::fuzz::check(!out.cut || out.bytes.size() == MAX, "a cut output is short");
  varneth::fuzz::check(done || !error.empty(), "a failure has no message");
  return 0;
}
