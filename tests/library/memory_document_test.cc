// SPDX-License-Identifier: MIT
// The files that hold a document's bytes in memory: a stream that reads them in place,
// and a file of their own that a converter can open as /proc/self/fd/N, either an
// anonymous memory file or one whose private folder is gone at once.
#include "library/memory_document.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace varneth {
namespace {

const std::string BYTES("Ein Satz\0mit NUL,\r\n\x1a und mehr.", 31);

std::string read_all(std::FILE* file) {
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

std::string link_of(int fd) {
  char target[256] = {};
  const ssize_t length =
      readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
  return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : "";
}

// A file for a converter: its bytes from the start, also through /proc/self/fd/N, and
// a descriptor above the standard ones that closes on exec.
void expect_converter_file(const FilePtr& file, const std::string& bytes) {
  ASSERT_NE(file, nullptr);
  const int fd = fileno(file.get());
  EXPECT_GT(fd, 2);
  EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_EQ(test::read_file("/proc/self/fd/" + std::to_string(fd)), bytes);
  EXPECT_EQ(read_all(file.get()), bytes);
}

TEST(MemoryDocument, AStreamReadsTheBytesInPlace) {
  std::string reason;
  const FilePtr stream = open_memory_stream(BYTES.data(), BYTES.size(), &reason);
  ASSERT_NE(stream, nullptr) << reason;
  EXPECT_EQ(read_all(stream.get()), BYTES);  // raw: the readers apply the text mode
  EXPECT_EQ(fileno(stream.get()), -1);
  const FilePtr empty = open_memory_stream(nullptr, 0, &reason);
  ASSERT_NE(empty, nullptr) << reason;
  EXPECT_EQ(std::fgetc(empty.get()), EOF);
}

TEST(MemoryDocument, AFileForAConverterLivesInMemoryOnly) {
  std::string reason;
  const FilePtr file = open_memory_file(BYTES.data(), BYTES.size(), &reason);
  expect_converter_file(file, BYTES);
  EXPECT_EQ(link_of(fileno(file.get())).rfind("/memfd:", 0), 0u) << link_of(fileno(file.get()));
  const FilePtr empty = open_memory_file(nullptr, 0, &reason);
  expect_converter_file(empty, "");
}

TEST(MemoryDocument, AFileInAPrivateFolderIsGoneFromTheFileSystemAtOnce) {
  test::TempDir tmp;
  setenv("TMPDIR", tmp.path().c_str(), 1);
  std::string reason;
  const FilePtr file = open_private_file(BYTES.data(), BYTES.size(), &reason);
  unsetenv("TMPDIR");
  expect_converter_file(file, BYTES);
  const std::string link = link_of(fileno(file.get()));
  EXPECT_EQ(link.rfind(tmp.path() + "/varneth.", 0), 0u) << link;
  EXPECT_TRUE(link.ends_with(" (deleted)")) << link;
  EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

TEST(MemoryDocument, AFileForAConverterNeverTakesAStandardDescriptor) {
  const int saved = dup(0);
  close(0);
  std::string reason;
  const FilePtr file = open_memory_file(BYTES.data(), BYTES.size(), &reason);
  dup2(saved, 0);
  close(saved);
  expect_converter_file(file, BYTES);
}

TEST(MemoryDocument, SaysWhyAPrivateFolderCannotBeMade) {
  setenv("TMPDIR", "/nonexistent/folder", 1);
  std::string reason;
  const FilePtr file = open_private_file(BYTES.data(), BYTES.size(), &reason);
  unsetenv("TMPDIR");
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(reason, "No such file or directory");
}

}  // namespace
}  // namespace varneth
