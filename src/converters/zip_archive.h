// SPDX-License-Identifier: MIT
// Reading the ZIP archives that .docx, .odt and .epub documents are, with libzip: the
// archive is checked once when opened, and entries are read by name, in chunks, never
// more than a given size, and never written anywhere.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

struct zip;

namespace varneth::convert {

// More entries than any document holds; an archive with more is refused.
inline constexpr std::size_t MAX_ZIP_ENTRIES = 20'000;

// Takes one chunk of an entry's bytes; false stops the reading.
using ChunkSink = std::function<bool(std::string_view chunk)>;

class ZipArchive {
 public:
  ZipArchive() = default;
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Opens the archive at `path`, or the `size` bytes at `data` (which must outlive the
  // archive). False with a one-line `error` (naming `name`) when it is no ZIP archive
  // libzip reads, holds more than MAX_ZIP_ENTRIES entries, or an entry whose name is
  // absolute or climbs out of the archive with "..".
  bool open_file(const char* path, std::string& error);
  bool open_memory(const void* data, std::size_t size, const std::string& name, std::string& error);

  bool has_entry(const std::string& entry) const;

  // Gives the entry's bytes to `sink` in chunks; false with `error` when there is no
  // such entry, it cannot be read (damaged, encrypted, an unknown method) or it holds
  // more than `max_bytes`, whatever its header says. A false of `sink` ends the reading
  // with true: the sink set its own error.
  bool read_entry(const std::string& entry, std::size_t max_bytes, const ChunkSink& sink,
                  std::string& error) const;

  // The whole entry, as read_entry.
  bool read_entry(const std::string& entry, std::size_t max_bytes, std::string& out,
                  std::string& error) const;

  // The name given when opening: the path, or the name of the bytes.
  const std::string& name() const { return name_; }

 private:
  bool check_entries(std::string& error);

  zip* archive_ = nullptr;
  std::string name_;
};

// True when an entry name is absolute or has a ".." component (with '/' or '\\').
bool is_escaping_entry_name(std::string_view name);

}  // namespace varneth::convert
