// SPDX-License-Identifier: MIT
#include "converters/archive_maker.h"

#include <bzlib.h>
#include <gtest/gtest.h>
#include <lzma.h>
#include <zlib.h>
#include <zstd.h>

#include <cstdint>

namespace varneth::test {
namespace {

// Builds ZIP archives and compressed streams in memory. Each ZIP entry is first turned into a
// Packed record whose CRC and sizes are known, and write_zip then lays the records out as local
// headers with their data, the central directory and the end records. For a bomb, the compressed
// bytes of one entry are put together from a repeated block and its CRC is joined by arithmetic,
// so the inflated data never exists in memory. Numbers in the ZIP are written lowest byte first.
void put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}
// The low half goes first, which gives little-endian order: 0x04034b50 comes out as the bytes 50
// 4B 03 04, the "PK" mark that opens a local header.
void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}
void put64(std::string& out, std::uint64_t value) {
  put32(out, static_cast<std::uint32_t>(value));
  put32(out, static_cast<std::uint32_t>(value >> 32));
}

// An entry as it is written: its compressed bytes, its CRC and inflated size.
struct Packed {
  std::string name;
  // For a stored entry these are the plain data, so their length equals size.
  std::string bytes;
  std::uint32_t crc;
  std::uint64_t size;
  bool deflated;
};

// A single call of deflate has to take all the input and complete the flush, so the output starts
// at deflateBound's estimate with 64 bytes to spare and is cut to the length used. The stream
// belongs to the caller, who opens it, may pass it here several times and ends it; its
// deflateInit2 call also decides the container format.
std::string raw_deflate(const std::string& data, int flush, z_stream& z) {
  std::string out(deflateBound(&z, data.size()) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, flush);
  out.resize(out.size() - z.avail_out);
  return out;
}

std::uint32_t crc_of(const std::string& data) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

Packed pack(const ZipEntry& entry) {
  Packed packed{entry.name, entry.data, crc_of(entry.data), entry.data.size(), entry.deflated};
  if (entry.deflated) {
    z_stream z{};
    // Negative window bits give bare deflate data without a zlib header or checksum, the form a
    // ZIP entry holds.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    packed.bytes = raw_deflate(entry.data, Z_FINISH, z);
    deflateEnd(&z);
  }
  return packed;
}

std::string write_zip(const std::vector<Packed>& entries) {
  std::string out;
  std::string directory;
  for (const Packed& entry : entries) {
    // Taken before the local header is written, since the central directory has to point at that
    // header.
    const auto offset = static_cast<std::uint32_t>(out.size());
    const std::uint32_t method = entry.deflated ? 8 : 0;
    const auto size = static_cast<std::uint32_t>(entry.size);
    const auto packed = static_cast<std::uint32_t>(entry.bytes.size());
    const auto name = static_cast<std::uint32_t>(entry.name.size());
    put32(out, 0x04034b50);
    for (std::uint32_t v : {20u, 0u, method, 0u, 0x5A21u}) put16(out, v);
    for (std::uint32_t v : {entry.crc, packed, size}) put32(out, v);
    put16(out, name);
    put16(out, 0);
    out += entry.name;
    out += entry.bytes;
    put32(directory, 0x02014b50);
    for (std::uint32_t v : {20u, 20u, 0u, method, 0u, 0x5A21u}) put16(directory, v);
    for (std::uint32_t v : {entry.crc, packed, size}) put32(directory, v);
    for (std::uint32_t v : {name, 0u, 0u, 0u, 0u}) put16(directory, v);
    put32(directory, 0);
    put32(directory, offset);
    directory += entry.name;
  }
  const std::uint64_t start = out.size();
  out += directory;
  const std::uint64_t count = entries.size();
  if (count > 0xFFFF) {
    const std::uint64_t record = out.size();
    put32(out, 0x06064b50);
    // The length of the record after this field: 2 + 2 + 4 + 4 + 4 * 8 = 44.
    put64(out, 44);
    for (std::uint32_t v : {45u, 45u}) put16(out, v);
    put32(out, 0);
    put32(out, 0);
    for (std::uint64_t v : {count, count, std::uint64_t{directory.size()}, start}) put64(out, v);
    put32(out, 0x07064b50);
    put32(out, 0);
    put64(out, record);
    put32(out, 1);
  }
  // 0xFFFF sends the reader to the ZIP64 record for the count: 70000 entries give 0xFFFF here and
  // 70000 there.
  const std::uint32_t small = count > 0xFFFF ? 0xFFFF : static_cast<std::uint32_t>(count);
  put32(out, 0x06054b50);
  for (std::uint32_t v : {0u, 0u, small, small}) put16(out, v);
  put32(out, static_cast<std::uint32_t>(directory.size()));
  put32(out, static_cast<std::uint32_t>(start));
  put16(out, 0);
  return out;
}

}  // namespace

std::string make_zip(const std::vector<ZipEntry>& entries) {
  std::vector<Packed> packed;
  for (const ZipEntry& entry : entries) packed.push_back(pack(entry));
  return write_zip(packed);
}

std::string make_zip_bomb(const std::vector<ZipEntry>& others, const std::string& name,
                          const std::string& head, const std::string& part, std::size_t count,
                          const std::string& tail) {
  std::vector<Packed> packed;
  for (const ZipEntry& entry : others) packed.push_back(pack(entry));
  // After a full flush the compressor starts afresh: every copy of `part` deflates to
  // the same bytes, which are repeated rather than made again.
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  std::string bytes = raw_deflate(head, Z_FULL_FLUSH, z);
  const std::string block = raw_deflate(part, Z_FULL_FLUSH, z);
  // This second result is only compared, not added. The full flush leaves the stream at a fresh
  // start again, so the tail can follow any number of copies.
  EXPECT_EQ(raw_deflate(part, Z_FULL_FLUSH, z), block);
  bytes.reserve(bytes.size() + block.size() * count + 1024);
  for (std::size_t i = 0; i < count; ++i) bytes += block;
  bytes += raw_deflate(tail, Z_FINISH, z);
  deflateEnd(&z);
  const uLong part_crc = crc_of(part);
  uLong crc = crc_of(head);
  // crc32_combine needs two CRCs and the length of the second piece, not the data, so each turn
  // extends the CRC by one copy of `part`.
  for (std::size_t i = 0; i < count; ++i) {
    crc = crc32_combine(crc, part_crc, static_cast<z_off_t>(part.size()));
  }
  crc = crc32_combine(crc, crc_of(tail), static_cast<z_off_t>(tail.size()));
  // The total has to stay below 4 GiB, since write_zip puts sizes in 32-bit fields.
  const std::uint64_t size = head.size() + part.size() * count + tail.size();
  packed.push_back({name, bytes, static_cast<std::uint32_t>(crc), size, true});
  return write_zip(packed);
}

std::string compress(Packer packer, const std::string& data, std::size_t copies) {
  std::string one;
  switch (packer) {
    case Packer::gzip: {
      z_stream z{};
      // Adding 16 to the window bits asks zlib for a gzip header and trailer.
      deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
      one = raw_deflate(data, Z_FINISH, z);
      deflateEnd(&z);
      break;
    }
    case Packer::bzip2: {
      // The worst case bzip2 documents is the input plus 1% plus 600 bytes, so 100000 bytes get
      // 101600. The call then sets size to the length used.
      unsigned size = static_cast<unsigned>(data.size() + data.size() / 100 + 600);
      one.resize(size);
      BZ2_bzBuffToBuffCompress(one.data(), &size, const_cast<char*>(data.data()),
                               static_cast<unsigned>(data.size()), 9, 0, 0);
      one.resize(size);
      break;
    }
    case Packer::xz: {
      one.resize(lzma_stream_buffer_bound(data.size()));
      std::size_t size = 0;
      lzma_easy_buffer_encode(1, LZMA_CHECK_CRC64, nullptr,
                              reinterpret_cast<const uint8_t*>(data.data()), data.size(),
                              reinterpret_cast<uint8_t*>(one.data()), &size, one.size());
      one.resize(size);
      break;
    }
    case Packer::zstd:
      one.resize(ZSTD_compressBound(data.size()));
      // The inner call fills the buffer at its full bound and returns the length used, to which
      // the outer resize cuts it.
      one.resize(ZSTD_compress(one.data(), one.size(), data.data(), data.size(), 3));
      break;
  }
  std::string out;
  out.reserve(one.size() * copies);
  // Whole streams placed end to end are valid in each of these formats and inflate to the data
  // repeated.
  for (std::size_t i = 0; i < copies; ++i) out += one;
  return out;
}

}  // namespace varneth::test
