// SPDX-License-Identifier: MIT
// varneth: summarises many documents at once, on all cores, through the library.
#include <cstdio>
#include <string>

#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "batch/path_source.h"

int main(int argc, char** argv) {
  using namespace varneth::batch;
  BatchOptions options;
  if (const std::optional<int> status = parse_batch_options(argc, argv, options)) return *status;
  PathSource source(options.paths, options.files_from, options.null_separated ? '\0' : '\n');
  std::string error;
  if (!source.open(error)) {
    std::fprintf(stderr, "varneth: %s\n", error.c_str());
    return EXIT_USAGE;
  }
  return run_batch(options, source);
}
