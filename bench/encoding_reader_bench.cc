// SPDX-License-Identifier: MIT
// The reader alone on the documents named on the command line (bench/run-encodings
// passes each document in Windows-1252, UTF-8 and UTF-16): read_document with its
// encoding detected, as the pipeline reads it, one fresh Document per iteration. Reports
// the bytes read per second and the Sentences made.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "reader/document_reader.h"

namespace {

void BM_Read(benchmark::State& state, const std::string& path) {
  int32_t sentences = 0;
  for (auto _ : state) {
    auto document = std::make_unique<varneth::Document>();
    document->path = path;
    benchmark::DoNotOptimize(varneth::read_document(*document, {}, "", 0));
    sentences = document->sentence_count;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(path)));
  state.counters["sentences"] = sentences;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: encoding_reader_bench [benchmark options] DOCUMENT...\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string path = argv[i];
    benchmark::RegisterBenchmark(("Read/" + path.substr(path.find_last_of('/') + 1)).c_str(),
                                 BM_Read, path)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
