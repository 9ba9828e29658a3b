// SPDX-License-Identifier: MIT
#include "library/library_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include "library/library_test_env.h"
#include "support/run_program.h"

namespace varneth::test {
namespace {

// Turns a document and command-line style options into a summary twice, once by running the
// program and taking its printed text apart, once through the library's C functions, and compares
// the two as SummaryView values. The program is run quietly for the sentences and, if that
// succeeds, again with relevance lines; the two outputs are joined by sentence text. The same
// option strings feed both sides, as arguments here and as setter calls there. The comparison also
// translates the program's reasons into the library's wording and status. Further helpers supply
// documents, option sets, views of example output and test names.
const std::string SOURCE = VARNETH_SOURCE_DIR;
const std::string PREFIX = "Varneth-Summarizer: ";
const std::string HEADING = "Varneth Summary:\n\n";
// The smallest int32_t, so no relevance can lie below a threshold set to it.
const std::string NOTHING_BELOW = "-2147483648";

// The summary text of the program's output: without the count line of percent mode,
// the heading and the final line feed.
std::string body_of(const std::string& out) {
  std::string text = out;
  // With position 0, rfind tests only the start of the text. If no line feed follows, npos + 1 is
  // 0 and nothing is erased; the missing heading then gives an empty body.
  if (text.rfind("Anzahl ", 0) == 0) text.erase(0, text.find('\n') + 1);
  if (text.rfind(HEADING, 0) != 0) return "";
  text.erase(0, HEADING.size());
  // Only one line feed goes, the one that ends the output; otherwise it would stick to the last
  // sentence and spoil the lookup by text.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// The sentences of a quiet summary text, which separates them by empty lines.
std::vector<std::string> quiet_sentences(const std::string& body) {
  std::vector<std::string> sentences;
  // Without this return an empty body would count as one empty sentence, because the text after
  // the last separator is added in any case.
  if (body.empty()) return sentences;
  std::size_t start = 0;
  // For "A\n\nB" the separator is found at 1, "A" is stored and start becomes 3; the next search
  // fails and "B" is added after the loop.
  for (std::size_t end; (end = body.find("\n\n", start)) != std::string::npos; start = end + 2) {
    sentences.push_back(body.substr(start, end - start));
  }
  sentences.push_back(body.substr(start));
  return sentences;
}

// The relevance lines of a summary: of each sentence printed, by its text (the line
// right before it is its own; equal texts have equal relevance), and those of the
// sentences not printed.
struct RelevanceLines {
  std::map<std::string, int32_t> by_text;
  std::set<int32_t> without_text;
};

// Keeps the latest relevance line in `last` until a text line claims it. From "80 %", "A", "", "70
// %", "60 %", "B" come A with 80 and B with 60, while 70 ends up in without_text because another
// relevance line follows it directly.
RelevanceLines relevance_lines(const std::string& body) {
  RelevanceLines relevance;
  std::istringstream lines(body);
  std::optional<int32_t> last;
  // regex_match needs the whole line to fit, so a sentence that merely contains "50 %" is still
  // text. The sign is optional because relevances can be negative.
  const std::regex relevance_line("-?[0-9]+ %");
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, relevance_line)) {
      if (last) relevance.without_text.insert(*last);
      // stoi stops at the space, so "-12 %" gives -12.
      last = std::stoi(line);
    } else if (!line.empty() && last) {
      // emplace keeps the value already stored when a text comes twice. After the reset, further
      // text lines are passed over until the next relevance line.
      relevance.by_text.emplace(line, *last);
      last.reset();
    }
  }
  // A relevance line at the very end has no successor to push it out of `last`, so it is stored
  // here.
  if (last) relevance.without_text.insert(*last);
  return relevance;
}

// The program's run on a document, printing its summary in UTF-8 as the library hands
// it out.
struct ProgramRun {
  // Both members are references: the program name and run options must outlive this object, as the
  // parameters of program_summary do.
  const std::string& program;
  const RunOptions& options;

  // The arguments are taken by value, so the caller's options stay unchanged. For {"-n5", "-q"}
  // the result is program, document, -n5, -q, -u.
  RunResult operator()(const std::string& document, std::vector<std::string> args) const {
    args.insert(args.begin(), {program, document});
    args.push_back("-u");
    return run_program(program, args, options);
  }
};

// Compares only the end of a note, so the text before "-character limit" may vary.
// expect_agreement uses the answer to excuse sentences for which no relevance line was found.
bool was_cut(const SummaryView& view) {
  for (const std::string& note : view.notes) {
    if (note.ends_with("-character limit of the output")) return true;
  }
  return false;
}

bool has(const std::vector<std::string>& options, const std::string& option) {
  return std::find(options.begin(), options.end(), option) != options.end();
}

// The options of a ranked summary with relevance lines for the same sentences: in
// document order, every sentence with a relevance line.
std::vector<std::string> ranked_options(const std::vector<std::string>& options) {
  if (!has(options, "-o")) return options;
  std::vector<std::string> ranked = {"-p100", "-s" + NOTHING_BELOW, "-d" + NOTHING_BELOW};
  for (const std::string& option : options) {
    // The reference and the encoding are kept because they affect the scores and the text, which
    // must match those of the quiet run.
    if (option.rfind("-r", 0) == 0 || option.rfind("-h", 0) == 0 || option.rfind("-c", 0) == 0) {
      ranked.push_back(option);
    }
  }
  return ranked;
}

}  // namespace

// The names are joined to the source folder, so the tests don't depend on the working directory.
// README.md has an extension that neither the program's nor the library's list of kinds names.
std::vector<std::string> agreement_documents() {
  const std::vector<std::string> names = {
      "examples/buchdruck.htm",
      "examples/honeybees.html",
      "examples/kaffee.txt",
      "examples/lighthouses.txt",
      "examples/wetterbericht.xml",
      "tests/golden/fill.txt",
      "tests/golden/kaffeehandel.txt",
      "tests/golden/one_sentence.txt",
      "tests/golden/pollination.html",
      "tests/golden/staedte.html",
      "tests/golden/honeybees_utf16.html",
      "tests/golden/long_blocks.txt",
      "tests/library/fixtures/breslau.txt",
      "tests/reader/fixtures/kaputt.htm",
      "tests/reader/fixtures/lighthouse.txt",
      "tests/reader/fixtures/science.xml",
      "tests/reader/fixtures/stadtwerke.htm",
      "tests/reader/fixtures/vorstand.txt",
      "tests/converters/fixtures/english.pdf",
      "tests/converters/fixtures/german.pdf",
      "tests/converters/fixtures/parallel-01.pdf",
      "tests/converters/fixtures/english.doc",
      "tests/converters/fixtures/german.doc",
      "tests/converters/fixtures/corrupt.pdf",
      "tests/converters/fixtures/text.doc",
      "tests/converters/fixtures/README.md",
      "tests/converters/fixtures/missing.txt",
  };
  std::vector<std::string> paths;
  for (const std::string& name : names) paths.push_back(SOURCE + "/" + name);
  return paths;
}

// A value is glued to its two-character option, even a path, because library_options reads it from
// the third character on. Only the sets with -o make ranked_options build a different second run.
std::vector<std::vector<std::string>> agreement_option_sets() {
  return {
      {"-n5"},
      {"-n3", "-o"},
      {"-p30"},
      {"-p100", "-o"},
      {"-n8", "-s0", "-d0"},
      {"-n4", "-r" + SOURCE + "/tests/golden/kaffeehandel.txt", "-s-50", "-d-50"},
      {"-n4", "-h" + SOURCE + "/examples/honeybees.html"},
      {"-n5", "-s101"},
      {"-n5", "-ciso-8859-2"},
  };
}

// Works byte by byte, which leaves multi-byte UTF-8 characters whole, since a zero byte occurs in
// UTF-8 only as NUL itself. "a\0b" grows from 3 to 5 bytes.
std::string without_nul(const std::string& text) {
  std::string shown;
  for (const char byte : text) {
    if (byte == '\0') {
      shown += "\xEF\xBF\xBD";
    } else {
      shown += byte;
    }
  }
  return shown;
}

// The quiet run decides the outcome, the notes and the sentences with their order; the second run
// only adds relevances and is skipped after a failure.
SummaryView program_summary(const std::string& document, const std::vector<std::string>& options,
                            const std::string& program, const RunOptions& run_options) {
  const ProgramRun run{program, run_options};
  std::vector<std::string> quiet_options = options;
  quiet_options.push_back("-q");
  const RunResult quiet = run(document, quiet_options);
  SummaryView view;
  view.ok = quiet.status == 0;
  std::istringstream lines(quiet.err);
  // The program's own lines after its name; a converter's as the converter printed it.
  for (std::string line; std::getline(lines, line);) {
    // Empty lines are dropped so that none can be taken for the reason of a failure below.
    if (line.empty()) continue;
    view.notes.push_back(line.rfind(PREFIX, 0) == 0 ? line.substr(PREFIX.size()) : line);
  }
  if (!view.ok) {
    // The last line of a failed run is its reason and moves from the notes to the error; the lines
    // before it stay notes. With nothing printed the error stays empty.
    if (!view.notes.empty()) view.error = view.notes.back();
    if (!view.notes.empty()) view.notes.pop_back();
    return view;
  }
  const RelevanceLines relevance =
      relevance_lines(body_of(run(document, ranked_options(options)).out));
  view.hidden_relevance = relevance.without_text;
  for (const std::string& sentence : quiet_sentences(body_of(quiet.out))) {
    // The lookup uses the sentence as printed, before without_nul changes it, because the keys of
    // by_text were not changed either. A sentence not found gets no relevance, and
    // expect_agreement then turns to hidden_relevance.
    const auto found = relevance.by_text.find(sentence);
    view.sentences.push_back(
        {found != relevance.by_text.end() ? std::optional(found->second) : std::nullopt,
         without_nul(sentence)});
  }
  return view;
}

// The second character picks the setter and the rest is its value: "-s-50" calls the minimum
// relevance setter with -50. Each option needs at least two characters; for "-o" the value is
// empty and not used.
OptionsPtr library_options(const std::vector<std::string>& options) {
  OptionsPtr made(varneth_options_new());
  varneth_options* chosen = made.get();
  for (const std::string& option : options) {
    const char* value = option.c_str() + 2;
    switch (option[1]) {
      case 'n':
        EXPECT_EQ(varneth_options_set_sentences(chosen, std::atoi(value)), VARNETH_OK) << option;
        break;
      case 'p':
        EXPECT_EQ(varneth_options_set_percent(chosen, std::atoi(value)), VARNETH_OK) << option;
        break;
      case 'o':
        varneth_options_set_document_order(chosen, 1);
        break;
      case 's':
        EXPECT_EQ(varneth_options_set_min_relevance(chosen, std::atoi(value)), VARNETH_OK);
        break;
      case 'd':
        EXPECT_EQ(varneth_options_set_min_document_relevance(chosen, std::atoi(value)), VARNETH_OK);
        break;
      // The library has one reference setter, so both of the program's letters lead to it.
      case 'r':
      case 'h':
        EXPECT_EQ(varneth_options_set_reference(chosen, value), VARNETH_OK) << option;
        break;
      case 'c':
        EXPECT_EQ(varneth_options_set_encoding(chosen, value), VARNETH_OK) << option;
        break;
      default:
        break;
    }
  }
  return made;
}

// Copies the texts into strings of its own, so the view stays usable after the summary is freed.
// hidden_relevance stays empty, as it belongs to the program's output.
SummaryView library_view(const varneth_summary* summary) {
  SummaryView view;
  view.status = varneth_summary_status(summary);
  view.ok = *view.status == VARNETH_OK;
  view.error = varneth_summary_error(summary);
  for (std::size_t i = 0; i < varneth_summary_note_count(summary); ++i) {
    view.notes.push_back(varneth_summary_note(summary, i));
  }
  for (std::size_t i = 0; i < varneth_summary_count(summary); ++i) {
    view.sentences.push_back(
        {varneth_summary_relevance(summary, i), varneth_summary_text(summary, i)});
  }
  return view;
}

void expect_agreement(const SummaryView& library, const SummaryView& program, bool notes) {
  EXPECT_EQ(library.ok, program.ok);
  EXPECT_EQ(library.error, library_reason(program.error));
  // A view made from an example's output has no status, so this check is left out for it.
  if (library.status) {
    EXPECT_EQ(*library.status, program.ok ? VARNETH_OK : expected_status(program.error))
        << varneth_status_name(*library.status) << ": " << library.error;
  }
  if (notes) {
    EXPECT_EQ(library.notes, program.notes);
  }
  // An ASSERT, because the loop indexes both lists by the same i and must not run when their
  // lengths differ.
  ASSERT_EQ(library.sentences.size(), program.sentences.size());
  for (std::size_t i = 0; i < library.sentences.size(); ++i) {
    EXPECT_EQ(library.sentences[i].text, program.sentences[i].text) << i;
    if (program.sentences[i].relevance) {
      EXPECT_EQ(library.sentences[i].relevance, program.sentences[i].relevance) << i;
    } else if (!was_cut(program)) {
      // Must stop the function on failure, since the next line dereferences the optional.
      ASSERT_TRUE(library.sentences[i].relevance) << i;
      EXPECT_TRUE(program.hidden_relevance.contains(*library.sentences[i].relevance)) << i;
    }
  }
}

// Only the end of the reason is exchanged, so the document's name before it stays; a reason with
// another ending comes back unchanged.
std::string library_reason(std::string error) {
  const std::string program_kinds = "; the program reads .htm, .html, .xml, .txt, .pdf and .doc";
  if (error.ends_with(program_kinds)) {
    error.replace(error.size() - program_kinds.size(), program_kinds.size(), LIBRARY_READ_KINDS);
  }
  return error;
}

// The fragments are tried from top to bottom and the first one found wins: a reason with both ":
// cannot open the " and " converter " gives VARNETH_ERROR_NOT_FOUND.
varneth_status expected_status(const std::string& error) {
  const std::pair<const char*, varneth_status> kinds[] = {
      {": cannot open the ", VARNETH_ERROR_NOT_FOUND},
      {" is not read; ", VARNETH_ERROR_NOT_READ},
      {": no sentence found in ", VARNETH_ERROR_NO_SENTENCES},
      {" converter ", VARNETH_ERROR_CONVERTER},
      {"unknown encoding ", VARNETH_ERROR_ENCODING},
  };
  for (const auto& [text, status] : kinds) {
    if (error.find(text) != std::string::npos) return status;
  }
  // ADD_FAILURE marks the test as failed but goes on, so a value must still be returned;
  // VARNETH_OK is only a filler here.
  ADD_FAILURE() << "no status known for: " << error;
  return VARNETH_OK;
}

SummaryView renamed(SummaryView view, const std::string& path, const std::string& name) {
  auto rename = [&](std::string& text) {
    // The search starts from the beginning after each replacement, so `path` must not be empty and
    // `name` must not contain it, or the loop would not end.
    for (std::size_t at; (at = text.find(path)) != std::string::npos;) {
      text.replace(at, path.size(), name);
    }
  };
  rename(view.error);
  for (std::string& note : view.notes) rename(note);
  return view;
}

// Takes the last extension only: "a/kaffee.txt" gives "<buffer>.txt", and "a.txt.gz" would give
// "<buffer>.gz".
std::string buffer_name(const std::string& path) {
  return "<buffer>" + std::filesystem::path(path).extension().string();
}

SummaryView example_view(const RunResult& result, const std::string& prefix) {
  SummaryView view;
  view.ok = result.status == 0;
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);) {
    // The first tab separates the two fields, so later tabs belong to the text. A line without one
    // is kept with no relevance rather than dropped, so it still counts in the comparison.
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      view.sentences.push_back({std::nullopt, line});
      continue;
    }
    view.sentences.push_back({std::stoi(line.substr(0, tab)), line.substr(tab + 1)});
  }
  std::string err = result.err;
  // Otherwise the search for the last line would stop at this final line feed and find an empty
  // line.
  if (!err.empty() && err.back() == '\n') err.pop_back();
  const std::string last = err.substr(err.rfind('\n') + 1);  // npos + 1 is 0
  if (!view.ok) view.error = last.rfind(prefix, 0) == 0 ? last.substr(prefix.size()) : last;
  return view;
}

std::string case_name(const std::string& document, const std::vector<std::string>& options) {
  std::string name = std::filesystem::path(document).filename().string();
  for (const std::string& option : options) {
    // Keeps names short when an option carries an absolute path: a -r option of more than 40
    // characters shows as "-r...".
    name += " " + (option.size() > 40 ? option.substr(0, 2) + "..." : option);
  }
  return name;
}

void use_no_installation() {
  // The final 1 replaces a value that the surrounding environment may already have set.
  setenv("VARNETH_REGISTRY", "/nonexistent/varneth-test-registry.reg", 1);
}

}  // namespace varneth::test
