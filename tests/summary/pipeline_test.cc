#include "summary/pipeline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace varneth {
namespace {

struct Summary {
  int32_t result;
  std::string text;
};

Summary run(const std::string& input, const char* reference, int32_t out_size = 64000,
            int32_t html_output = 0, const std::string& data_dir = "/nowhere/prog") {
  std::vector<char> buffer(64000, '\0');
  OutputBuffer out{buffer.data(), 0};
  testing::internal::CaptureStdout();  // the "Anzahl" line of percent mode
  const int32_t result = summarize(data_dir.c_str(), input.c_str(), "", reference, out, out_size, 1,
                                   100, 50, 5, 0, 0, 0, html_output);
  testing::internal::GetCapturedStdout();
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

TEST(Summarize, WritesHtmlParagraphsWhenAskedTo) {
  test::TempDir dir;
  const std::string input =
      dir.write("a.htm", "<p>Caf&eacute;s &amp; Bars sind voll.<p>Der Wein ist gut und teuer.");
  std::vector<char> buffer(64000, '\0');
  OutputBuffer out{buffer.data(), 0};
  EXPECT_EQ(summarize("/nowhere/", input.c_str(), "", nullptr, out, 64000, 0, 2, 50, 5, 1, 0, 0, 1),
            0);
  EXPECT_EQ(std::string(out.data, static_cast<std::size_t>(out.length)),
            "<p>Caf&eacute;s &amp;Bars sind voll.</p><p>Der Wein ist gut und teuer.</p>");
}

TEST(Summarize, LooksForTheProfileFileInTheDataDirectory) {
  // A profile file that holds the English profile makes an English document German,
  // which changes its summary; what follows the last separator of data_dir is ignored.
  test::TempDir dir;
  const std::string input = std::string(VARNETH_SOURCE_DIR) + "/examples/lighthouses.txt";
  const std::string plain = run(input, nullptr).text;
  std::filesystem::copy_file(std::string(VARNETH_SOURCE_DIR) + "/data/profiles/varneth.en",
                             dir.path() + "/varneth.de");
  EXPECT_NE(run(input, nullptr, 64000, 0, dir.path() + "/tool.exe").text, plain);
  EXPECT_NE(run(input, nullptr, 64000, 0, dir.path() + "/").text, plain);
  EXPECT_EQ(run(input, nullptr, 64000, 0, dir.path()).text, plain);
}

}  // namespace
}  // namespace varneth
