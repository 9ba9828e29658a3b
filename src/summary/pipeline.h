// The summariser as one call: read a document (and a reference), weigh its
// sentences, choose and write the summary.
#pragma once

#include <cstdint>

#include "common/diagnostics.h"
#include "reader/converter.h"
#include "summary/output_buffer.h"

namespace varneth {

// Summarises `input_path` into `out`: a summary of at most `out_size` characters with
// its terminator, which in UTF-8 needs summary_buffer_bytes(out_size) bytes of the
// buffer's capacity (it is cut shorter where the capacity holds less), a message of
// at most `out_size` bytes. `data_dir` is a path inside the data directory (what
// follows its last separator is ignored); `reference_path` null or empty means no
// reference. `percent_mode` 1 makes `amount` a percentage of the Sentences, else a
// count. `encoding_label`, unless null or empty, names the encoding of the input and
// the reference (encoding/encoding_label.h); otherwise each file's first bytes decide
// it. The summary is printed in UTF-8 when `utf8_output` is 1 or the input was read
// in any encoding but Windows-1252, else in Windows-1252. Returns 0 with the summary
// in `out`, or -1 with a message, or nothing when a relevance threshold failed, in
// `out`. Unless `diagnostics` is null, records there why it failed with a message
// (then and only then its `failure` is set) and notes on a document read only up to a
// limit, a declared encoding that was ignored, an empty summary after a failed
// threshold, and a summary cut at `out_size`.
// `conversion` says where a converter's output goes and which control may end it.
int32_t summarize(const char* data_dir, const char* input_path, const char* temp_html_path,
                  const char* reference_path, OutputBuffer& out, int32_t out_size,
                  int32_t percent_mode, int32_t amount, int32_t min_relevance,
                  int32_t min_doc_relevance, int16_t original_order, int16_t quiet,
                  int32_t keep_temp, int32_t html_output, const char* encoding_label,
                  int32_t utf8_output, Diagnostics* diagnostics = nullptr,
                  const ConversionSetup& conversion = {});

}  // namespace varneth
