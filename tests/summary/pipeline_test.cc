#include "summary/pipeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace varneth {
namespace {

struct Summary {
  int32_t result;
  std::string text;
};

Summary run(const std::string& input, const char* reference, int32_t out_size = 64000) {
  std::vector<char> buffer(64000, '\0');
  OutputBuffer out{buffer.data(), 0};
  const int32_t result = summarize("/nowhere/prog", input.c_str(), "", reference, out, out_size,
                                   1, 100, 50, 5, 0, 0, 0, 0);
  EXPECT_EQ(buffer[static_cast<std::size_t>(out.length)], '\0');
  return {result, std::string(out.data, static_cast<std::size_t>(out.length))};
}

TEST(Summarize, ChecksBothFilesBeforeReading) {
  test::TempDir dir;
  const std::string input = dir.write("a.txt", "");
  const std::string missing = dir.path() + "/missing.txt";
  const std::string missing_ref = dir.path() + "/missing.htm";

  Summary summary = run(missing, nullptr);
  EXPECT_EQ(summary.result, -1);
  EXPECT_EQ(summary.text, "Error " + missing + " file not found \n");

  summary = run(input, missing_ref.c_str());
  EXPECT_EQ(summary.result, -1);
  EXPECT_EQ(summary.text, "Error " + missing_ref + " file not found");

  summary = run(missing, missing_ref.c_str());
  EXPECT_EQ(summary.text, "Error " + missing + " file not found \n");
}

TEST(Summarize, ReportsADocumentWithoutSummary) {
  test::TempDir dir;
  const std::string input = dir.write("a.rtf", "Ein Satz mit Text.");
  for (const char* reference : {static_cast<const char*>(nullptr), ""}) {
    const Summary summary = run(input, reference);
    EXPECT_EQ(summary.result, -1);
    EXPECT_EQ(summary.text, "Zusammenfassung konnte nicht erstellt werden");
  }
  // A path that does not fit a settings field is refused rather than cut.
  const Summary too_long = run(dir.path() + "/" + std::string(1100, 'x') + ".txt", nullptr);
  EXPECT_EQ(too_long.text, "Zusammenfassung konnte nicht erstellt werden");
}

TEST(Summarize, CutsAMessageToTheBuffer) {
  const Summary summary = run("/nowhere/missing.txt", nullptr, 12);
  EXPECT_EQ(summary.text, "Error /nowh");  // 11 bytes and the terminator
}

}  // namespace
}  // namespace varneth
