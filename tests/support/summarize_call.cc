// SPDX-License-Identifier: MIT
#include "support/summarize_call.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "summary/pipeline.h"
#include "support/test_platform.h"

namespace varneth::test {

// Lends summarize a local buffer and the strings of `call`, then copies whatever the caller needs
// into the outcome, so nothing in the result points back into the buffer.
SummarizeOutcome call_summarize(const SummarizeCall& call) {
  // Exactly the bytes the call may use, so that the sanitizers see a write past them.
  std::vector<char> buffer(summary_buffer_bytes(call.out_size), '\0');
  const auto capacity = static_cast<int32_t>(buffer.size());
  OutputBuffer out{buffer.data(), 0, capacity};
  SummarizeOutcome outcome{};
  FilePtr input_file;
  // Without input bytes the stream stays null. The stream may read straight from
  // `call.input_bytes`, which outlives this function.
  if (call.input_bytes) {
    input_file.reset(open_bytes_stream(*call.input_bytes));
  }
  SummaryInspector inspect;
  if (call.inspect) {
    // The lambda holds `outcome` by reference, so it must run before the return. It copies the
    // first `p.length` bytes of each text, because the outcome keeps no pointer to a Sentence.
    inspect = [&outcome](const Document&, const std::vector<PrintedSentence>& printed) {
      outcome.inspected = true;
      for (const PrintedSentence& p : printed) {
        outcome.written.push_back(
            {p.sentence->text.substr(0, p.length), p.relevance, p.sentence->text.size()});
      }
    };
  }
  outcome.result = summarize(
      call.data_dir.c_str(), call.input_path.c_str(), call.temp_html_path.c_str(),
      call.reference_path ? call.reference_path->c_str() : nullptr, out, call.out_size,
      call.percent_mode, call.amount, call.min_relevance, call.min_doc_relevance,
      call.original_order, call.quiet, call.keep_temp, call.html_output,
      {.encoding_label = call.encoding_label.empty() ? nullptr : call.encoding_label.c_str(),
       .utf8_output = call.utf8_output,
       .diagnostics = &outcome.diagnostics,
       .report = &outcome.report,
       .input_file = std::move(input_file),
       .inspector = inspect});
  const auto length = static_cast<std::size_t>(out.length);
  // The range checks come first: a negative length, turned into a huge index by the cast above,
  // must never reach `buffer[length]`.
  outcome.terminated = out.length >= 0 && out.length < capacity && buffer[length] == '\0';
  if (outcome.terminated) outcome.text.assign(out.data, length);
  return outcome;
}

}  // namespace varneth::test
