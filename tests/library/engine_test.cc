// SPDX-License-Identifier: MIT
// The engine: opened without an installation, through the registry file it is given or
// as the program finds its own; why it cannot summarise, and that its jobs then fail
// so; that it reads its installation once, when it is opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "library/library_support.h"
#include "library/library_test_env.h"
#include "library/stand_in_installation.h"
#include "support/temp_dir.h"
#include "varneth/varneth.h"

namespace varneth {
namespace {

using test::EnginePtr;
using test::JobPtr;
using test::SummaryPtr;

const std::string SOURCE = VARNETH_SOURCE_DIR;
const std::string KAFFEE = SOURCE + "/examples/kaffee.txt";

// A converter that writes two sentences, so that a PDF shows which one ran.
const std::string WRITES_SENTENCES =
    "printf '<p>Der Leuchtturm steht am Hafen.</p><p>Der Leuchtturm leuchtet jede Nacht.</p>' "
    "> \"$2\"\n";

class Engine : public testing::Test {
 protected:
  void SetUp() override { test::use_no_installation(); }
  test::TempDir dir_;
};

TEST_F(Engine, OpensWithoutAnInstallationAndSummarisesAsTheOneCallForm) {
  const EnginePtr engine(varneth_engine_open(nullptr));
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(varneth_engine_status(engine.get()), VARNETH_OK);
  EXPECT_STREQ(varneth_engine_error(engine.get()), "");
  const JobPtr job(varneth_job_new(engine.get()));
  const SummaryPtr by_job(varneth_job_summarize_file(job.get(), KAFFEE.c_str(), nullptr));
  const SummaryPtr by_call(varneth_summarize_file(KAFFEE.c_str(), nullptr));
  EXPECT_EQ(varneth_summary_status(by_job.get()), VARNETH_OK);
  EXPECT_EQ(test::library_view(by_job.get()).sentences,
            test::library_view(by_call.get()).sentences);
}

// An engine that cannot summarise says why, and every summary of its jobs fails so.
TEST_F(Engine, SaysWhyItCannotSummarise) {
  const std::string missing = dir_.path() + "/missing.reg";
  const std::string too_long = dir_.write(
      "long.reg", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Varneth\\Hoverly]\n\"Path\"=\"/" +
                      std::string(1100, 'a') + "\"\n");
  struct Case {
    std::string registry;
    std::string error;
  };
  const Case cases[] = {
      {missing, missing + ": cannot open the registry file: No such file or directory"},
      {too_long, "installation path in " + too_long + " longer than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.registry);
    const EnginePtr engine(varneth_engine_open(c.registry.c_str()));
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(varneth_engine_status(engine.get()), VARNETH_ERROR_INSTALLATION);
    EXPECT_TRUE(std::string(varneth_engine_error(engine.get())).starts_with(c.error))
        << varneth_engine_error(engine.get());
    const JobPtr job(varneth_job_new(engine.get()));
    const SummaryPtr summary(varneth_job_summarize_file(job.get(), KAFFEE.c_str(), nullptr));
    EXPECT_EQ(varneth_summary_status(summary.get()), VARNETH_ERROR_INSTALLATION);
    EXPECT_STREQ(varneth_summary_error(summary.get()), varneth_engine_error(engine.get()));
  }
  // The environment's registry file is found as the program finds it.
  setenv("VARNETH_REGISTRY", too_long.c_str(), 1);
  const EnginePtr from_environment(varneth_engine_open(nullptr));
  EXPECT_EQ(varneth_engine_status(from_environment.get()), VARNETH_ERROR_INSTALLATION);
  test::use_no_installation();
}

TEST_F(Engine, TakesNullWhereItHasNoEngine) {
  EXPECT_EQ(varneth_engine_status(nullptr), VARNETH_ERROR_ARGUMENT);
  EXPECT_STRNE(varneth_engine_error(nullptr), "");
  EXPECT_EQ(varneth_job_new(nullptr), nullptr);
  varneth_engine_close(nullptr);
}

// The installation is read when the engine opens: its converter runs although the
// registry file is gone, and an engine opened since does not find it.
TEST_F(Engine, ReadsItsInstallationOnce) {
  const test::StandInInstallation installation(WRITES_SENTENCES);
  const std::string pdf = installation.write("report.pdf", "%PDF-1.4");
  const EnginePtr engine(varneth_engine_open(installation.registry().c_str()));
  ASSERT_EQ(varneth_engine_status(engine.get()), VARNETH_OK);
  std::filesystem::remove(installation.registry());
  const JobPtr job(varneth_job_new(engine.get()));
  for (int round = 0; round < 2; ++round) {
    const SummaryPtr summary(varneth_job_summarize_file(job.get(), pdf.c_str(), nullptr));
    ASSERT_EQ(varneth_summary_status(summary.get()), VARNETH_OK)
        << varneth_summary_error(summary.get());
    ASSERT_GT(varneth_summary_count(summary.get()), 0u);
    EXPECT_TRUE(std::string(varneth_summary_text(summary.get(), 0)).starts_with("Der Leuchtturm"));
  }
  const EnginePtr later(varneth_engine_open(installation.registry().c_str()));
  EXPECT_EQ(varneth_engine_status(later.get()), VARNETH_ERROR_INSTALLATION);
  EXPECT_TRUE(installation.conversion_folders().empty());
}

}  // namespace
}  // namespace varneth
