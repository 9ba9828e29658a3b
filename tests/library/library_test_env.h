// SPDX-License-Identifier: MIT
// What the library's tests share: owning handles of what it hands out, and the environment
// in which the library finds no installation and takes its own folder, the build
// folder with the converters, as its data directory.
#pragma once

#include <memory>

#include "varneth/varneth.h"

namespace varneth::test {

struct SummaryFree {
  void operator()(varneth_summary* summary) const { varneth_summary_free(summary); }
};
using SummaryPtr = std::unique_ptr<varneth_summary, SummaryFree>;

struct OptionsFree {
  void operator()(varneth_options* options) const { varneth_options_free(options); }
};
using OptionsPtr = std::unique_ptr<varneth_options, OptionsFree>;

struct EngineClose {
  void operator()(varneth_engine* engine) const { varneth_engine_close(engine); }
};
using EnginePtr = std::unique_ptr<varneth_engine, EngineClose>;

struct JobFree {
  void operator()(varneth_job* job) const { varneth_job_free(job); }
};
using JobPtr = std::unique_ptr<varneth_job, JobFree>;

// Points VARNETH_REGISTRY at a file that does not exist, as the program's runs of the
// tests do. Call it before any thread is started.
void use_no_installation();

}  // namespace varneth::test
