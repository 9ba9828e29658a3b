// SPDX-License-Identifier: MIT
#include "batch/batch_options.h"

#include <sched.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <thread>

#include "batch/library_options.h"
#include "batch/printable_text.h"

namespace varneth::batch {
namespace {

constexpr const char* NAME = "varneth";

// The extensions named here repeat the list in document_names.cc; the two must change together.
constexpr const char* DESCRIPTION =
    "Summarises documents (HTML, XML, text, PDF, Word) on all cores: for each, the\n"
    "sentences most typical of it, each with its relevance in percent, as text or as\n"
    "JSON Lines, in the order of the input. A PATH that is a folder means every file\n"
    "below it named .htm, .html, .xml, .txt, .pdf or .doc (in any case), in path\n"
    "order; symbolic links below it are not followed.";

constexpr const char* FOOTER =
    "Exit status: 0 when every document was summarised, 1 when one or more could not\n"
    "be, 2 when the command line was refused.";

// Each option is bound to its field by reference: parsing writes straight into `summary`, and a
// field whose option is not given keeps its default.
void add_summary_options(CLI::App& app, SummarySettings& summary) {
  app.add_option("-n,--sentences", summary.sentences, "At most N sentences (default 5; 1 or more)")
      ->type_name("N")
      ->check(CLI::Range(1, INT32_MAX).description(""));
  // The range shuts out 0, which is kept to mean that `sentences` decides. The empty description
  // keeps the range from being printed twice in the help.
  app.add_option("-p,--percent", summary.percent, "P percent of the sentences instead (1 to 100)")
      ->type_name("P")
      ->check(CLI::Range(1, 100).description(""));
  app.add_flag("-o,--document-order", summary.document_order,
               "The sentences in document order, not best first");
  app.add_option("-r,--reference", summary.reference, "Weigh the sentences against this document")
      ->type_name("FILE");
  app.add_option("-s,--min-relevance", summary.min_relevance,
                 "Lowest relevance of the best sentence, in percent (default 50)")
      ->type_name("S");
  app.add_option("-d,--min-document-relevance", summary.min_document_relevance,
                 "Lowest relevance of the whole document, in percent (default 5)")
      ->type_name("D");
  app.add_option("-c,--encoding", summary.encoding,
                 "Read the documents and the reference in this encoding")
      ->type_name("LABEL");
}

void add_batch_options(CLI::App& app, BatchOptions& options) {
  app.add_flag("--json", options.json, "JSON Lines: one object per document");
  app.add_flag("-q,--quiet", options.quiet, "No relevance lines in text output");
  // There is no range check here: conflict() refuses values below 1, and parse_batch_options()
  // cuts those above MAX_JOBS.
  app.add_option("-j,--jobs", options.jobs,
                 "Summarise N documents at once (default: all cores; at most 1024)")
      ->type_name("N");
  app.add_option("--conversions", options.conversions,
                 "Convert at most N PDF and Word documents at once\n"
                 "(default: a quarter of the cores, at least 1)")
      ->type_name("N");
  app.add_option("--files-from", options.files_from,
                 "Also the paths listed in FILE, one a line ('-': standard input)")
      ->type_name("FILE");
  app.add_flag("-0,--null", options.null_separated,
               "The paths of --files-from end in NUL, not in a line feed");
  // The kinds carry no dot: summarise_standard_input() puts one in front to form an extension, and
  // summarise() compares with "pdf" and "doc" as spelt here.
  app.add_option("--type", options.input_type,
                 "What a PATH '-' (standard input) holds (default: txt)")
      ->type_name("KIND")
      ->check(CLI::IsMember({"html", "xml", "txt", "pdf", "doc"}));
  // Bound to no variable: apply_order() finds this pair in the parse order, and options.progress
  // stays unset when neither is given.
  app.add_flag("--progress")
      ->description(
          "A progress line on standard error (default: when it is a\n"
          "terminal and there are several documents)");
  app.add_flag("--no-progress")->description("No progress line");
  app.add_option("PATH", options.paths,
                 "A document, a folder of documents, or '-' for standard input")
      ->type_name("");
}

// -n and -p each replace the other, and so do --progress and --no-progress: the later
// one given wins.
void apply_order(const CLI::App& app, BatchOptions& options) {
  // With "-p 20 -n 3" parsing has stored both numbers; the loop ends on -n, so percent goes back
  // to 0 and 3 sentences are asked for. With "-n 3 -p 20" percent stays 20 and overrides the
  // count.
  bool count_last = true;
  for (const CLI::Option* option : app.parse_order()) {
    if (option->check_name("-n") || option->check_name("-p")) {
      count_last = option->check_name("-n");
    } else if (option->check_name("--progress") || option->check_name("--no-progress")) {
      options.progress = option->check_name("--progress");
    }
  }
  if (count_last) options.summary.percent = 0;
}

// What the command line asks that cannot be done together; "" when nothing.
std::string conflict(const BatchOptions& options) {
  if (options.paths.empty() && !options.files_from) {
    return "no document given: name a PATH or --files-from FILE";
  }
  if (options.null_separated && !options.files_from) return "-0 needs --files-from";
  if (options.jobs < 1) return "--jobs: N must be 1 or more";
  if (options.conversions < 1) return "--conversions: N must be 1 or more";
  // Counts both uses of standard input: a PATH "-" together with "--files-from -" makes 2 and is
  // refused, as the first to read it would leave nothing for the other.
  const auto standard_inputs = std::count(options.paths.begin(), options.paths.end(), "-") +
                               (options.files_from == "-" ? 1 : 0);
  if (standard_inputs > 1) return "standard input ('-') can be read only once";
  return "";
}

}  // namespace

int refuse(const std::string& why) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", NAME,
               one_line(why).c_str(), NAME);
  return EXIT_USAGE;
}

// The affinity mask counts only the processors allowed to this process: under `taskset -c 0,1` the
// result is 2 on a machine of any size. hardware_concurrency() may return 0 when it cannot tell,
// hence the floor of 1.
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
  // Both defaults must be set before parsing, which overwrites them only when the option is given.
  // The division rounds down: 16 cores give 4 conversions, 3 cores would give 0 and are raised to
  // 1.
  options.jobs = available_cores();
  options.conversions = std::max(1, available_cores() / 4);
  add_summary_options(app, options.summary);
  add_batch_options(app, options);
  try {
    // Help and version arrive as exceptions too, derived from ParseError, so their handlers must
    // stand before the general one; otherwise both would end in refuse().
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
  apply_order(app, options);
  if (const std::string why = conflict(options); !why.empty()) return refuse(why);
  // Comes after conflict(), so that 0 or less is refused, while 5000 quietly becomes 1024.
  options.jobs = std::min(options.jobs, MAX_JOBS);
  // The library's own checks: an encoding label, a reference that must open.
  std::string error;
  // The options built here are dropped, and open_engine() builds its own. Trying them now turns a
  // bad value into EXIT_USAGE before any path is read.
  if (!library_options(options.summary, error)) return refuse(error);
  return std::nullopt;
}

}  // namespace varneth::batch
