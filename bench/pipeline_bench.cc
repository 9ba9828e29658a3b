// SPDX-License-Identifier: MIT
// Time of one whole summary (read, count, weigh, score, select, write) on generated
// documents: a news article, a long report, and a document that repeats one line
// thousands of times, which makes one long run for the repeat passes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "generated_file.h"
#include "summary/pipeline.h"

namespace {

// About `bytes` bytes of HTML made of varied German sentences.
// clang-format off
std::string report_html(std::size_t bytes) {
  const char* subjects[] = {"Die Stadtwerke", "Der Rat der Stadt", "Die neue Schule",
                            "Ein Sprecher der Polizei", "Die Feuerwehr", "Der Verein"};
  const char* verbs[] = {"berichtete", "erkl\xE4rte", "beschloss", "plante", "pr\xFC" "fte"};
  const char* objects[] = {"den Bau einer Br\xFC" "cke", "die Preise f\xFCr Strom",
                           "einen neuen Spielplatz", "die Sanierung der Stra\xDF" "en",
                           "den Haushalt des Jahres", "ein Fest am Hafen"};
  std::string html = "<html><head><title>Bericht</title></head><body>\n";
  for (unsigned i = 0; html.size() < bytes; ++i) {
    html += "<p>";
    for (unsigned k = 0; k < 4; ++k) {
      const unsigned n = i * 4 + k;
      html += std::string(subjects[n % 6]) + " " + verbs[(n / 6) % 5] + " am Montag " +
              objects[(n / 30) % 6] + ", sagte Dr. M&uuml;ller. ";
    }
    html += "</p>\n";
  }
  return html + "</body></html>\n";
}
// clang-format on

constexpr int32_t OUT_SIZE = 64000;

// summarize as the front end calls it for "FILE -n5": no reference, no installation,
// the default thresholds, ranked plain text.
int32_t summarize_n5(const std::string& path, varneth::OutputBuffer& out) {
  return varneth::summarize(/*data_dir=*/"/nowhere/", path.c_str(), /*temp_html_path=*/"",
                            /*reference_path=*/"", out, OUT_SIZE, /*percent_mode=*/0,
                            /*amount=*/5, /*min_relevance=*/50, /*min_doc_relevance=*/5,
                            /*original_order=*/0, /*quiet=*/0, /*keep_temp=*/0,
                            /*html_output=*/0);
}

void summarize_file(benchmark::State& state, const GeneratedFile& file) {
  std::vector<char> buffer(varneth::summary_buffer_bytes(OUT_SIZE));
  for (auto _ : state) {
    buffer[0] = '\0';
    varneth::OutputBuffer out{buffer.data(), 0, static_cast<int32_t>(buffer.size())};
    benchmark::DoNotOptimize(summarize_n5(file.path(), out));
    benchmark::DoNotOptimize(out.length);
  }
}

void BM_SummarizeReport(benchmark::State& state) {
  const GeneratedFile file(".htm", report_html(static_cast<std::size_t>(state.range(0))));
  summarize_file(state, file);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SummarizeReport)
    ->Arg(20 << 10)
    ->Arg(200 << 10)
    ->Arg(2 << 20)
    ->Unit(benchmark::kMillisecond);

void BM_SummarizeRepeatedLines(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 6000; ++i) text += "Das ist ein Satz.\n";
  const GeneratedFile file(".txt", text);
  summarize_file(state, file);
}
BENCHMARK(BM_SummarizeRepeatedLines)->Unit(benchmark::kMillisecond);

}  // namespace
