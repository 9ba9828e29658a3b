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
  varneth_options options;
  varneth_options_init(&options);
  const char* in_memory = nullptr;  // the extension to read the bytes as
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    const char* value = argv[i] + (option.size() >= 2 ? 2 : option.size());
    if (option.rfind("-n", 0) == 0) {
      options.sentences = std::atoi(value);
      options.percent = 0;
    } else if (option.rfind("-p", 0) == 0) {
      options.percent = std::atoi(value);
      options.sentences = 0;
    } else if (option == "-o") {
      options.document_order = 1;
    } else if (option.rfind("-s", 0) == 0) {
      options.min_relevance = std::atoi(value);
    } else if (option.rfind("-d", 0) == 0) {
      options.min_document_relevance = std::atoi(value);
    } else if (option.rfind("-r", 0) == 0 || option.rfind("-h", 0) == 0) {
      options.reference_path = value;
    } else if (option.rfind("-c", 0) == 0) {
      options.encoding = value;
    } else if (option.rfind("-b", 0) == 0) {
      in_memory = value;
    } else {
      std::fprintf(stderr, "%s: unknown option %s\n", argv[0], argv[i]);
      return 2;
    }
  }

  const std::string bytes = in_memory != nullptr ? file_bytes(argv[1]) : std::string();
  const Summary summary(in_memory != nullptr ? varneth_summarize_buffer(bytes.data(), bytes.size(),
                                                                        in_memory, &options)
                                             : varneth_summarize_file(argv[1], &options));
  if (!varneth_summary_ok(summary.get())) {
    std::fprintf(stderr, "%s: %s\n", argv[0], varneth_summary_error(summary.get()));
    return 1;
  }
  for (std::size_t i = 0; i < varneth_summary_count(summary.get()); ++i) {
    std::printf("%d\t%s\n", static_cast<int>(varneth_summary_relevance(summary.get(), i)),
                varneth_summary_text(summary.get(), i));
  }
  return 0;
}
