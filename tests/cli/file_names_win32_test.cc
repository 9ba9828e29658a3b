// SPDX-License-Identifier: MIT
// Any file name on Windows: the program takes its command line in UTF-16, so that a
// name with letters above ASCII at the start of the first argument, or with letters
// that the ANSI code page lacks, reaches it whole and opens; the paths it prints are in
// the ANSI code page, '?' for what it lacks. A device's name, with any extension, in
// any case and at the end of any path, is refused as a character device.
#include <gtest/gtest.h>
#include <windows.h>

#include <future>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

const std::string HEADING = "Varneth Summary:\n\n";
const std::string PREFIX = "Varneth-Summarizer: ";

std::wstring in_utf16(const std::string& utf8) {
  std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(
                        CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0)),
                    L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                      static_cast<int>(wide.size()));
  return wide;
}

// The UTF-8 name `name` as the ANSI code page writes it.
std::string in_ansi(const std::string& name) {
  const std::wstring wide = in_utf16(name);
  const int size = static_cast<int>(wide.size());
  std::string ansi(static_cast<std::size_t>(
                       WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, "?", nullptr)),
                   '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), size, ansi.data(), static_cast<int>(ansi.size()), "?",
                      nullptr);
  return ansi;
}

// Writes `bytes` into the file of the UTF-8 name `name` in `folder`, with the wide API.
void write_named(const test::TempDir& folder, const std::string& name, const std::string& bytes) {
  const HANDLE file = CreateFileW(in_utf16(folder.path() + "\\" + name).c_str(), GENERIC_WRITE, 0,
                                  nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << name;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// A document of its own for case `index`: its sentences name it, so that no two
// summaries are alike.
std::string document(int index) {
  const std::string n = std::to_string(index);
  return "Der Leuchtturm Nummer " + n + " steht am Ende der Mole. Sein Licht " + n +
         " reicht weit hinaus auf das Meer. Die Schiffe " + n +
         " finden so den Weg in den Hafen. Nebel verdeckt das Licht " + n + " nur selten.\n";
}

test::RunResult run_in(const test::TempDir& folder, const std::vector<std::string>& args) {
  test::RunOptions options;
  options.cwd = folder.path();
  options.utf8_arguments = true;
  return test::run_summarizer(args, options);
}

// Each document named below is summarised as the same document under a name of plain
// ASCII, and "bung.txt" beside "Übung.txt", which the ANSI start-up code opened in its
// place, is not read: what is printed about a path names it in the ANSI code page.
TEST(AnyFileName, OpensTheFileNamedWhateverLettersItsNameHas) {
  const std::vector<std::string> names = {"Übung.txt", "ÄÖÜ.txt", "Straße.txt", "Ü b.txt",
                                          "日本.txt"};
  const test::TempDir folder;
  write_named(folder, "bung.txt", document(99));
  for (std::size_t i = 0; i < names.size(); ++i) {
    write_named(folder, names[i], document(static_cast<int>(i)));
    write_named(folder, "plain" + std::to_string(i) + ".txt", document(static_cast<int>(i)));
  }
  const test::RunResult unnamed = run_in(folder, {"bung.txt", "-n1"});
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string plain = "plain" + std::to_string(i) + ".txt";
    const test::RunResult expected = run_in(folder, {plain, "-n1"});
    const test::RunResult result = run_in(folder, {names[i], "-n1"});
    EXPECT_EQ(result.out, expected.out) << names[i];
    EXPECT_NE(result.out, unnamed.out) << names[i];
    std::string err = expected.err;
    for (std::size_t at; (at = err.find(plain)) != std::string::npos;) {
      err.replace(at, plain.size(), in_ansi(names[i]));
    }
    EXPECT_EQ(result.err, err) << names[i];
    EXPECT_EQ(result.exit_code, 0u) << names[i];
  }
  // The reference document by such a name too.
  const test::RunResult expected = run_in(folder, {"plain0.txt", "-n2", "-rplain4.txt"});
  EXPECT_EQ(run_in(folder, {"Übung.txt", "-n2", "-r日本.txt"}).out, expected.out);
}

TEST(AnyFileName, PrintsAMissingNameInTheAnsiCodePage) {
  const test::TempDir folder;
  for (const std::string name : {"Übung.txt", "日本.txt", "Straße 日本.txt"}) {
    const std::string ansi = in_ansi(name);
    const test::RunResult result = run_in(folder, {name});
    EXPECT_EQ(result.out, test::as_printed(HEADING + "Error " + ansi + " file not found \n\n"));
    EXPECT_EQ(result.err,
              test::as_printed(PREFIX + ansi +
                               ": cannot open the document: No such file or directory\n"));
    EXPECT_EQ(result.exit_code, 1u) << name;
  }
  EXPECT_NE(in_ansi("日本.txt"), "日本.txt");  // outside the ANSI code page indeed
}

// Every device, with the extensions of each reader and in other forms, runs at once
// with the others; none is opened, and none waits for input.
TEST(AnyFileName, RefusesADevicesNameAsACharacterDevice) {
  std::vector<std::string> names;
  std::vector<std::string> devices = {"NUL", "CON", "CONIN$", "CONOUT$", "PRN", "AUX"};
  for (char digit = '1'; digit <= '9'; ++digit) {
    devices.push_back(std::string("COM") + digit);
    devices.push_back(std::string("LPT") + digit);
  }
  for (const std::string& device : devices) {
    for (const char* extension : {"", ".txt", ".xml", ".pdf", ".doc"}) {
      names.push_back(device + extension);
    }
  }
  for (const char* other : {"nul.TXT", "Con.Xml", "C:\\no\\such\\folder\\lpt1.pdf", "sub/com9.doc",
                            "AUX .txt", "prn.tar.gz", "C:CONIN$", "COM\xC2\xB9.txt"}) {
    names.push_back(other);
  }
  const test::TempDir folder;
  std::vector<std::future<test::RunResult>> runs;
  for (const std::string& name : names) {
    runs.push_back(std::async(std::launch::async, [&folder, name] {
      test::RunOptions options;
      options.cwd = folder.path();
      options.utf8_arguments = true;
      options.timeout_seconds = 20;
      return test::run_summarizer({name}, options);
    }));
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string ansi = in_ansi(names[i]);
    const test::RunResult result = runs[i].get();
    EXPECT_EQ(result.out, test::as_printed(HEADING + "Error " + ansi + " file not found \n\n"));
    EXPECT_EQ(result.err, test::as_printed(PREFIX + ansi +
                                           ": cannot open the document: Is a character device\n"));
    EXPECT_EQ(result.exit_code, 1u) << names[i];
  }
}

// Names that only begin or end like a device's are files like any other.
TEST(AnyFileName, OpensAFileWhoseNameOnlyResemblesADevice) {
  const test::TempDir folder;
  const test::RunResult expected = [&] {
    write_named(folder, "plain.txt", document(1));
    return run_in(folder, {"plain.txt", "-n1"});
  }();
  for (const std::string name : {"CONSOLE.txt", "COM10.txt", "LPT0.txt", "xNUL.txt", "NUL_.txt"}) {
    write_named(folder, name, document(1));
    const test::RunResult result = run_in(folder, {name, "-n1"});
    EXPECT_EQ(result.out, expected.out) << name;
    EXPECT_EQ(result.exit_code, 0u) << name;
  }
}

}  // namespace
}  // namespace varneth
