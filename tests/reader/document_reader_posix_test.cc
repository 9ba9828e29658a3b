// SPDX-License-Identifier: MIT
// read_document's conversions of PDF and Word documents, with stand-in converters
// written as shell scripts.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/file_access.h"
#include "common/records.h"
#include "installation/installation.h"
#include "reader/document_reader.h"
#include "reader/document_reader_support.h"
#include "reader/reader_support.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

using test::read;
using test::Read;
using test::Sentences;
namespace fs = std::filesystem;

// An installation with a stand-in converter that records its arguments, prints on its
// standard output and writes HTML to its output path.
class Conversion : public ::testing::Test {
 protected:
  // data_dir_ ends in a slash because program names are appended to it as they stand. The
  // conversions get a tmp folder of their own, apart from the records and the precious folder, so
  // that whatever is found in it was left behind by a conversion.
  void SetUp() override {
    data_dir_ = dir_.path() + "/Deskmind/";
    tmp_ = dir_.path() + "/tmp";
    ASSERT_EQ(mkdir(data_dir_.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(tmp_.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir_.path() + "/precious").c_str(), 0755), 0);
    dir_.write("precious/keep", "x");
    temp_html_path_ = tmp_ + "/vrncv.html";
  }

  // The script also plants a symbolic link to the precious folder beside its output. Removing the
  // private folder must unlink it; a removal that followed it would delete precious/keep.
  void install(const char* program) {
    const std::string script =
        "#!/bin/sh\n"
        "printf '%s\\n' \"$0\" \"$1\" \"$2\" > '" +
        dir_.path() +
        "/args'\n"
        "echo converter output\n"
        "ln -s '" +
        dir_.path() +
        "/precious' \"$(dirname \"$2\")/link\"\n"
        "printf '<title>Konvertiert</title><p>Eins zwei.<br>drei<br>vier "
        "<a href=1>Erster</a> <a href=2>Zweiter</a>' > \"$2\"\n";
    const std::string path = data_dir_ + program;
    dir_.write("Deskmind/" + std::string(program), script);
    ASSERT_EQ(chmod(path.c_str(), 0755), 0);
  }

  // Reads `document_path` with our standard output and standard error caught in files.
  Read convert(const std::string& document_path, int32_t keep_temp = 0,
               const ConversionSetup& conversion = {}, FilePtr named_bytes = nullptr) {
    // Text still buffered must go out before the descriptors are exchanged, or it would end up in
    // the capture files.
    std::fflush(stdout);
    std::fflush(stderr);
    // These copies are the only way back to the real streams. The redirection applies to the whole
    // process, so convert must not run on several threads at once.
    const int saved_out = dup(1);
    const int saved_err = dup(2);
    std::FILE* out = std::fopen((dir_.path() + "/stdout").c_str(), "w");
    std::FILE* err = std::fopen((dir_.path() + "/stderr").c_str(), "w");
    dup2(fileno(out), 1);
    dup2(fileno(err), 2);
    const Read outcome = read(document_path, data_dir_, temp_html_path_, keep_temp, conversion,
                              std::move(named_bytes));
    // Restored before returning, so that the assertions which follow print to the real streams
    // again.
    dup2(saved_out, 1);
    dup2(saved_err, 2);
    close(saved_out);
    close(saved_err);
    std::fclose(out);
    std::fclose(err);
    return outcome;
  }

  std::vector<std::string> args() const {
    std::vector<std::string> lines;
    std::string all = test::read_file(dir_.path() + "/args");
    // Takes one line off the front at a time; text after the last newline would be dropped, but
    // the scripts end each argument with one.
    for (std::size_t end; (end = all.find('\n')) != std::string::npos; all.erase(0, end + 1)) {
      lines.push_back(all.substr(0, end));
    }
    return lines;
  }

  std::vector<fs::path> tmp_entries() const {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(tmp_)) entries.push_back(entry.path());
    return entries;
  }

  test::TempDir dir_;
  std::string data_dir_;
  std::string tmp_;
  std::string temp_html_path_;
};

TEST_F(Conversion, RunsTheConverterAndReadsItsHtmlFromAPrivateFolder) {
  install("vrncvpdf.exe");
  install("vrncvwrd.exe");
  const std::string pdf = dir_.write("report.PDF", "%PDF");
  // The path is given in quotes and with an upper-case extension. The converter still receives it
  // bare, and .PDF picks the PDF converter as .pdf would.
  const Read outcome = convert("\"" + pdf + "\"");
  EXPECT_EQ(outcome.result, 1);
  // A PDF conversion ignores links and line breaks.
  EXPECT_EQ(outcome.sentences, (Sentences{"Eins zwei.", "dreivier Erster Zweiter"}));
  const std::vector<std::string> received = args();
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0], data_dir_ + "vrncvpdf.exe");
  EXPECT_EQ(received[1], pdf);
  // "/vrncv." is 7 characters long; what follows it in the folder's name differs from run to run
  // and is not compared.
  EXPECT_EQ(received[2].substr(0, tmp_.size() + 7), tmp_ + "/vrncv.");
  EXPECT_EQ(fs::path(received[2]).filename(), "vrncv.html");
  EXPECT_EQ(fs::path(received[2]).parent_path().parent_path(), tmp_);
  // The script echoes to its standard output, yet the line turns up on our standard error, which
  // leaves our standard output to the program's own results.
  EXPECT_EQ(test::read_file(dir_.path() + "/stdout"), "");
  EXPECT_EQ(test::read_file(dir_.path() + "/stderr"), "converter output\n");
  EXPECT_TRUE(tmp_entries().empty());
  EXPECT_EQ(test::read_file(dir_.path() + "/precious/keep"), "x");  // the link was not followed

  // A Word conversion splits the links.
  const Read word = convert(dir_.write("letter.doc", "DOC"));
  EXPECT_EQ(word.sentences, (Sentences{"Eins zwei.", "dreivier Erster ", "Zweiter"}));
  EXPECT_EQ(args()[0], data_dir_ + "vrncvwrd.exe");
  EXPECT_TRUE(tmp_entries().empty());
}

// Bytes open in a file that the path only names are handed to the converter as
// /proc/self/fd/N, which it inherits though the descriptor closes on exec everywhere
// else.
TEST_F(Conversion, HandsAnOpenDocumentToTheConverterByItsDescriptor) {
  dir_.write("Deskmind/vrncvwrd.exe", "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" + dir_.path() +
                                          "/args'\n{ printf '<p>'; cat \"$1\"; } > \"$2\"\n");
  ASSERT_EQ(chmod((data_dir_ + "vrncvwrd.exe").c_str(), 0755), 0);
  const int fd = memfd_create("document", MFD_CLOEXEC);
  ASSERT_GE(fd, 3);
  ASSERT_EQ(write(fd, "Aus dem Speicher gelesen.", 25), 25);
  FilePtr file(fdopen(fd, "rb"));
  const Read outcome = convert("letter.doc", 0, {}, std::move(file));
  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(outcome.sentences, (Sentences{"Aus dem Speicher gelesen."}));
  EXPECT_EQ(args(), (std::vector<std::string>{"/proc/self/fd/" + std::to_string(fd)}));
  EXPECT_EQ(outcome.path, "letter.doc");

  // The path itself, opened, is closed instead: the converter opens the path.
  const std::string doc = dir_.write("letter.doc", "Aus der Datei gelesen.");
  auto document = std::make_unique<Document>();
  document->path = doc;
  EXPECT_EQ(read_document(*document, converter_programs(data_dir_), temp_html_path_.c_str(), 0,
                          {.file = open_for_reading(doc.c_str()), .open_file = OpenFile::of_path}),
            1);
  EXPECT_EQ(test::sentence_texts(*document), (Sentences{"Aus der Datei gelesen."}));
  EXPECT_EQ(args(), (std::vector<std::string>{doc}));
}

// What the converter prints of the descriptor it was handed, caught, names the
// document instead; what was caught before, and a longer descriptor path, stay.
TEST_F(Conversion, NamesTheDocumentInWhatItsConverterSaysOfItsDescriptor) {
  // The second line tests where a match ends. With descriptor 5, "/proc/self/fd/50" names another
  // descriptor and must stay, while "/proc/self/fd/5x" has no further digit and becomes
  // "<buffer>.docx".
  dir_.write("Deskmind/vrncvwrd.exe",
             "#!/bin/sh\necho \"vrncvwrd.exe: $1 is odd\"\necho \"${1}0 $1x\"\n"
             "printf '<p>Ein Satz.' > \"$2\"\n");
  ASSERT_EQ(chmod((data_dir_ + "vrncvwrd.exe").c_str(), 0755), 0);
  const int fd = memfd_create("document", MFD_CLOEXEC);
  ASSERT_GE(fd, 3);
  const std::string handed = "/proc/self/fd/" + std::to_string(fd);
  // The earlier text contains the very same path, which shows that only what this run adds is
  // rewritten.
  std::string caught = handed + " before\n";
  // No file of this name exists; its extension alone selects the Word converter.
  const Read outcome = convert("<buffer>.doc", 0, {.caught = &caught}, FilePtr(fdopen(fd, "rb")));
  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(caught,
            handed + " before\nvrncvwrd.exe: <buffer>.doc is odd\n" + handed + "0 <buffer>.docx\n");
}

TEST_F(Conversion, KeepsThePrivateFolderWhenAsked) {
  install("vrncvpdf.exe");
  EXPECT_EQ(convert(dir_.write("report.pdf", "%PDF"), 1).result, 1);
  const std::vector<fs::path> entries = tmp_entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].filename().string().substr(0, 6), "vrncv.");
  // Owner rights only, 0700: other accounts can neither list the kept folder nor open what is in
  // it.
  EXPECT_EQ(fs::status(entries[0]).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::path(args()[2]), entries[0] / "vrncv.html");
  EXPECT_TRUE(fs::is_regular_file(entries[0] / "vrncv.html"));
}

TEST_F(Conversion, FailsWithoutAConverterOrAPlaceForItsOutput) {
  const std::string pdf = dir_.write("report.pdf", "%PDF");
  Read outcome = convert(pdf);  // no converter installed
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.diagnostics.failure, pdf + ": the PDF converter " + data_dir_ +
                                             "vrncvpdf.exe cannot be started: No such file or "
                                             "directory");
  // The private folder is made before the converter is started, so a failed start has to remove it
  // again.
  EXPECT_TRUE(tmp_entries().empty());

  install("vrncvpdf.exe");
  // The converter is installed from here on, so the two failures below come from the place for its
  // output alone.
  temp_html_path_ = "";
  outcome = convert(pdf);
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.diagnostics.failure, pdf + ": no temporary folder for its conversion");
  temp_html_path_ = dir_.path() + "/missing/vrncv.html";
  outcome = convert(pdf);
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.diagnostics.failure, pdf + ": cannot make a private folder for its " +
                                             "conversion in " + dir_.path() +
                                             "/missing: No such file or directory");
  // Neither of the last two attempts got as far as running the converter, which would have
  // recorded its arguments.
  EXPECT_FALSE(fs::exists(dir_.path() + "/args"));
}

// How the converter ended, when it wrote nothing; its own lines on our standard error
// stay as they are.
TEST_F(Conversion, SaysHowAConverterThatWroteNothingEnded) {
  const std::string doc = dir_.write("letter.doc", "DOC");
  const std::string program = data_dir_ + "vrncvwrd.exe";
  struct Case {
    std::string script;
    std::string ending;  // empty: it wrote its output, which is read
    std::string own_line;
  };
  // Output decides, not the exit status: status 0 without output fails as "wrote nothing", while
  // status 3 with output counts as a success and leaves no failure text.
  const Case cases[] = {
      {"echo 'vrncvwrd.exe: no Word document' >&2; exit 1", "failed with exit status 1",
       "vrncvwrd.exe: no Word document\n"},
      {"exit 0", "wrote nothing", ""},
      {"kill -9 $$", "was ended by signal 9", ""},
      {"echo '<p>Ein Satz hier.' > \"$2\"; exit 3", "", ""},
  };
  for (const Case& c : cases) {
    dir_.write("Deskmind/vrncvwrd.exe", "#!/bin/sh\n" + c.script + "\n");
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    const Read outcome = convert(doc);
    EXPECT_EQ(outcome.result, c.ending.empty() ? 1 : 0) << c.script;
    EXPECT_EQ(outcome.diagnostics.failure,
              c.ending.empty() ? "" : doc + ": the Word converter " + program + " " + c.ending);
    EXPECT_EQ(test::read_file(dir_.path() + "/stderr"), c.own_line) << c.script;
    EXPECT_TRUE(tmp_entries().empty());
  }
  // Without any execute bit the start is refused even to root, so the result does not depend on
  // who runs the test.
  ASSERT_EQ(chmod(program.c_str(), 0644), 0);
  EXPECT_EQ(convert(doc).diagnostics.failure,
            doc + ": the Word converter " + program + " cannot be started: Permission denied");
}

// What the converter prints goes to the caller's text instead of our standard error.
TEST_F(Conversion, CatchesTheConvertersOutputWhenAsked) {
  install("vrncvpdf.exe");
  std::string caught;
  const Read outcome = convert(dir_.write("report.pdf", "%PDF"), 0, {.caught = &caught});
  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(caught, "converter output\n");
  EXPECT_EQ(test::read_file(dir_.path() + "/stderr"), "");
}

// Conversions on many threads at once, each with its output caught: each reads its own
// document and catches its own converter's line.
TEST_F(Conversion, ConvertsOnManyThreadsAtOnce) {
  dir_.write(
      "Deskmind/vrncvpdf.exe",
      "#!/bin/sh\necho \"$1\"\nprintf '<p>Dokument %s.' \"$(basename \"$1\" .pdf)\" > \"$2\"\n");
  ASSERT_EQ(chmod((data_dir_ + "vrncvpdf.exe").c_str(), 0755), 0);
  constexpr int THREADS = 8;
  // Sized before the threads start: each thread writes only its own element, and the vectors never
  // reallocate under them.
  std::vector<Read> outcomes(THREADS);
  std::vector<std::string> caught(THREADS);
  std::vector<std::thread> threads;
  for (int i = 0; i < THREADS; ++i) {
    const std::string pdf = dir_.write(std::to_string(i) + ".pdf", "%PDF");
    // i and pdf are captured by value, because the loop has moved on, and its pdf is gone, by the
    // time a thread may use them.
    threads.emplace_back([&, i, pdf] {
      // Calls read directly instead of convert, whose exchange of descriptors 1 and 2 would mix up
      // the threads.
      outcomes[i] = read(pdf, data_dir_, temp_html_path_, 0, {.caught = &caught[i]});
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < THREADS; ++i) {
    const std::string name = std::to_string(i);
    EXPECT_EQ(outcomes[i].sentences, Sentences{"Dokument " + name + "."}) << name;
    EXPECT_EQ(caught[i], dir_.path() + "/" + name + ".pdf\n") << name;
  }
  EXPECT_TRUE(tmp_entries().empty());
}

// A cancel from another thread, as a library's caller might give one: the converter
// ends, nothing of its output is read, the private folder goes, and no later
// conversion through that control starts.
TEST_F(Conversion, ACancelEndsTheConversionForGood) {
  const std::string started = dir_.path() + "/started";
  // The partial output is written first, so there is something that must not be read. The process
  // number goes to a second name and is then renamed, so whoever sees the file finds it complete.
  // exec keeps that number for the sleep, which makes it the process that the cancel has to end.
  dir_.write("Deskmind/vrncvpdf.exe", "#!/bin/sh\nprintf '<p>Ein Teil.' > \"$2\"\necho $$ > '" +
                                          started + ".new'\nmv '" + started + ".new' '" + started +
                                          "'\nexec sleep 60\n");
  const std::string program = data_dir_ + "vrncvpdf.exe";
  ASSERT_EQ(chmod(program.c_str(), 0755), 0);
  const std::string pdf = dir_.write("report.pdf", "%PDF");
  ConversionControl control;
  std::thread canceller([&] {
    // Gives up after 10 seconds and cancels all the same, so that a converter that never started
    // cannot leave this thread waiting.
    for (int i = 0; i < 2000 && !fs::exists(started); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    control.cancel();
  });
  // The conversion stays on the main thread and the cancel comes from the other one, since read
  // returns only when the converter has ended.
  const Read outcome = convert(pdf, 0, {.control = &control});
  canceller.join();
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.sentences, Sentences{});
  EXPECT_EQ(outcome.diagnostics.failure,
            pdf + ": the PDF converter " + program + " " + CONVERSION_CANCELLED);
  EXPECT_TRUE(tmp_entries().empty());
  const pid_t converter = std::stoi(test::read_file(started));
  // Signal 0 only asks whether the process exists. A dead child that nobody waited for would still
  // be found, so -1 shows that the conversion collected it.
  EXPECT_EQ(kill(converter, 0), -1);  // reaped, not only dead

  // With the control already cancelled, the conversion stops one step earlier, at the private
  // folder, and so the message differs from the first one.
  EXPECT_EQ(convert(pdf, 0, {.control = &control}).diagnostics.failure,
            pdf + ": cannot make a private folder for its conversion in " + tmp_ +
                ": Operation canceled");
}

TEST_F(Conversion, RefusesPathsThatWouldNotFitTheArgumentBuffers) {
  install("vrncvpdf.exe");
  // 1021 bytes fit between the two quotes and the terminator of 1024 bytes; 1022 do not.
  const std::string stem = dir_.path() + "/";
  const std::string fits = stem + std::string(1021 - stem.size() - 4, 'x') + ".pdf";
  ASSERT_EQ(fits.size(), 1021u);
  convert(fits);
  // The recorded arguments prove that the converter ran with the longest path allowed, whatever
  // became of the reading.
  ASSERT_EQ(args().size(), 3u);
  EXPECT_EQ(args()[1], fits);
  // Removed so that the check at the end can tell that none of the refused conversions ran the
  // converter.
  fs::remove(dir_.path() + "/args");

  const std::string too_long = stem + std::string(1022 - stem.size() - 4, 'x') + ".pdf";
  const Read refused = convert(too_long);
  EXPECT_EQ(refused.result, 0);
  EXPECT_EQ(refused.diagnostics.failure,
            too_long + ": a path of its conversion is longer than 1023 bytes");
  // The output path is tried at the same length: tmp_, a slash and the filler add up to 1022
  // bytes.
  const std::string long_temp = tmp_ + "/" + std::string(1022 - tmp_.size() - 1, 't');
  temp_html_path_ = long_temp;
  // Asks to keep the private folder, so that one made before the refusal would remain and be found
  // at the end.
  EXPECT_EQ(convert(fits, 1).result, 0);
  temp_html_path_ = tmp_ + "/vrncv.html";
  // The folder's path, a slash, the filler and the closing slash make 1012 bytes; the 12 of
  // "vrncvpdf.exe" bring the program's path to 1024, one more than the 1023 allowed.
  data_dir_ = stem + std::string(1010 - dir_.path().size(), 'd') + "/";
  ASSERT_EQ(data_dir_.size() + std::string("vrncvpdf.exe").size(), 1024u);
  EXPECT_EQ(convert(fits, 1).result, 0);
  EXPECT_FALSE(fs::exists(dir_.path() + "/args"));
  EXPECT_TRUE(tmp_entries().empty());  // refused before the private folder was made
}

}  // namespace
}  // namespace varneth
