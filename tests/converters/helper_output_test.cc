// SPDX-License-Identifier: MIT
// Running a helper program and taking what it prints: each way it can end.
#include "converters/helper_output.h"

#include <gtest/gtest.h>

namespace varneth::convert {
namespace {

TEST(HelperOutput, TellsPrintedFailedNotStartedAndPrintedTooMuchApart) {
  struct Case {
    std::vector<std::string> args;
    HelperResult result;
    std::string out;  // its first 9 bytes
    std::string error;
  };
  // The bound below is 8 bytes: 8 are still printed, the 9th makes it too much. What the helper
  // writes to its standard error reaches neither out nor error. A failed helper's output is kept,
  // as the "x" before exit 3 shows, and death by a signal counts as failed as well. yes prints
  // without end, so run_helper has to stop at the bound instead of waiting for the program to
  // finish.
  const Case cases[] = {
      {{"/bin/sh", "-c", "printf 'a b'; echo lost >&2"}, HelperResult::printed, "a b", ""},
      {{"/bin/sh", "-c", "printf 12345678"}, HelperResult::printed, "12345678", ""},
      {{"/bin/sh", "-c", "printf x; exit 3"}, HelperResult::failed, "x", "/bin/sh failed"},
      {{"/bin/sh", "-c", "kill -9 $$"}, HelperResult::failed, "", "/bin/sh failed"},
      {{"/nonexistent/helper"}, HelperResult::not_started, "", "cannot start /nonexistent/helper"},
      {{"/bin/sh", "-c", "printf 123456789"},
       HelperResult::printed_too_much,
       "123456789",
       "/bin/sh printed more than 8 bytes"},
      {{"/bin/sh", "-c", "yes"},
       HelperResult::printed_too_much,
       "y\ny\ny\ny\ny",
       "/bin/sh printed more than 8 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    std::string out, error;
    EXPECT_EQ(run_helper(c.args, 8, out, error), c.result);
    EXPECT_EQ(out.substr(0, 9), c.out);
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace varneth::convert
