#include "common/file_access.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/temp_dir.h"

namespace varneth {
namespace {

TEST(OpenForReading, OpensOnlyFilesAndSaysWhyNot) {
  test::TempDir dir;
  const std::string file = dir.write("a.txt", "Text");
  ASSERT_EQ(mkdir((dir.path() + "/folder.txt").c_str(), 0700), 0);
  struct Case {
    std::string path;
    std::string reason;  // empty: it opens
  };
  const Case cases[] = {
      {file, ""},
      {dir.path() + "/missing.txt", "No such file or directory"},
      {dir.path() + "/folder.txt", "Is a directory"},
      {file + "/below.txt", "Not a directory"},
  };
  for (const Case& c : cases) {
    std::string reason = "untouched";
    const FilePtr opened = open_for_reading(c.path.c_str(), &reason);
    EXPECT_EQ(opened != nullptr, c.reason.empty()) << c.path;
    EXPECT_EQ(reason, c.reason.empty() ? "untouched" : c.reason) << c.path;
    EXPECT_EQ(open_for_reading(c.path.c_str()) != nullptr, c.reason.empty()) << c.path;
  }
}

}  // namespace
}  // namespace varneth
