// SPDX-License-Identifier: MIT
// The paths `varneth` summarises: a folder's documents in path order, the list file's
// paths, and what cannot be read.
#include "batch/folder_walk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "batch/document_names.h"
#include "batch/path_source.h"
#include "support/temp_dir.h"

namespace varneth::test {
namespace {

namespace fs = std::filesystem;
using batch::FolderWalk;
using batch::PathSource;
using batch::WalkEntry;

// Builds small trees and list files in a temporary folder, then compares what FolderWalk and
// PathSource yield with paths written out by hand. The helpers drain a walk or a source through
// next() until it returns false. A walk reports trouble inside an entry, while a source reports it
// from open() beforehand or from read_error() once next() has ended.
void touch(const fs::path& path, const std::string& bytes = "Text.") {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << bytes;
}

std::vector<WalkEntry> all_of(FolderWalk walk) {
  std::vector<WalkEntry> entries;
  for (WalkEntry entry; walk.next(entry);) entries.push_back(entry);
  return entries;
}

std::vector<std::string> paths_of(const std::vector<WalkEntry>& entries) {
  std::vector<std::string> paths;
  for (const WalkEntry& entry : entries) {
    // Not fatal, so the remaining paths are still collected and the later comparison shows the
    // whole list.
    EXPECT_EQ(entry.error, "") << entry.path;
    paths.push_back(entry.path);
  }
  return paths;
}

// The dot is required but a name before it is not: ".txt" counts and "txt" does not. Only the last
// extension decides, as in "a.tar.txt".
TEST(DocumentNames, AreTheReadExtensionsInAnyCase) {
  // clang-format off
  const std::vector<std::pair<std::string, bool>> cases = {
      {"a.htm", true}, {"a.HTML", true}, {"a.Xml", true}, {"a.txt", true}, {"A.PDF", true},
      {"a.doc", true}, {".txt", true}, {"a.tar.txt", true},
      {"a.docx", false}, {"a.text", false}, {"txt", false}, {"a.txt~", false}, {"a.md", false},
      {"a.h\xc3\xa4tml", false}, {"", false},
  };
  // clang-format on
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(batch::is_document_name(name), expected) << name;
  }
}

TEST(FolderWalk, GivesTheDocumentsBelowAFolderInPathOrder) {
  const TempDir dir;
  const fs::path root = fs::path(dir.path()) / "root";
  // The names pin byte order over whole paths. '-' (0x2d), '.' (0x2e) and '/' (0x2f) give b-c.htm,
  // b.txt, b/c.txt, whereas sorting the bare name "b" first would put b/c.txt ahead of both.
  // Capitals precede small letters, so B.TXT comes before a.doc.
  for (const char* name :
       {"b.txt", "b/c.txt", "B.TXT", "b-c.htm", ".hidden.txt", ".hid/x.htm",
        "sub/deep/deeper/z.Xml", "folder.txt/inner.pdf", "notes.md", "sub/readme", "a.doc"}) {
    touch(root / name);
  }
  // None of the three links may add a path, though link.txt is named as a document. The one in sub
  // points back at the root, so a walk that followed it would enter the same tree again and again.
  fs::create_symlink(root / "b.txt", root / "link.txt");
  fs::create_symlink(root / "sub", root / "linked-folder");
  fs::create_symlink(root, root / "sub" / "loop");
  // A FIFO with a document's name is left out; opening one to read blocks until a writer comes.
  ASSERT_EQ(mkfifo((root / "fifo.txt").c_str(), 0600), 0);

  const std::string r = root.string() + "/";
  const std::vector<std::string> expected = {r + ".hid/x.htm",
                                             r + ".hidden.txt",
                                             r + "B.TXT",
                                             r + "a.doc",
                                             r + "b-c.htm",
                                             r + "b.txt",
                                             r + "b/c.txt",
                                             r + "folder.txt/inner.pdf",
                                             r + "sub/deep/deeper/z.Xml"};
  EXPECT_EQ(paths_of(all_of(FolderWalk(root.string()))), expected);
  // A folder named with a final slash gives the same paths.
  EXPECT_EQ(paths_of(all_of(FolderWalk(r))), expected);
}

TEST(FolderWalk, NamesAFolderThatCannotBeRead) {
  const TempDir dir;
  const std::string missing = dir.path() + "/gone";
  const std::vector<WalkEntry> entries = all_of(FolderWalk(missing));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].path, missing);
  // The failure arrives as an ordinary entry carrying both path and message, so a caller has to
  // look at error before using the path.
  EXPECT_EQ(entries[0].error, missing + ": cannot read the folder: No such file or directory");
  // An empty folder gives nothing.
  fs::create_directory(dir.path() + "/empty");
  EXPECT_TRUE(all_of(FolderWalk(dir.path() + "/empty")).empty());
}

std::vector<std::string> source_paths(PathSource& source) {
  std::string error;
  // The order matters: open() comes before the first next(), and read_error() is asked after the
  // last one, since a false next() can mean the end or a failure.
  EXPECT_TRUE(source.open(error)) << error;
  std::vector<std::string> paths;
  for (WalkEntry entry; source.next(entry);) paths.push_back(entry.path);
  EXPECT_EQ(source.read_error(), "");
  return paths;
}

TEST(PathSource, GivesThePathsThenTheListWithFoldersWalked) {
  const TempDir dir;
  touch(dir.path() + "/folder/one.txt");
  touch(dir.path() + "/folder/two.htm");
  const std::string folder = dir.path() + "/folder";
  // The explicit lengths keep the NUL bytes, at which a plain C string would end: 12 characters
  // and 2 NULs make 14, and 1 + 8 + 1 make 10. Both lists hold an empty item, which yields no
  // path, and the first ends without a separator.
  const std::vector<std::pair<char, std::string>> lists = {
      {'\n', "listed a.txt\n\n" + folder + "\nlast.pdf"},
      {'\0', std::string("listed a.txt\0\0", 14) + folder + std::string("\0last.pdf\0", 10)},
  };
  for (const auto& [separator, bytes] : lists) {
    const std::string list = dir.write("list", bytes);
    PathSource source({"given.txt", folder}, list, separator);
    // The folder is given twice, directly and in the list, and is walked both times: duplicates
    // stay. given.txt, which the test never creates, passes through as it is.
    const std::vector<std::string> expected = {
        "given.txt",         folder + "/one.txt", folder + "/two.htm", "listed a.txt",
        folder + "/one.txt", folder + "/two.htm", "last.pdf"};
    EXPECT_EQ(source_paths(source), expected) << int(separator);
  }
  // With NUL separators a line feed is part of a path.
  PathSource source({}, dir.write("nul-list", std::string("a\nb.txt\0", 8)), '\0');
  EXPECT_EQ(source_paths(source), std::vector<std::string>{"a\nb.txt"});
}

TEST(PathSource, SaysWhenTheListCannotBeOpenedOrRead) {
  const TempDir dir;
  PathSource missing({}, dir.path() + "/no-list", '\n');
  std::string error;
  EXPECT_FALSE(missing.open(error));
  EXPECT_EQ(error, dir.path() + "/no-list: cannot open the list: No such file or directory");

  // On Linux a folder can be opened for reading and fails only at the read. So open() succeeds,
  // the given path still comes out, and the error shows after next() returns false.
  PathSource folder({"first.txt"}, dir.path(), '\n');
  ASSERT_TRUE(folder.open(error));
  WalkEntry entry;
  ASSERT_TRUE(folder.next(entry));
  EXPECT_EQ(entry.path, "first.txt");
  EXPECT_FALSE(folder.next(entry));
  EXPECT_EQ(folder.read_error(), dir.path() + ": cannot read the list: Is a directory");
}

}  // namespace
}  // namespace varneth::test
