#include "support/summarize_call.h"

#include <vector>

#include "summary/pipeline.h"

namespace varneth::test {

SummarizeOutcome call_summarize(const SummarizeCall& call) {
  // Exactly the bytes the call may use, so that the sanitizers see a write past them.
  std::vector<char> buffer(summary_buffer_bytes(call.out_size), '\0');
  const auto capacity = static_cast<int32_t>(buffer.size());
  OutputBuffer out{buffer.data(), 0, capacity};
  SummarizeOutcome outcome{};
  outcome.result =
      summarize(call.data_dir.c_str(), call.input_path.c_str(), call.temp_html_path.c_str(),
                call.reference_path ? call.reference_path->c_str() : nullptr, out, call.out_size,
                call.percent_mode, call.amount, call.min_relevance, call.min_doc_relevance,
                call.original_order, call.quiet, call.keep_temp, call.html_output,
                call.encoding_label.empty() ? nullptr : call.encoding_label.c_str(),
                call.utf8_output, &outcome.diagnostics);
  const auto length = static_cast<std::size_t>(out.length);
  outcome.terminated = out.length >= 0 && out.length < capacity && buffer[length] == '\0';
  if (outcome.terminated) outcome.text.assign(out.data, length);
  return outcome;
}

}  // namespace varneth::test
