// SPDX-License-Identifier: MIT
// A run ended by a signal while its converter runs: SIGTERM, SIGINT and SIGHUP, sent to
// the program alone or to its whole process group, end the converter and remove the
// private folder before the program dies of that signal; SIGKILL, which cannot be
// caught, still takes the converter with it. The stand-in converter says when it has
// started and then sleeps, so the signal always lands in the middle of a conversion.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/process_watch.h"
#include "support/temp_dir.h"

extern char** environ;

namespace varneth {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

constexpr auto TIME_LIMIT = std::chrono::seconds(10);

// Polls `done` until it holds or the time limit has passed.
template <typename Condition>
bool within_limit(Condition done) {
  return test::within_limit(TIME_LIMIT, done);
}

class Termination : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string installed = dir_.path() + "/varneth";
    fs::create_directories(installed + "/Deskmind");
    fs::create_directory(tmp_);
    // It writes part of its page, then says it has started, and sleeps as itself.
    const std::string converter = installed + "/Deskmind/vrncvpdf.exe";
    dir_.write("varneth/Deskmind/vrncvpdf.exe",
               "#!/bin/sh\nprintf '<p>Ein Teil' > \"$2\"\necho $$ > '" + started_ + ".new'\nmv '" +
                   started_ + ".new' '" + started_ + "'\nexec sleep 60\n");
    ASSERT_EQ(chmod(converter.c_str(), 0755), 0);
    registry_ = dir_.write("registry.reg",
                           "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Hoverly]\n"
                           "\"Path\"=\"" +
                               installed + "\"\n");
    document_ = dir_.write("report.pdf", "%PDF-1.4");
  }

  // Starts the program on the document in a process group of its own, with the
  // default action for every signal of the test, and waits until its converter runs.
  // Returns the converter's process id.
  pid_t start() {
    std::vector<std::string> env = {"VARNETH_REGISTRY=" + registry_, "TMPDIR=" + tmp_};
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string text = *entry;
      if (!text.starts_with("VARNETH_REGISTRY=") && !text.starts_with("TMPDIR=")) {
        env.push_back(text);
      }
    }
    std::vector<char*> envp;
    for (std::string& text : env) envp.push_back(text.data());
    envp.push_back(nullptr);
    std::string program = VARNETH_PROGRAM;
    char* argv[] = {program.data(), document_.data(), nullptr};

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&defaults, signal_number);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned =
        posix_spawn(&program_, program.c_str(), &actions, &attributes, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start the program";
      return 0;
    }
    if (!within_limit([&] { return fs::exists(started_); })) {
      ADD_FAILURE() << "the converter did not start";
      return 0;
    }
    return std::stoi(test::read_file(started_));
  }

  // Waits for the program's end; its wait status, or -1 when it did not end in time.
  int wait_for_program() {
    int status = -1;
    const bool done = within_limit([&] { return waitpid(program_, &status, WNOHANG) != 0; });
    if (!done) {
      kill(-program_, SIGKILL);
      waitpid(program_, &status, 0);
      return -1;
    }
    return status;
  }

  std::vector<fs::path> tmp_entries() const {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(tmp_)) entries.push_back(entry.path());
    return entries;
  }

  test::TempDir dir_;
  std::string tmp_ = dir_.path() + "/tmp";
  std::string started_ = dir_.path() + "/started";
  std::string registry_;
  std::string document_;
  pid_t program_ = 0;
};

TEST_F(Termination, EndsTheConverterAndRemovesThePrivateFolderThenDiesOfTheSignal) {
  struct Case {
    int signal_number;
    bool group;  // to the whole process group, the converter included
  };
  const Case cases[] = {{SIGTERM, false}, {SIGTERM, true}, {SIGINT, false},
                        {SIGINT, true},   {SIGHUP, false}, {SIGHUP, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.signal_number)) + (c.group ? " to the group" : ""));
    const pid_t converter = start();
    ASSERT_GT(converter, 0);
    const std::vector<fs::path> during = tmp_entries();
    ASSERT_EQ(during.size(), 1u);
    EXPECT_TRUE(fs::exists(during[0] / "vrncv.html"));

    kill(c.group ? -program_ : program_, c.signal_number);
    const int status = wait_for_program();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number) << status;
    EXPECT_TRUE(tmp_entries().empty());
    EXPECT_TRUE(test::process_ended(converter));
    kill(converter, SIGKILL);  // should the test fail, no sleeper stays behind
    fs::remove(started_);
  }
}

TEST_F(Termination, TheConverterDiesWithAProgramKilledOutright) {
  const pid_t converter = start();
  ASSERT_GT(converter, 0);
  kill(program_, SIGKILL);
  const int status = wait_for_program();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  EXPECT_TRUE(within_limit([&] { return test::process_ended(converter); }));
  kill(converter, SIGKILL);
}

}  // namespace
}  // namespace varneth
