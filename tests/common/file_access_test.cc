// SPDX-License-Identifier: MIT
#include "common/file_access.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace varneth {
namespace {

// A FIFO without a writer or /dev/zero would never let a reader finish; each is
// refused at once, before any byte is read.
TEST(OpenForReading, OpensOnlyRegularFilesAndSaysWhyNot) {
  test::TempDir dir;
  const std::string file = dir.write("a.txt", "Text");
  ASSERT_EQ(mkdir((dir.path() + "/folder.txt").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo((dir.path() + "/fifo.txt").c_str(), 0600), 0);
  std::filesystem::create_symlink(file, dir.path() + "/link.txt");
  const std::string socket_path = dir.path() + "/socket.txt";
  const int socket_fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(socket_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  struct Case {
    std::string path;
    std::string reason;  // empty: it opens
  };
  const Case cases[] = {
      {file, ""},
      {dir.path() + "/link.txt", ""},
      {dir.path() + "/missing.txt", "No such file or directory"},
      {dir.path() + "/folder.txt", "Is a directory"},
      {file + "/below.txt", "Not a directory"},
      {dir.path() + "/fifo.txt", "Is a FIFO"},
      {"/dev/zero", "Is a character device"},
      {socket_path, "Is a socket"},
  };
  for (const Case& c : cases) {
    std::string reason = "untouched";
    const FilePtr opened = open_for_reading(c.path.c_str(), &reason);
    EXPECT_EQ(opened != nullptr, c.reason.empty()) << c.path;
    EXPECT_EQ(reason, c.reason.empty() ? "untouched" : c.reason) << c.path;
    EXPECT_EQ(open_for_reading(c.path.c_str()) != nullptr, c.reason.empty()) << c.path;
  }
  close(socket_fd);
}

// The file opened is read as usual, and no program started meanwhile inherits it.
TEST(OpenForReading, GivesABlockingStreamThatIsClosedOnExec) {
  test::TempDir dir;
  const FilePtr file = open_for_reading(dir.write("a.txt", "Text").c_str());
  ASSERT_NE(file, nullptr);
  const int fd = fileno(file.get());
  EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  char text[8] = {};
  EXPECT_EQ(std::fread(text, 1, sizeof text, file.get()), 4u);
  EXPECT_STREQ(text, "Text");
}

// A standard descriptor's file moves above them, close-on-exec, and the standard one
// is free again; any other descriptor stays as it is.
TEST(AboveStandardStreams, MovesOnlyAStandardDescriptor) {
  const int saved_in = dup(STDIN_FILENO);
  ASSERT_GT(saved_in, STDERR_FILENO);
  close(STDIN_FILENO);
  ASSERT_EQ(open("/dev/null", O_RDONLY), STDIN_FILENO);
  const int moved = above_standard_streams(STDIN_FILENO);
  EXPECT_GT(moved, STDERR_FILENO);
  EXPECT_EQ(fcntl(STDIN_FILENO, F_GETFD), -1);  // closed
  EXPECT_EQ(fcntl(moved, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
  close(moved);
  dup2(saved_in, STDIN_FILENO);
  close(saved_in);

  const int fd = open("/dev/null", O_RDONLY);
  EXPECT_EQ(above_standard_streams(fd), fd);
  EXPECT_NE(fcntl(fd, F_GETFD), -1);
  close(fd);
  EXPECT_EQ(above_standard_streams(-1), -1);
}

}  // namespace
}  // namespace varneth
