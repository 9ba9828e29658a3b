// SPDX-License-Identifier: MIT
// libvarneth from C++: summarises the document at PATH with the program's options and
// prints one line "RELEVANCE<TAB>TEXT" for each sentence, in the order chosen. A
// document that cannot be summarised prints why on standard error and exits with
// status 1.
//
//   c++ -std=c++17 summarize.cc $(pkg-config --cflags --libs varneth) -o summarize
//   ./summarize report.pdf -n5 -o -rreference.txt
//
// Options: -nK (at most K sentences), -pK (K percent of them), -o (document order),
// -sK and -dK (lowest relevance of the best sentence and of the document), -rFILE or
// -hFILE (a reference document), -cLABEL (the document's encoding), -bEXT (read the document's
// bytes from memory as a file ending in EXT, such as .pdf).
#include <varneth/varneth.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

struct SummaryFree {
  void operator()(varneth_summary* summary) const { varneth_summary_free(summary); }
};
using Summary = std::unique_ptr<varneth_summary, SummaryFree>;
struct EngineClose {
  void operator()(varneth_engine* engine) const { varneth_engine_close(engine); }
};
using Engine = std::unique_ptr<varneth_engine, EngineClose>;
struct JobFree {
  void operator()(varneth_job* job) const { varneth_job_free(job); }
};
using Job = std::unique_ptr<varneth_job, JobFree>;
struct OptionsFree {
  void operator()(varneth_options* options) const { varneth_options_free(options); }
};
using Options = std::unique_ptr<varneth_options, OptionsFree>;

// Applies one option argument; the status of its setter, or VARNETH_ERROR_ARGUMENT for
// an option not known.
varneth_status apply(varneth_options* options, const std::string& option, const char* value) {
  if (option.rfind("-n", 0) == 0) return varneth_options_set_sentences(options, std::atoi(value));
  if (option.rfind("-p", 0) == 0) return varneth_options_set_percent(options, std::atoi(value));
  if (option == "-o") return varneth_options_set_document_order(options, 1);
  if (option.rfind("-s", 0) == 0) {
    return varneth_options_set_min_relevance(options, std::atoi(value));
  }
  if (option.rfind("-d", 0) == 0) {
    return varneth_options_set_min_document_relevance(options, std::atoi(value));
  }
  if (option.rfind("-r", 0) == 0 || option.rfind("-h", 0) == 0) {
    return varneth_options_set_reference(options, value);
  }
  if (option.rfind("-c", 0) == 0) return varneth_options_set_encoding(options, value);
  return VARNETH_ERROR_ARGUMENT;
}

std::string file_bytes(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: %s PATH [-nK|-pK] [-o] [-sK] [-dK] [-rFILE|-hFILE] [-cLABEL] [-bEXT]\n",
                 argv[0]);
    return 2;
  }
  // One engine per process, shared by its threads; a job per thread (here one).
  const Engine engine(varneth_engine_open(nullptr));
  if (engine == nullptr || varneth_engine_status(engine.get()) != VARNETH_OK) {
    std::fprintf(stderr, "%s: %s\n", argv[0],
                 engine != nullptr ? varneth_engine_error(engine.get()) : "out of memory");
    return 1;
  }
  const Options options(varneth_options_new());
  const char* in_memory = nullptr;  // the extension to read the bytes as
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    const char* value = argv[i] + (option.size() >= 2 ? 2 : option.size());
    if (option.rfind("-b", 0) == 0) {
      in_memory = value;
      continue;
    }
    const varneth_status status = apply(options.get(), option, value);
    if (status != VARNETH_OK) {
      std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[i], varneth_status_name(status));
      return 2;
    }
  }

  const Job job(varneth_job_new(engine.get()));
  const std::string bytes = in_memory != nullptr ? file_bytes(argv[1]) : std::string();
  const Summary summary(in_memory != nullptr
                            ? varneth_job_summarize_buffer(job.get(), bytes.data(), bytes.size(),
                                                           in_memory, options.get())
                            : varneth_job_summarize_file(job.get(), argv[1], options.get()));
  if (varneth_summary_status(summary.get()) != VARNETH_OK) {
    std::fprintf(stderr, "%s: %s\n", argv[0], varneth_summary_error(summary.get()));
    return 1;
  }
  for (std::size_t i = 0; i < varneth_summary_count(summary.get()); ++i) {
    std::printf("%d\t%s\n", static_cast<int>(varneth_summary_relevance(summary.get(), i)),
                varneth_summary_text(summary.get(), i));
  }
  return 0;
}
