// SPDX-License-Identifier: MIT
#include "batch/batch_options.h"

#include <sched.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <thread>

namespace varneth::batch {
namespace {

constexpr const char* NAME = "varneth";

constexpr const char* DESCRIPTION =
    "Summarises documents (HTML, XML, text, PDF, Word) on all cores: for each, the\n"
    "sentences most typical of it, each with its relevance in percent, as text or as\n"
    "JSON Lines, in the order of the input. A PATH that is a folder means every file\n"
    "below it named .htm, .html, .xml, .txt, .pdf or .doc (in any case), in path\n"
    "order; symbolic links below it are not followed.";

constexpr const char* FOOTER =
    "Exit status: 0 when every document was summarised, 1 when one or more could not\n"
    "be, 2 when the command line was refused.";

struct Parsed {
  int sentences = 5;
  int percent = 0;
  int min_relevance = 50;
  int min_document_relevance = 5;
  bool document_order = false;
};

void add_summary_options(CLI::App& app, BatchOptions& options, Parsed& parsed) {
  app.add_option("-n,--sentences", parsed.sentences, "At most N sentences (default 5)")
      ->type_name("N");
  app.add_option("-p,--percent", parsed.percent, "P percent of the sentences instead")
      ->type_name("P");
  app.add_flag("-o,--document-order", parsed.document_order,
               "The sentences in document order, not best first");
  app.add_option("-r,--reference", options.reference, "Weigh the sentences against this document")
      ->type_name("FILE");
  app.add_option("-s,--min-relevance", parsed.min_relevance,
                 "Lowest relevance of the best sentence, in percent (default 50)")
      ->type_name("S");
  app.add_option("-d,--min-document-relevance", parsed.min_document_relevance,
                 "Lowest relevance of the whole document, in percent (default 5)")
      ->type_name("D");
  app.add_option("-c,--encoding", options.encoding,
                 "Read the documents and the reference in this encoding")
      ->type_name("LABEL");
}

void add_batch_options(CLI::App& app, BatchOptions& options) {
  app.add_flag("--json", options.json, "JSON Lines: one object per document");
  app.add_option("-j,--jobs", options.jobs, "Summarise N documents at once (default: all cores)")
      ->type_name("N");
  app.add_option("--files-from", options.files_from,
                 "Also the paths listed in FILE, one a line ('-': standard input)")
      ->type_name("FILE");
  app.add_flag("-0,--null", options.null_separated,
               "The paths of --files-from end in NUL, not in a line feed");
  app.add_flag("--progress")
      ->description(
          "A progress line on standard error (default: when it is a\n"
          "terminal and there are several documents)");
  app.add_flag("--no-progress")->description("No progress line");
  app.add_option("PATH", options.paths, "A document, or a folder of documents")->type_name("");
}

// -n and -p each replace the other, and so do --progress and --no-progress: the later
// one given wins. Returns what is refused, or "".
std::string fill_summary_options(const CLI::App& app, const Parsed& parsed, BatchOptions& options) {
  options.summary.reset(varneth_options_new(), varneth_options_free);
  varneth_options* summary = options.summary.get();
  if (summary == nullptr) return "out of memory";
  bool percent = false;
  for (const CLI::Option* option : app.parse_order()) {
    if (option->check_name("-n")) {
      percent = false;
    } else if (option->check_name("-p")) {
      percent = true;
    } else if (option->check_name("--progress") || option->check_name("--no-progress")) {
      options.progress = option->check_name("--progress");
    }
  }
  if (percent ? varneth_options_set_percent(summary, parsed.percent) != VARNETH_OK
              : varneth_options_set_sentences(summary, parsed.sentences) != VARNETH_OK) {
    return percent ? "-p: P must be 1 to 100" : "-n: N must be 1 or more";
  }
  varneth_options_set_document_order(summary, parsed.document_order ? 1 : 0);
  varneth_options_set_min_relevance(summary, parsed.min_relevance);
  varneth_options_set_min_document_relevance(summary, parsed.min_document_relevance);
  if (app.count("--reference") > 0 &&
      varneth_options_set_reference(summary, options.reference.c_str()) != VARNETH_OK) {
    return "cannot open the reference " + options.reference;
  }
  if (app.count("--encoding") > 0 &&
      varneth_options_set_encoding(summary, options.encoding.c_str()) != VARNETH_OK) {
    return "unknown encoding " + options.encoding;
  }
  return "";
}

int refuse(const std::string& why) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", NAME, why.c_str(), NAME);
  return EXIT_USAGE;
}

}  // namespace

int available_cores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0) {
    return CPU_COUNT(&set);
  }
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::optional<int> parse_batch_options(int argc, char** argv, BatchOptions& options) {
  CLI::App app{DESCRIPTION, NAME};
  app.footer(FOOTER);
  app.set_version_flag("--version", std::string(NAME) + " " + varneth_version(),
                       "Print the version and exit");
  options.jobs = available_cores();
  Parsed parsed;
  add_summary_options(app, options, parsed);
  add_batch_options(app, options);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return EXIT_ALL_SUMMARISED;
  } catch (const CLI::CallForVersion& version) {
    std::printf("%s\n", version.what());
    return EXIT_ALL_SUMMARISED;
  } catch (const CLI::ParseError& error) {
    return refuse(error.what());
  }
  if (options.paths.empty() && !options.files_from) {
    return refuse("no document given: name a PATH or --files-from FILE");
  }
  if (options.null_separated && !options.files_from) return refuse("-0 needs --files-from");
  if (options.jobs < 1) return refuse("--jobs: N must be 1 or more");
  const std::string refused = fill_summary_options(app, parsed, options);
  if (!refused.empty()) return refuse(refused);
  return std::nullopt;
}

}  // namespace varneth::batch
