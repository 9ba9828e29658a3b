// SPDX-License-Identifier: MIT
#include "library/converter_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace varneth {
namespace {

using Notes = std::vector<std::string>;

// One note a line, in order, without empty ones, also for a last line without its
// line feed.
TEST(ConverterNotes, AreTheLinesPrinted) {
  const std::pair<const char*, Notes> cases[] = {
      {"", {}},
      {"\n\n", {}},
      {"vrncvpdf.exe: <buffer>.pdf is not a readable PDF document\n",
       {"vrncvpdf.exe: <buffer>.pdf is not a readable PDF document"}},
      {"first\n\nsecond\nthird without its line feed",
       {"first", "second", "third without its line feed"}},
  };
  for (const auto& [caught, notes] : cases) EXPECT_EQ(converter_notes(caught), notes) << caught;
}

}  // namespace
}  // namespace varneth
