// SPDX-License-Identifier: MIT
// varneth: summarises many documents at once, on all cores, through the library.
#include <malloc.h>

#include <cstdio>
#include <string>

#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "batch/path_source.h"
#include "batch/printable_text.h"

namespace {

// Each summary allocates and frees a few hundred KB; malloc's default thresholds give
// that back to the system and map it again for every document (a madvise and page
// faults each time). The process keeps it instead: its peak stays what it is.
void keep_freed_memory() {
#ifdef __GLIBC__
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  using namespace varneth::batch;
  keep_freed_memory();
  BatchOptions options;
  if (const std::optional<int> status = parse_batch_options(argc, argv, options)) return *status;
  PathSource source(options.paths, options.files_from, options.null_separated ? '\0' : '\n');
  std::string error;
  if (!source.open(error)) {
    std::fprintf(stderr, "varneth: %s\n", one_line(error).c_str());
    return EXIT_USAGE;
  }
  return run_batch(options, source);
}
