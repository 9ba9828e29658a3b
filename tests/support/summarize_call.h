// SPDX-License-Identifier: MIT
// One call of summarize with named arguments, for the tests and fuzz targets that call
// the pipeline directly: each field defaults to what the front end passes for a plain
// `-n5` run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/diagnostics.h"
#include "summary/pipeline.h"

namespace varneth::test {

// The arguments of summarize in their order, the output buffer given by its size.
struct SummarizeCall {
  std::string data_dir = "/nowhere/Varneth-Summarizer";
  std::string input_path{};
  std::string temp_html_path{};
  std::optional<std::string> reference_path{};  // none: a null pointer
  int32_t out_size = 64000;
  int32_t percent_mode = 0;
  int32_t amount = 5;
  int32_t min_relevance = 50;
  int32_t min_doc_relevance = 5;
  int16_t original_order = 0;
  int16_t quiet = 0;
  int32_t keep_temp = 0;
  int32_t html_output = 0;
  std::string encoding_label{};  // empty: a null pointer
  int32_t utf8_output = 0;
  // The input's bytes, read from a memory stream; `input_path` then only names them.
  std::optional<std::string> input_bytes{};
  bool inspect = false;  // record the Sentences written
};

// A Sentence as the pipeline's inspector saw it written.
struct WrittenSentence {
  std::string text;  // the units of its text that were written
  int32_t relevance;
  std::size_t full_length;  // of its whole text

  friend bool operator==(const WrittenSentence&, const WrittenSentence&) = default;
};

struct SummarizeOutcome {
  int32_t result;
  std::string text;  // the bytes written to the output buffer
  bool terminated;   // the length in range and a NUL behind the text
  Diagnostics diagnostics;
  SummaryReport report;
  std::vector<WrittenSentence> written;  // with `call.inspect`
  bool inspected;                        // the inspector was called
};

// Calls summarize with a zero-filled buffer of summary_buffer_bytes(call.out_size)
// bytes and records its diagnostics and report. REQUIRES: call.out_size >= 1.
SummarizeOutcome call_summarize(const SummarizeCall& call);

}  // namespace varneth::test
