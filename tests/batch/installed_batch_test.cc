// `varneth` installed below a prefix: it finds its library and, through it, the
// installation's converters, without VARNETH_REGISTRY and from any folder.
#include <gtest/gtest.h>

#include "batch/batch_support.h"
#include "converters/installation.h"

namespace varneth::test {
namespace {

TEST(InstalledBatch, SummarisesPdfAndWordThroughItsInstallation) {
  const std::unique_ptr<Installation> installation = install_build();
  ASSERT_EQ(installation->install.status, 0) << installation->install.err;
  const std::string command = installation->prefix + "/bin/varneth";
  const std::vector<std::string> documents = {converter_fixture("english.pdf"),
                                              converter_fixture("german.doc")};
  RunOptions options;
  options.env = {{"VARNETH_REGISTRY", ""}, {"TMPDIR", installation->tmp}, {"LD_LIBRARY_PATH", ""}};
  options.cwd = "/";
  const RunResult result =
      run_program(command, {command, "--json", documents[0], documents[1]}, options);
  EXPECT_EQ(result.status, 0) << result.err;
  const std::vector<nlohmann::json> objects = json_lines(result.out);
  ASSERT_EQ(objects.size(), 2u);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    SCOPED_TRACE(documents[i]);
    expect_agreement(json_view(objects[i]),
                     program_summary(documents[i], {"-n5", "-u"}, installation->program, options));
  }
}

}  // namespace
}  // namespace varneth::test
