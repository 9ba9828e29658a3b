// The summariser as one call: read a document (and a reference), weigh its
// sentences, choose and write the summary.
#pragma once

#include <cstdint>

#include "common/diagnostics.h"
#include "summary/output_buffer.h"

namespace varneth {

// Summarises `input_path` into `out` (capacity `out_size` bytes). `data_dir` is a path
// inside the data directory (what follows its last separator is ignored);
// `reference_path` null or empty means no reference. `percent_mode` 1 makes `amount`
// a percentage of the Sentences, else a count. Returns 0 with the summary in `out`,
// or -1 with a message, or nothing when a relevance threshold failed, in `out`.
// Unless `diagnostics` is null, records there why it failed with a message (then and
// only then its `failure` is set) and notes on a document read only up to a limit,
// an empty summary after a failed threshold, and a summary cut at `out_size`.
int32_t summarize(const char* data_dir, const char* input_path, const char* temp_html_path,
                  const char* reference_path, OutputBuffer& out, int32_t out_size,
                  int32_t percent_mode, int32_t amount, int32_t min_relevance,
                  int32_t min_doc_relevance, int16_t original_order, int16_t quiet,
                  int32_t keep_temp, int32_t html_output, Diagnostics* diagnostics = nullptr);

}  // namespace varneth
