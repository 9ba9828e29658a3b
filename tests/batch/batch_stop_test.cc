// SPDX-License-Identifier: MIT
// `varneth` stopped in the middle of its conversions: by SIGTERM, SIGINT or SIGHUP, by
// a reader that goes away (SIGPIPE) and by an output that fails, at -j 8 on PDF, Word
// and text documents. Every job is cancelled: no converter runs on and no private
// folder stays in $TMPDIR. Also: --conversions bounds the converters at once, and -j
// is cut down to the documents there are. The stand-in converters record their start
// and their end in a shared log and sleep, so the stop lands while they run.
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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "batch/batch_support.h"
#include "support/process_watch.h"
#include "support/temp_dir.h"

extern char** environ;

namespace varneth::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

constexpr auto TIME_LIMIT = std::chrono::seconds(20);

const std::string TEXT =
    "The harbour master counted the ships that came in before the storm. Fishermen mended "
    "their nets on the quay while the gulls watched them. A lighthouse keeper wrote the "
    "weather into his book every evening. The old ferry crossed the bay twice a day.\n";

// Polls `done` until it holds or the time limit has passed.
template <typename Condition>
bool within_limit(Condition done) {
  return test::within_limit(TIME_LIMIT, done);
}

class BatchStop : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_.path() + "/varneth/Deskmind");
    fs::create_directory(tmp_);
    fs::create_directory(corpus_);
    // A name with "quick" is converted in a moment, any other takes a minute.
    const std::string script = "#!/bin/sh\necho \"start $$\" >> '" + log_ +
                               "'\ncase \"$1\" in *quick*) sleep 0.3 ;; *) exec sleep 60 ;; esac\n"
                               "printf '<p>%s</p>' '" +
                               TEXT + "' > \"$2\"\necho \"end $$\" >> '" + log_ + "'\n";
    for (const char* name : {"vrncvpdf.exe", "vrncvwrd.exe"}) {
      const std::string converter = dir_.write(std::string("varneth/Deskmind/") + name, script);
      chmod(converter.c_str(), 0755);
    }
    registry_ = dir_.write("registry.reg",
                           "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Hoverly]\n"
                           "\"Path\"=\"" +
                               dir_.path() + "/varneth\"\n");
  }

  // Should a test fail, no stand-in stays behind; only a process that is still one.
  void TearDown() override {
    for (const pid_t pid : converters()) {
      if (read_file("/proc/" + std::to_string(pid) + "/cmdline").starts_with("sleep")) {
        kill(pid, SIGKILL);
      }
    }
  }

  // The corpus: a text first, a PDF converted at once, then slow PDFs and Word
  // documents, then another text.
  void write_corpus(int slow) {
    dir_.write("corpus/a.txt", TEXT);
    dir_.write("corpus/b-quick.pdf", "%PDF-1.4");
    for (int i = 0; i < slow; ++i) {
      dir_.write("corpus/c" + std::to_string(10 + i) + (i % 3 == 2 ? ".doc" : ".pdf"),
                 i % 3 == 2 ? "\xd0\xcf\x11\xe0" : "%PDF-1.4");
    }
    dir_.write("corpus/z.txt", TEXT);
  }

  RunOptions environment() const {
    RunOptions options;
    options.env = {{"VARNETH_REGISTRY", registry_}, {"TMPDIR", tmp_}};
    options.timeout_seconds = 40;
    return options;
  }

  // Starts `varneth` with `args` in a process group of its own, the stop signals at
  // their default action, its output to /dev/null.
  pid_t spawn(const std::vector<std::string>& args) {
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
    std::vector<std::string> all = {VARNETH_BATCH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
      sigaddset(&defaults, signal_number);
    }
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
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, all[0].c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    EXPECT_EQ(spawned, 0) << "cannot start varneth";
    return spawned == 0 ? pid : 0;
  }

  // Waits for the end of `pid`; its wait status, or -1 when it did not end in time.
  int wait_for(pid_t pid) {
    int status = -1;
    if (!within_limit([&] { return waitpid(pid, &status, WNOHANG) != 0; })) {
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    return status;
  }

  std::vector<std::string> log_lines() const {
    std::vector<std::string> lines;
    std::istringstream log(read_file(log_));
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
  }

  std::vector<pid_t> converters() const {
    std::vector<pid_t> pids;
    for (const std::string& line : log_lines()) {
      if (line.starts_with("start ")) pids.push_back(std::stoi(line.substr(6)));
    }
    return pids;
  }

  // Nothing of the run is left: no converter runs, no folder stays in $TMPDIR.
  void expect_nothing_left() const {
    for (const pid_t pid : converters()) {
      EXPECT_TRUE(within_limit([&] { return test::process_ended(pid); }))
          << "converter " << pid << " runs";
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(tmp_)) left.push_back(entry.path());
    EXPECT_EQ(left, std::vector<std::string>{});
  }

  TempDir dir_;
  std::string tmp_ = dir_.path() + "/tmp";
  std::string corpus_ = dir_.path() + "/corpus";
  std::string log_ = dir_.path() + "/converters.log";
  std::string registry_;
};

TEST_F(BatchStop, ATerminationSignalCancelsEveryJobThenEndsTheRun) {
  write_corpus(15);
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal_number));
    fs::remove(log_);
    const pid_t varneth = spawn({"-j", "8", "--conversions", "8", corpus_});
    ASSERT_GT(varneth, 0);
    ASSERT_TRUE(within_limit([&] { return converters().size() >= 4; }));
    kill(varneth, signal_number);
    const int status = wait_for(varneth);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
    expect_nothing_left();
    TearDown();
  }
}

TEST_F(BatchStop, AReaderThatGoesAwayEndsTheRunAsSigpipe) {
  write_corpus(15);
  const RunResult result = run_program(
      "/bin/sh",
      {"/bin/sh", "-c",
       "{ \"$1\" --json -j 8 --conversions 8 \"$2\"; echo $? > \"$3\"; } | head -c 50 > /dev/null",
       "sh", VARNETH_BATCH, corpus_, dir_.path() + "/status"},
      environment());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(dir_.path() + "/status"), std::to_string(128 + SIGPIPE) + "\n");
  EXPECT_GE(converters().size(), 2u);
  expect_nothing_left();
}

TEST_F(BatchStop, AnOutputThatFailsStopsTheConversions) {
  write_corpus(30);
  const RunResult result =
      run_program("/bin/sh",
                  {"/bin/sh", "-c", "\"$1\" -j 8 --conversions 8 \"$2\" > /dev/full", "sh",
                   VARNETH_BATCH, corpus_},
                  environment());
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.ends_with("\nvarneth: cannot write the output: No space left on device\n"))
      << result.err;
  // The jobs at work when the output failed; none after them.
  EXPECT_LE(converters().size(), 8u);
  expect_nothing_left();
}

TEST_F(BatchStop, NoMoreConversionsAtOnceThanAsked) {
  for (int i = 0; i < 12; ++i) {
    dir_.write("corpus/quick" + std::to_string(10 + i) + (i % 2 ? ".doc" : ".pdf"), "x");
  }
  const RunResult result =
      run_batch_command({"--json", "-j", "8", "--conversions", "2", corpus_}, environment());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(json_lines(result.out).size(), 12u);
  int running = 0, most = 0, started = 0;
  for (const std::string& line : log_lines()) {
    running += line.starts_with("start ") ? 1 : -1;
    started += line.starts_with("start ") ? 1 : 0;
    most = std::max(most, running);
  }
  EXPECT_EQ(started, 12);
  EXPECT_LE(most, 2);
  expect_nothing_left();
}

// Threads are counted while the one document is converted: the main thread, the
// reader of the paths, the watcher for a stop, and one worker.
TEST_F(BatchStop, StartsNoMoreWorkersThanThereAreDocuments) {
  const std::string pdf = dir_.write("one.pdf", "%PDF-1.4");
  const pid_t varneth = spawn({"-j", "100000", pdf});
  ASSERT_GT(varneth, 0);
  ASSERT_TRUE(within_limit([&] { return converters().size() == 1; }));
  std::size_t threads = 0;
  for ([[maybe_unused]] const auto& task :
       fs::directory_iterator("/proc/" + std::to_string(varneth) + "/task")) {
    ++threads;
  }
  EXPECT_LE(threads, 4u);
  kill(varneth, SIGTERM);
  const int status = wait_for(varneth);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  expect_nothing_left();
}

}  // namespace
}  // namespace varneth::test
