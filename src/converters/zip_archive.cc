// SPDX-License-Identifier: MIT
#include "converters/zip_archive.h"

#include <zip.h>

#include <memory>

namespace varneth::convert {
namespace {

// Opens ZIP archives with libzip from a path or from memory and hands out the bytes of single
// entries. Both ways of opening end in check_entries, which refuses an archive for its entry count
// or names before any entry is read. Reading goes chunk by chunk through a sink, and the overload
// that fills a string is a sink that appends. Failures come back as false with a message that
// starts with the archive's name.
constexpr std::size_t CHUNK = 64 << 10;

struct ZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// The text is copied into a string before zip_error_fini, because the message belongs to the error
// object.
std::string zip_message(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Whole mebibytes are shortened: 33554432 gives "32 MiB", while 1500000 gives "1500000 bytes".
std::string size_text(std::size_t bytes) {
  return bytes >= (1 << 20) && bytes % (1 << 20) == 0 ? std::to_string(bytes >> 20) + " MiB"
                                                      : std::to_string(bytes) + " bytes";
}

}  // namespace

bool is_escaping_entry_name(std::string_view name) {
  if (name.empty()) return false;
  if (name[0] == '/' || name[0] == '\\') return true;
  // Compares whole components, split at either slash: "a/../b" is caught at its second one, while
  // "a..b" passes.
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

ZipArchive::~ZipArchive() {
  // Discarding closes the archive without writing anything back.
  if (archive_ != nullptr) zip_discard(archive_);
}

bool ZipArchive::open_file(const char* path, std::string& error) {
  name_ = path;
  int code = 0;
  archive_ = zip_open(path, ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (archive_ == nullptr) {
    error = name_ + " is not a readable ZIP archive (" + zip_message(code) + ")";
    return false;
  }
  return check_entries(error);
}

bool ZipArchive::open_memory(const void* data, std::size_t size, const std::string& name,
                             std::string& error) {
  name_ = name;
  zip_error_t zip_error;
  zip_error_init(&zip_error);
  // The 0 tells libzip not to free the buffer, which stays the caller's.
  zip_source_t* source = zip_source_buffer_create(data, size, 0, &zip_error);
  if (source != nullptr) {
    archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zip_error);
    // The archive owns the source only once opening succeeds; after a failure it is still ours to
    // free.
    if (archive_ == nullptr) zip_source_free(source);
  }
  if (archive_ == nullptr) {
    error = name_ + " is not a readable ZIP archive (" + zip_error_strerror(&zip_error) + ")";
    zip_error_fini(&zip_error);
    return false;
  }
  zip_error_fini(&zip_error);
  return check_entries(error);
}

bool ZipArchive::check_entries(std::string& error) {
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  if (count < 0 || static_cast<std::size_t>(count) > MAX_ZIP_ENTRIES) {
    error = name_ + " holds more than " + std::to_string(MAX_ZIP_ENTRIES) +
            " entries, document not converted";
    return false;
  }
  for (zip_int64_t i = 0; i < count; ++i) {
    // Raw names are the bytes as stored, so the check does not depend on a guessed character
    // encoding.
    const char* entry = zip_get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (entry != nullptr && is_escaping_entry_name(entry)) {
      error = name_ + " holds an entry named outside the archive (" + entry +
              "), document not converted";
      return false;
    }
  }
  return true;
}

bool ZipArchive::has_entry(const std::string& entry) const {
  // The null test makes this false before an archive is opened.
  return archive_ != nullptr && zip_name_locate(archive_, entry.c_str(), 0) >= 0;
}

bool ZipArchive::read_entry(const std::string& entry, std::size_t max_bytes, const ChunkSink& sink,
                            std::string& error) const {
  const zip_int64_t index = zip_name_locate(archive_, entry.c_str(), 0);
  if (index < 0) {
    error = name_ + " has no " + entry;
    return false;
  }
  std::unique_ptr<zip_file_t, ZipFileCloser> file(
      zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0));
  if (!file) {
    error = name_ + ": " + entry + " cannot be read (" + zip_strerror(archive_) + ")";
    return false;
  }
  auto chunk = std::make_unique<char[]>(CHUNK);
  std::size_t total = 0;
  for (;;) {
    const zip_int64_t n = zip_fread(file.get(), chunk.get(), CHUNK);
    if (n < 0) {
      error = name_ + ": " + entry + " is damaged (" + zip_file_strerror(file.get()) + ")";
      return false;
    }
    if (n == 0) return true;
    total += static_cast<std::size_t>(n);
    // Counts the bytes really unpacked and checks before the sink sees the chunk, though earlier
    // chunks have already been passed on.
    if (total > max_bytes) {
      error = name_ + ": " + entry + " holds more than " + size_text(max_bytes) +
              ", document not converted";
      return false;
    }
    if (!sink(std::string_view(chunk.get(), static_cast<std::size_t>(n)))) return true;
  }
}

bool ZipArchive::read_entry(const std::string& entry, std::size_t max_bytes, std::string& out,
                            std::string& error) const {
  // Old content is dropped first; after a failure midway, `out` holds the chunks read until then.
  out.clear();
  return read_entry(
      entry, max_bytes,
      [&out](std::string_view chunk) {
        out.append(chunk);
        return true;
      },
      error);
}

}  // namespace varneth::convert
