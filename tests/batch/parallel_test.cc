// SPDX-License-Identifier: MIT
// GNU parallel splits a path list over several `varneth` processes: every document
// comes out exactly once, with its own summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "batch/batch_corpus.h"
#include "batch/batch_support.h"

namespace varneth::test {
namespace {

TEST(GnuParallel, GivesEveryDocumentOnceWithItsOwnSummary) {
  if (!std::filesystem::exists("/usr/bin/parallel")) GTEST_SKIP() << "no GNU parallel";
  const TempDir dir;
  const std::string root = make_corpus(dir, 240);
  const RunResult alone = run_batch_command({"--json", root});
  std::map<std::string, nlohmann::json> expected;
  for (nlohmann::json& object : json_lines(alone.out)) {
    expected.emplace(object["path"].get<std::string>(), std::move(object));
  }
  ASSERT_EQ(expected.size(), corpus_documents(root).size());

  const std::string script =
      "find \"$2\" -type f | parallel --will-cite --pipe -N 50 \"$1\" --json --jobs 4 "
      "--files-from -";
  const RunResult split =
      run_program("/bin/sh", {"/bin/sh", "-c", script, "sh", VARNETH_BATCH, root});
  // parallel's status counts the runs that failed: those with a broken document.
  EXPECT_GT(split.status, 0) << split.err;
  EXPECT_LT(split.status, 20) << split.err;
  std::map<std::string, int> seen;
  for (const nlohmann::json& object : json_lines(split.out)) {
    const std::string path = object["path"];
    ++seen[path];
    const auto found = expected.find(path);
    if (found != expected.end()) {
      EXPECT_EQ(object, found->second) << path;
    } else {
      // find lists the files that are no documents too: each is refused.
      EXPECT_TRUE(path.ends_with(".md") || path.ends_with(".csv") || path.ends_with("/txt"))
          << path;
      EXPECT_EQ(object["ok"], false) << path;
    }
  }
  for (const auto& [path, object] : expected) EXPECT_EQ(seen[path], 1) << path;
  for (const auto& [path, count] : seen) EXPECT_EQ(count, 1) << path;
}

}  // namespace
}  // namespace varneth::test
