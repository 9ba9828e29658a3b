// SPDX-License-Identifier: MIT
// The text of the progress line.
#include "batch/progress_line.h"

#include <gtest/gtest.h>

namespace varneth::test {
namespace {

// The time left is the remaining documents divided by the rate: 10 of 40 in 2 seconds is 5.0 per
// second, and 30 / 5 gives 0:06. 9900 left at 100.0 per second are 99 seconds, 1:39.
TEST(ProgressLine, SaysWhatIsDoneHowFastAndWhatIsLeft) {
  struct Case {
    std::size_t done, added;
    // While false, the total gets a plus sign and no time left is given; a rate of zero gives none
    // either.
    bool complete;
    double seconds;
    std::string text;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0, 0, false, 0.0, "varneth: 0 of 0+ documents, 0.0 per second"},
      {10, 40, false, 2.0, "varneth: 10 of 40+ documents, 5.0 per second"},
      {10, 40, true, 2.0, "varneth: 10 of 40 documents, 5.0 per second, 0:06 left"},
      {100, 10000, true, 1.0, "varneth: 100 of 10000 documents, 100.0 per second, 1:39 left"},
      {5, 5, true, 0.5, "varneth: 5 of 5 documents, 10.0 per second, 0:00 left"},
      {0, 7, true, 3.0, "varneth: 0 of 7 documents, 0.0 per second"},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(batch::progress_text(c.done, c.added, c.complete, c.seconds), c.text);
  }
}

}  // namespace
}  // namespace varneth::test
