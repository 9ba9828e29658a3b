// SPDX-License-Identifier: MIT
// Files that are no regular files, where the program expects one: FIFOs, devices and
// sockets as documents, references, profile file and registry file, and as the
// converters' input. Each is answered at once: a FIFO without a writer never ends,
// /dev/zero never runs dry, so a run that opens one to read it would hang.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "converters/installation.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

namespace fs = std::filesystem;

const std::string HEADING = "Varneth Summary:\n\n";
const std::string PREFIX = "Varneth-Summarizer: ";
const std::string GERMAN_TEXT =
    "Der Leuchtturm steht auf einer kleinen Insel vor der Küste. "
    "Sein Licht ist bei klarem Wetter über zwanzig Seemeilen weit zu sehen. "
    "Früher wohnte der Wärter mit seiner Familie in dem Haus am Fuß des Turms. "
    "Heute wird das Feuer von einer Zentrale auf dem Festland aus gesteuert.";

// Each run is bounded; a run that hangs is killed then and fails.
constexpr int TIME_LIMIT = 10;

test::RunResult run(const std::vector<std::string>& args, const std::string& registry = "") {
  test::RunOptions options{{}, "", TIME_LIMIT};
  if (!registry.empty()) options.env = {{"VARNETH_REGISTRY", registry}};
  return test::run_summarizer(args, options);
}

void make_fifo(const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path; }

void make_zero(const std::string& path) { fs::create_symlink("/dev/zero", path); }

// A listening socket stays bound to its name until the test ends.
class Socket {
 public:
  explicit Socket(const std::string& path) : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    listen(fd_, 1);
  }
  ~Socket() { close(fd_); }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

 private:
  int fd_;
};

struct Kind {
  const char* what;  // as the diagnostic names it
  std::function<void(const std::string&)> make;
};

const Kind FIFO = {"Is a FIFO", make_fifo};
const Kind ZERO = {"Is a character device", make_zero};

TEST(NonRegularFiles, DocumentsThatAreNoRegularFilesAreNotFound) {
  test::TempDir dir;
  struct Case {
    const char* name;
    Kind kind;
  };
  const Case cases[] = {
      {"fifo.txt", FIFO}, {"fifo.htm", FIFO}, {"fifo.pdf", FIFO},
      {"fifo.doc", FIFO}, {"zero.txt", ZERO}, {"zero.pdf", ZERO},
  };
  for (const Case& c : cases) {
    const std::string path = dir.path() + "/" + c.name;
    c.kind.make(path);
    const test::RunResult result = run({path, "-n3"});
    EXPECT_EQ(result.out, HEADING + "Error " + path + " file not found \n\n") << c.name;
    EXPECT_EQ(result.err, PREFIX + path + ": cannot open the document: " + c.kind.what + "\n");
    EXPECT_EQ(result.status, 1) << c.name;
  }
  const std::string socket_path = dir.path() + "/socket.htm";
  const Socket socket(socket_path);
  const test::RunResult result = run({socket_path});
  EXPECT_EQ(result.out, HEADING + "Error " + socket_path + " file not found \n\n");
  EXPECT_EQ(result.err, PREFIX + socket_path + ": cannot open the document: Is a socket\n");
  EXPECT_EQ(result.status, 1);
}

TEST(NonRegularFiles, ReferencesThatAreNoRegularFilesAreNotFound) {
  test::TempDir dir;
  const std::string document = dir.write("text.txt", GERMAN_TEXT);
  const std::string fifo = dir.path() + "/fifo.txt";
  make_fifo(fifo);
  const std::string zero = dir.path() + "/zero.htm";
  make_zero(zero);
  const std::pair<std::string, Kind> cases[] = {{"-r" + fifo, FIFO}, {"-h" + zero, ZERO}};
  for (const auto& [option, kind] : cases) {
    const std::string path = option.substr(2);
    const test::RunResult result = run({document, option});
    EXPECT_EQ(result.out, HEADING + "Error " + path + " file not found\n") << option;
    EXPECT_EQ(result.err,
              PREFIX + path + ": cannot open the reference document: " + kind.what + "\n");
    EXPECT_EQ(result.status, 1) << option;
  }
}

// A German text: a profile file that is read at all (all zeros from /dev/zero) makes
// it English, which changes its summary.
TEST(NonRegularFiles, AProfileFileThatIsNoRegularFileIsPassedOverSilently) {
  test::TempDir dir;
  const std::string document = dir.write("text.txt", GERMAN_TEXT);
  const std::string installed = dir.path() + "/varneth";
  fs::create_directories(installed + "/Deskmind");
  const std::string registry = dir.write(
      "registry.reg", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Hoverly]\n\"Path\"=\"" +
                          installed + "\"\n");
  const test::RunResult plain = run({document, "-n2"}, registry);
  ASSERT_EQ(plain.status, 0);
  for (const Kind& kind : {FIFO, ZERO}) {
    kind.make(installed + "/Deskmind/varneth.de");
    const test::RunResult result = run({document, "-n2"}, registry);
    EXPECT_EQ(result.out, plain.out) << kind.what;
    EXPECT_EQ(result.err, plain.err) << kind.what;
    EXPECT_EQ(result.status, 0) << kind.what;
    fs::remove(installed + "/Deskmind/varneth.de");
  }
}

// The registry file that no reading may exhaust: the program then runs from its own
// folder, as without a registry file.
TEST(NonRegularFiles, ARegistryFileThatCannotBeReadWholeIsAnsweredAtOnce) {
  test::TempDir dir;
  const std::string document = dir.write("text.txt", GERMAN_TEXT);
  const std::string fifo = dir.path() + "/fifo.reg";
  make_fifo(fifo);
  const std::string key = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Hoverly]\n";
  // One line of a gigabyte, its value never closed: a sparse file, quick to make.
  const std::string huge = dir.write("huge.reg", key + "\"Path\"=\"/");
  fs::resize_file(huge, std::uintmax_t{1} << 30);
  // A value of 100 KiB, on a line too long to be read: no installation path at all.
  const std::string long_line =
      dir.write("long.reg", key + "\"Path\"=\"/" + std::string(100 << 10, 'p') + "\"\n");
  const test::RunResult plain = run({document, "-n2"}, "/nonexistent/registry.reg");
  ASSERT_EQ(plain.status, 0);
  for (const std::string& registry : {fifo, std::string("/dev/zero"), huge, long_line}) {
    const test::RunResult result = run({document, "-n2"}, registry);
    EXPECT_EQ(result.out, plain.out) << registry;
    EXPECT_EQ(result.err, plain.err) << registry;
    EXPECT_EQ(result.status, 0) << registry;
  }
}

// Called directly, each converter refuses a document that is no regular file with its
// one line and writes nothing.
TEST(NonRegularFiles, TheConvertersRefuseDocumentsThatAreNoRegularFiles) {
  test::TempDir dir;
  const std::string fifo = dir.path() + "/fifo";
  make_fifo(fifo);
  const std::string zero = dir.path() + "/zero";
  make_zero(zero);
  for (const std::string converter : {VARNETH_PDF_CONVERTER, VARNETH_DOC_CONVERTER}) {
    const std::string name = fs::path(converter).filename().string();
    for (const std::string& document : {fifo, zero}) {
      const std::string output = dir.path() + "/out.html";
      const test::RunResult result =
          test::run_program(converter, {converter, document, output}, {{}, "", TIME_LIMIT});
      EXPECT_EQ(result.status, 1) << name << " " << document;
      EXPECT_EQ(result.err, name + ": " + document + " is not a regular file\n");
      EXPECT_FALSE(fs::exists(output)) << name << " " << document;
    }
  }
}

}  // namespace
}  // namespace varneth
