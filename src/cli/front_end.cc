#include "cli/front_end.h"

#include <cstdio>
#include <vector>

#include "cli/options.h"
#include "summary/pipeline.h"

namespace varneth {

SentenceBudget sentence_budget(const Settings& settings) {
  if (settings.shrink_percent > 0) return {1, settings.shrink_percent};
  return {0, settings.max_sentences};
}

int32_t main(int argc, char** argv) {
  Settings settings;
  if (parse_options(settings, argc, argv) == 0) return -1;

  std::vector<char> buffer(SUMMARY_BUFFER_SIZE, '\0');
  OutputBuffer out{buffer.data(), 0};
  const SentenceBudget budget = sentence_budget(settings);
  summarize(settings.data_dir, settings.input_path, settings.temp_html_path,
            settings.reference_path, out, SUMMARY_BUFFER_SIZE, budget.percent_mode, budget.amount,
            settings.min_relevance, settings.min_doc_relevance, settings.original_order,
            settings.quiet, 0, 0);

  // The summary is written whole: a NUL byte of the document is printed like any other.
  std::fputs("Varneth Summary:\n\n", stdout);
  std::fwrite(out.data, 1, static_cast<std::size_t>(out.length), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  return 0;
}

}  // namespace varneth
