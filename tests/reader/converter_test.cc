// SPDX-License-Identifier: MIT
// run_converter and ConversionControl on their own: where a converter's output goes,
// which of our descriptors it gets, and what a cancel ends and removes.
#include "reader/converter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace varneth {
namespace {

namespace fs = std::filesystem;

// Our standard error on another file, or closed, while it lives.
class StandardError {
 public:
  explicit StandardError(const std::string& path) : saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    if (path.empty()) {
      close(STDERR_FILENO);
      return;
    }
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, STDERR_FILENO);
    close(fd);
  }
  ~StandardError() {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  StandardError(const StandardError&) = delete;
  StandardError& operator=(const StandardError&) = delete;

 private:
  int saved_;
};

class RunConverter : public ::testing::Test {
 protected:
  // A stand-in converter that runs `body` in the shell; $1 is the document, $2 the
  // output path.
  std::string install(const std::string& body) {
    const std::string path = dir_.write("converter", "#!/bin/sh\n" + body + "\n");
    chmod(path.c_str(), 0755);
    return path;
  }

  std::string run(const std::string& program, const std::string& document,
                  std::string* caught = nullptr) {
    return run_converter(program.c_str(), document.c_str(), output_.c_str(), control_, caught);
  }

  std::string record() const { return test::read_file(dir_.path() + "/record"); }

  test::TempDir dir_;
  std::string output_ = dir_.path() + "/out.html";
  ConversionControl control_;
};

TEST_F(RunConverter, SendsTheConvertersOutputWhereTheCallerWants) {
  // The shell's own descriptors, read before any redirection of its own.
  const std::string program = install(
      "targets=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\nprintf '%s\\n' "
      "\"$targets\" > '" +
      dir_.path() + "/record'");
  const std::string document = dir_.write("a.pdf", "%PDF");
  const std::string ours = dir_.path() + "/stderr";
  {
    const StandardError redirected(ours);
    EXPECT_EQ(run(program, document), "");
  }
  EXPECT_EQ(record(), "/dev/null\n" + ours + "\n" + ours + "\n");
  {
    const StandardError closed("");
    EXPECT_EQ(run(program, document), "");
  }
  EXPECT_EQ(record(), "/dev/null\n/dev/null\n/dev/null\n");

  std::string caught;
  EXPECT_EQ(run(program, document, &caught), "");
  std::vector<std::string> targets;
  std::string lines = record();
  for (std::size_t end; (end = lines.find('\n')) != std::string::npos; lines.erase(0, end + 1)) {
    targets.push_back(lines.substr(0, end));
  }
  ASSERT_EQ(targets.size(), 3u);
  EXPECT_EQ(targets[0], "/dev/null");
  EXPECT_TRUE(targets[1].starts_with("pipe:")) << targets[1];
  EXPECT_EQ(targets[2], targets[1]);
}

TEST_F(RunConverter, CatchesBothStreamsUpToItsLimit) {
  const std::string document = dir_.write("a.pdf", "%PDF");
  struct Case {
    std::string body;
    std::string caught;
    std::string ending;
  };
  const Case cases[] = {
      {"echo out; echo err >&2", "out\nerr\n", ""},
      {"head -c 100000 /dev/zero | tr '\\0' x; exit 3", std::string(MAX_CAUGHT_OUTPUT, 'x'),
       "failed with exit status 3"},
      // What a process left behind keeps open does not hold the run up.
      {"(sleep 5; echo late) & echo early", "early\n", ""},
  };
  for (const Case& c : cases) {
    std::string caught = "before\n";
    const std::string ours = dir_.path() + "/stderr";
    {
      const StandardError redirected(ours);
      EXPECT_EQ(run(install(c.body), document, &caught), c.ending) << c.body;
    }
    EXPECT_EQ(caught.size(), 7 + c.caught.size()) << c.body;
    EXPECT_TRUE(caught == "before\n" + c.caught) << c.body;
    EXPECT_EQ(test::read_file(ours), "") << c.body;
  }
}

// A document held in memory reaches the converter through /proc/self/fd/N: it gets
// that descriptor, and no other of ours, whether or not it is close-on-exec here.
TEST_F(RunConverter, PassesOnTheDescriptorThatTheDocumentPathNames) {
  const std::string html = "<p>Aus dem Speicher gelesen.";
  const int memory = memfd_create("document", MFD_CLOEXEC);
  ASSERT_GE(memory, 0);
  ASSERT_EQ(write(memory, html.data(), html.size()), static_cast<ssize_t>(html.size()));
  const int other = open("/dev/null", O_RDONLY);  // inheritable, but not for the converter
  ASSERT_GE(other, 0);
  const std::string program = install(
      "cat \"$1\" > \"$2\"\nfor fd in " + std::to_string(memory) + " " + std::to_string(other) +
      "; do [ -e /proc/$$/fd/$fd ] && echo $fd; done > '" + dir_.path() + "/record'\nexit 0");
  EXPECT_EQ(run(program, "/proc/self/fd/" + std::to_string(memory)), "");
  EXPECT_EQ(test::read_file(output_), html);
  EXPECT_EQ(record(), std::to_string(memory) + "\n");
  EXPECT_NE(fcntl(memory, F_GETFD) & FD_CLOEXEC, 0);  // unchanged here
  close(memory);
  close(other);
}

// Everything the private folder holds goes with it, a symbolic link as a link.
TEST(ConversionControl, CancelRemovesThePrivateFolderAndRefusesWhatFollows) {
  test::TempDir dir;
  fs::create_directory(dir.path() + "/precious");
  dir.write("precious/keep", "x");
  const std::string temp_html_path = dir.path() + "/vrncv.html";
  ConversionControl control;
  {
    const ConversionDir conversion(temp_html_path.c_str(), false, control);
    ASSERT_TRUE(conversion.created()) << conversion.failure();
    const fs::path folder = fs::path(conversion.output_path()).parent_path();
    std::ofstream(conversion.output_path()) << "<p>Ein Teil";
    fs::create_symlink(dir.path() + "/precious", folder / "link");
    fs::create_directory(folder / "empty");
    control.cancel();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(test::read_file(dir.path() + "/precious/keep"), "x");
  }
  EXPECT_TRUE(control.cancelled());
  const ConversionDir refused(temp_html_path.c_str(), false, control);
  EXPECT_FALSE(refused.created());
  EXPECT_EQ(refused.failure(), "Operation canceled");
  EXPECT_EQ(run_converter("/bin/true", "a.pdf", "out.html", control, nullptr), "was cancelled");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"precious"});
}

}  // namespace
}  // namespace varneth
