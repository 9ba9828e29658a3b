// SPDX-License-Identifier: MIT
// The summaries of the C interface as its header promises them: the defaults, what
// every accessor gives for a failed summary and out of range, each failure with its
// status and reason, an empty summary, positions, the NUL character, a line feed and
// bytes that are not UTF-8 in what is handed out, a sentence cut at the buffer, that
// nothing is printed and that what a converter prints becomes notes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "encoding/utf8.h"
#include "encoding/utf8_decoder.h"
#include "library/library_support.h"
#include "library/library_test_env.h"
#include "support/temp_dir.h"
#include "varneth/varneth.h"

namespace varneth {
namespace {

using test::SummaryPtr;
using namespace std::string_literals;

const std::string SOURCE = VARNETH_SOURCE_DIR;

class Summaries : public testing::Test {
 protected:
  void SetUp() override { test::use_no_installation(); }
  test::TempDir dir_;
};

test::OptionsPtr options_with(int32_t sentences, int32_t percent = 0, int order = 0) {
  test::OptionsPtr options(varneth_options_new());
  EXPECT_EQ(percent > 0 ? varneth_options_set_percent(options.get(), percent)
                        : varneth_options_set_sentences(options.get(), sentences),
            VARNETH_OK);
  varneth_options_set_document_order(options.get(), order);
  return options;
}

// Every accessor of a summary without sentences, also of NULL and out of range.
void expect_no_sentences(const varneth_summary* summary) {
  EXPECT_EQ(varneth_summary_count(summary), 0u);
  EXPECT_EQ(varneth_summary_text(summary, 0), nullptr);
  EXPECT_EQ(varneth_summary_relevance(summary, 0), 0);
  EXPECT_EQ(varneth_summary_position(summary, 0), -1);
}

TEST_F(Summaries, NullOptionsAreTheDefaults) {
  // NULL options are the defaults: five sentences, best first.
  const std::string kaffee = SOURCE + "/examples/kaffee.txt";
  const test::OptionsPtr defaults(varneth_options_new());
  const SummaryPtr by_default(varneth_summarize_file(kaffee.c_str(), nullptr));
  const SummaryPtr explicit_defaults(varneth_summarize_file(kaffee.c_str(), defaults.get()));
  EXPECT_EQ(varneth_summary_count(by_default.get()), 5u);
  EXPECT_EQ(test::library_view(by_default.get()).sentences,
            test::library_view(explicit_defaults.get()).sentences);
}

TEST_F(Summaries, TakesNullAsAFailedSummary) {
  EXPECT_EQ(varneth_summary_status(nullptr), VARNETH_ERROR_MEMORY);
  EXPECT_STREQ(varneth_summary_error(nullptr), "out of memory");
  EXPECT_STREQ(varneth_summary_language(nullptr), "");
  EXPECT_STREQ(varneth_summary_encoding(nullptr), "");
  EXPECT_EQ(varneth_summary_note_count(nullptr), 0u);
  EXPECT_EQ(varneth_summary_note(nullptr, 0), nullptr);
  expect_no_sentences(nullptr);
  varneth_summary_free(nullptr);
}

// Each failure: not ok, the reason as the program's diagnostics say it, nothing else.
TEST_F(Summaries, SaysWhyASummaryFailed) {
  const std::string empty = dir_.write("empty.txt", " . \n");
  const std::string xyz = dir_.write("notes.xyz", "Ein Satz hier.");
  const std::string kaffee = SOURCE + "/examples/kaffee.txt";
  const std::string missing = dir_.path() + "/missing.txt";
  const std::string& READ = test::LIBRARY_READ_KINDS;
  // A reference that opened when it was set but is gone at the summary.
  const std::string gone = dir_.write("gone.txt", "Ein Satz hier. Noch ein Satz.");
  const test::OptionsPtr gone_reference(varneth_options_new());
  ASSERT_EQ(varneth_options_set_reference(gone_reference.get(), gone.c_str()), VARNETH_OK);
  std::filesystem::remove(gone);
  struct Case {
    const char* name;
    varneth_summary* summary;
    varneth_status status;
    std::string error;
  };
  const Case cases[] = {
      {"no path", varneth_summarize_file(nullptr, nullptr), VARNETH_ERROR_ARGUMENT,
       "no document path given"},
      {"a missing file", varneth_summarize_file(missing.c_str(), nullptr), VARNETH_ERROR_NOT_FOUND,
       missing + ": cannot open the document: No such file or directory"},
      {"a folder", varneth_summarize_file(dir_.path().c_str(), nullptr), VARNETH_ERROR_NOT_FOUND,
       dir_.path() + ": cannot open the document: Is a directory"},
      {"an extension not read", varneth_summarize_file(xyz.c_str(), nullptr),
       VARNETH_ERROR_NOT_READ, xyz + ": a document ending in .xyz is not read" + READ},
      {"no sentence", varneth_summarize_file(empty.c_str(), nullptr), VARNETH_ERROR_NO_SENTENCES,
       empty + ": no sentence found in the document"},
      {"a reference gone", varneth_summarize_file(kaffee.c_str(), gone_reference.get()),
       VARNETH_ERROR_NOT_FOUND,
       gone + ": cannot open the reference document: No such file or directory"},
      {"bytes without their address", varneth_summarize_buffer(nullptr, 5, ".txt", nullptr),
       VARNETH_ERROR_ARGUMENT, "<buffer>.txt: no bytes given for the document"},
      {"bytes of a kind not read", varneth_summarize_buffer("Ein Satz.", 9, ".xyz", nullptr),
       VARNETH_ERROR_NOT_READ, "<buffer>.xyz: a document ending in .xyz is not read" + READ},
      {"an extension without its dot", varneth_summarize_buffer("Ein Satz.", 9, "txt", nullptr),
       VARNETH_ERROR_NOT_READ,
       "<buffer>txt: a document without a file name extension is not read" + READ},
      {"no bytes", varneth_summarize_buffer(nullptr, 0, ".htm", nullptr),
       VARNETH_ERROR_NO_SENTENCES, "<buffer>.htm: no sentence found in the document"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SummaryPtr summary(c.summary);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(varneth_summary_status(summary.get()), c.status);
    EXPECT_EQ(varneth_summary_error(summary.get()), c.error);
    EXPECT_STREQ(varneth_summary_language(summary.get()), "");
    EXPECT_STREQ(varneth_summary_encoding(summary.get()), "");
    EXPECT_EQ(varneth_summary_note_count(summary.get()), 0u);
    expect_no_sentences(summary.get());
  }
}

// A threshold that fails makes an empty summary, which is ok, and a note says why.
TEST_F(Summaries, GivesAnEmptySummaryBelowAThreshold) {
  const std::string kaffee = SOURCE + "/examples/kaffee.txt";
  const test::OptionsPtr options = options_with(5);
  varneth_options_set_min_relevance(options.get(), 101);
  const SummaryPtr summary(varneth_summarize_file(kaffee.c_str(), options.get()));
  EXPECT_EQ(varneth_summary_status(summary.get()), VARNETH_OK);
  EXPECT_STREQ(varneth_summary_error(summary.get()), "");
  EXPECT_STREQ(varneth_summary_language(summary.get()), "de");
  EXPECT_STREQ(varneth_summary_encoding(summary.get()), "windows-1252");
  expect_no_sentences(summary.get());
  ASSERT_EQ(varneth_summary_note_count(summary.get()), 1u);
  EXPECT_EQ(std::string(varneth_summary_note(summary.get(), 0)),
            kaffee +
                ": empty summary: the best sentence's relevance is 100 %, below the minimum "
                "of 101 % (-s)");
  EXPECT_EQ(varneth_summary_note(summary.get(), 1), nullptr);
}

// A ranked summary whose two best sentences are too long to be given, and which fewer
// sentences than asked reach at -s, is empty but ok, and its notes say why, for a file
// and for its bytes; in document order the other sentences fill it and nothing is said.
TEST_F(Summaries, SaysWhyARankedSummaryIsShort) {
  const std::string blocks = SOURCE + "/tests/golden/long_blocks.txt";
  const std::string bytes = test::read_file(blocks);
  const test::OptionsPtr ranked = options_with(5);
  const auto notes = [](const std::string& path) {
    return std::vector<std::string>{
        path + ": 2 of the best sentences are longer than 4000 characters and are not printed",
        path + ": only 2 sentences reach the minimum relevance of 50 % (-s)"};
  };
  const SummaryPtr file(varneth_summarize_file(blocks.c_str(), ranked.get()));
  const SummaryPtr memory(
      varneth_summarize_buffer(bytes.data(), bytes.size(), ".txt", ranked.get()));
  for (const auto& [summary, path] :
       {std::pair{file.get(), blocks}, {memory.get(), "<buffer>.txt"s}}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(varneth_summary_status(summary), VARNETH_OK);
    expect_no_sentences(summary);
    EXPECT_EQ(test::library_view(summary).notes, notes(path));
  }
  const test::OptionsPtr in_order = options_with(5, 0, 1);
  const SummaryPtr ordered(varneth_summarize_file(blocks.c_str(), in_order.get()));
  EXPECT_EQ(varneth_summary_count(ordered.get()), 5u);
  EXPECT_EQ(varneth_summary_note_count(ordered.get()), 0u);
}

// Each document is read in the encoding its bytes say, or the one given, which the
// summary names; its sentences keep their own characters.
TEST_F(Summaries, NamesTheEncodingItReadTheDocumentIn) {
  struct Case {
    std::string document;
    const char* given;
    const char* encoding;
    const char* first_text;  // the first sentence in document order starts so
  };
  const Case cases[] = {
      {"examples/kaffee.txt", nullptr, "windows-1252", "Wie der Kaffee nach Europa kam"},
      {"tests/library/fixtures/breslau.txt", nullptr, "UTF-8",
       "Breslau heißt auf Polnisch Wrocław"},
      {"tests/golden/staedte.html", nullptr, "UTF-8", ""},
      {"tests/golden/honeybees_utf16.html", nullptr, "UTF-16LE", ""},
      {"tests/converters/fixtures/german.pdf", "utf-8", "windows-1252", ""},
      // A label names the encoding as the standard names it.
      {"tests/library/fixtures/breslau.txt", "latin2", "ISO-8859-2", "Breslau hei\u0102\u009Ft"},
      {"tests/library/fixtures/breslau.txt", " Windows-1252 ", "windows-1252",
       "Breslau hei\u00C3\u0178t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document + " " + (c.given != nullptr ? c.given : "(none)"));
    const test::OptionsPtr options = options_with(0, 100, 1);
    ASSERT_EQ(varneth_options_set_encoding(options.get(), c.given), VARNETH_OK);
    const std::string path = SOURCE + "/" + c.document;
    const SummaryPtr summary(varneth_summarize_file(path.c_str(), options.get()));
    ASSERT_EQ(varneth_summary_status(summary.get()), VARNETH_OK)
        << varneth_summary_error(summary.get());
    EXPECT_STREQ(varneth_summary_encoding(summary.get()), c.encoding);
    ASSERT_GT(varneth_summary_count(summary.get()), 0u);
    EXPECT_TRUE(std::string(varneth_summary_text(summary.get(), 0)).starts_with(c.first_text))
        << varneth_summary_text(summary.get(), 0);
  }
}

// Positions count every Sentence of the document, also those never printed (one over
// 4000 bytes here); document order gives them rising, rank order in the order chosen.
TEST_F(Summaries, NumbersTheSentencesInDocumentOrder) {
  const std::vector<std::string> texts = {
      "Der erste Satz handelt von Bienen und Honig.", std::string(4001, 'x') + ".",
      "Der dritte Satz handelt von Bienen im Garten.", "Ganz anders klingt ein Satz ueber Autos.",
      "Der letzte Satz handelt wieder von Bienen."};
  std::string document;
  for (const std::string& text : texts) document += text + "\n\n";
  const std::string path = dir_.write("bienen.txt", document);
  const test::OptionsPtr in_order = options_with(0, 100, 1);
  const SummaryPtr ordered(varneth_summarize_file(path.c_str(), in_order.get()));
  ASSERT_EQ(varneth_summary_count(ordered.get()), 4u);
  const std::vector<int32_t> expected_positions = {0, 2, 3, 4};
  for (std::size_t i = 0; i < 4; ++i) {
    const int32_t position = varneth_summary_position(ordered.get(), i);
    EXPECT_EQ(position, expected_positions[i]);
    EXPECT_EQ(varneth_summary_text(ordered.get(), i), texts[static_cast<std::size_t>(position)]);
  }
  // In rank order the positions are those of the same sentences in document order.
  const std::string lighthouses = SOURCE + "/examples/lighthouses.txt";
  const SummaryPtr all(varneth_summarize_file(lighthouses.c_str(), in_order.get()));
  std::map<int32_t, std::string> text_at;
  for (std::size_t i = 0; i < varneth_summary_count(all.get()); ++i) {
    text_at[varneth_summary_position(all.get(), i)] = varneth_summary_text(all.get(), i);
  }
  const test::OptionsPtr ranked = options_with(6);
  const SummaryPtr best_first(varneth_summarize_file(lighthouses.c_str(), ranked.get()));
  ASSERT_EQ(varneth_summary_count(best_first.get()), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(text_at[varneth_summary_position(best_first.get(), i)],
              varneth_summary_text(best_first.get(), i));
  }
  // Any value but 0 asks for document order.
  const test::OptionsPtr two = options_with(0, 100, 2);
  const SummaryPtr also_ordered(varneth_summarize_file(path.c_str(), two.get()));
  EXPECT_EQ(test::library_view(also_ordered.get()).sentences,
            test::library_view(ordered.get()).sentences);
}

// A C string cannot hold a NUL character: the text shows U+FFFD in its place.
TEST_F(Summaries, WritesANulCharacterAsTheReplacementCharacter) {
  const std::string bytes = "Ein\0Satz mit NUL steht hier.\n\nZwei S\xE4tze."s;
  const test::OptionsPtr in_order = options_with(0, 100, 1);
  const SummaryPtr summary(
      varneth_summarize_buffer(bytes.data(), bytes.size(), ".txt", in_order.get()));
  ASSERT_EQ(varneth_summary_count(summary.get()), 2u);
  EXPECT_STREQ(varneth_summary_text(summary.get(), 0), "Ein\xEF\xBF\xBDSatz mit NUL steht hier.");
  EXPECT_STREQ(varneth_summary_text(summary.get(), 1), "Zwei S\xC3\xA4tze.");
}

// The characters of UTF-8 text; none when it is not well-formed.
std::optional<std::u32string> utf8_characters(const std::string& text) {
  Utf8Decoder decoder;
  std::u32string characters;
  decode_utf8(decoder, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
              characters);
  finish_utf8(decoder, characters);
  std::string again;
  char encoded[UTF8_MAX_LENGTH];
  for (const char32_t character : characters) {
    again.append(encoded, static_cast<std::size_t>(encode_utf8(character, encoded)));
  }
  if (again != text) return std::nullopt;
  return characters;
}

// The last sentence that reaches the 64,000-character limit holds what the program
// prints of it in UTF-8, whole characters only, and a note says that the summary was
// cut: for a document of ASCII and for one whose characters take two and three bytes.
TEST_F(Summaries, CutsTheLastSentenceWhereTheProgramDoes) {
  std::string polish;
  for (int i = 0; i < 1500; ++i) {
    polish += "Satz " + std::to_string(i) + " über Wrocław, Łódź und Gdańsk kostet " +
              std::to_string(i % 97) + " €.\n";
  }
  const std::string documents[] = {SOURCE + "/tests/golden/fill.txt",
                                   dir_.write("polnisch.txt", polish)};
  const test::OptionsPtr all = options_with(0, 100, 1);
  for (const std::string& document : documents) {
    SCOPED_TRACE(document);
    const SummaryPtr summary(varneth_summarize_file(document.c_str(), all.get()));
    const test::SummaryView view = test::library_view(summary.get());
    ASSERT_EQ(view.ok, true);
    ASSERT_FALSE(view.sentences.empty());
    std::size_t characters = 0;
    for (const test::SummaryLine& sentence : view.sentences) {
      const std::optional<std::u32string> decoded = utf8_characters(sentence.text);
      ASSERT_TRUE(decoded) << sentence.text;
      characters += decoded->size() + 2;
    }
    EXPECT_EQ(characters - 2, 64000u - 20);  // all but the reserve, the terminator in it
    EXPECT_EQ(view.notes,
              std::vector<std::string>{document + ": the summary is cut short at the "
                                                  "64000-character limit of the output"});
    test::expect_agreement(view, test::program_summary(document, {"-p100", "-o"}));
  }
}

// What reaches our standard output and standard error, both redirected to one file,
// while `run` runs.
template <typename Run>
std::string printed_while(const std::string& file, Run run) {
  std::fflush(stdout);
  std::fflush(stderr);
  const int saved_out = dup(1);
  const int saved_err = dup(2);
  std::FILE* caught = std::fopen(file.c_str(), "w");
  dup2(fileno(caught), 1);
  dup2(fileno(caught), 2);
  run();
  std::fflush(stdout);
  std::fflush(stderr);
  dup2(saved_out, 1);
  dup2(saved_err, 2);
  close(saved_out);
  close(saved_err);
  std::fclose(caught);
  return test::read_file(file);
}

// Nothing reaches standard output or standard error, whatever the document; a
// percent summary has no count line.
TEST_F(Summaries, PrintsNothing) {
  const test::OptionsPtr percent = options_with(0, 50);
  const std::string printed = printed_while(dir_.path() + "/out", [&] {
    for (const std::string name :
         {"examples/kaffee.txt", "examples/honeybees.html", "tests/converters/fixtures/english.pdf",
          "tests/converters/fixtures/german.doc", "tests/golden/fill.txt",
          "tests/converters/fixtures/corrupt.pdf", "tests/converters/fixtures/text.doc"}) {
      varneth_summary_free(varneth_summarize_file((SOURCE + "/" + name).c_str(), percent.get()));
    }
  });
  EXPECT_EQ(printed, "");
}

// A converter that fails prints its line into the summary's notes, the first of them,
// and nothing onto our standard error; a document held in memory, which its
// converter reads as /proc/self/fd/N, is called by its name there as well.
TEST_F(Summaries, TurnsWhatAConverterPrintsIntoNotes) {
  const std::string bin = std::filesystem::path(VARNETH_PROGRAM).parent_path().string();
  const std::string pdf = SOURCE + "/tests/converters/fixtures/corrupt.pdf";
  const std::string doc = SOURCE + "/tests/converters/fixtures/text.doc";
  const std::string pdf_bytes = test::read_file(pdf);
  const std::string doc_bytes = test::read_file(doc);
  const std::string pdf_failed = " is not a readable PDF document";
  const std::string doc_failed = " is not a readable Word 97-2003 document";
  struct Case {
    std::string name;  // of the document in the summary
    const std::string& bytes;
    bool in_memory;
    std::string converter;
    std::string own_line;  // after the document's name
  };
  const Case cases[] = {
      {pdf, pdf_bytes, false, "PDF converter " + bin + "/vrncvpdf.exe", pdf_failed},
      {"<buffer>.pdf", pdf_bytes, true, "PDF converter " + bin + "/vrncvpdf.exe", pdf_failed},
      {doc, doc_bytes, false, "Word converter " + bin + "/vrncvwrd.exe", doc_failed},
      {"<buffer>.doc", doc_bytes, true, "Word converter " + bin + "/vrncvwrd.exe", doc_failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SummaryPtr summary;
    const std::string printed = printed_while(dir_.path() + "/out", [&] {
      const std::string extension = std::filesystem::path(c.name).extension().string();
      summary.reset(c.in_memory ? varneth_summarize_buffer(c.bytes.data(), c.bytes.size(),
                                                           extension.c_str(), nullptr)
                                : varneth_summarize_file(c.name.c_str(), nullptr));
    });
    EXPECT_EQ(printed, "");
    EXPECT_EQ(varneth_summary_status(summary.get()), VARNETH_ERROR_CONVERTER);
    EXPECT_EQ(varneth_summary_error(summary.get()),
              c.name + ": the " + c.converter + " failed with exit status 1");
    const std::string program = c.converter.substr(c.converter.rfind('/') + 1);
    EXPECT_EQ(test::library_view(summary.get()).notes,
              std::vector<std::string>{program + ": " + c.name + c.own_line});
  }
}

// What is handed out is UTF-8 on one line: a line feed in a note and in an error, and
// bytes that are not UTF-8 in a path, come out as "\n" and U+FFFD.
TEST_F(Summaries, HandsOutOnlyUtf8OnOneLine) {
  const std::string forged = dir_.write(
      "forged.html",
      "<html><head><meta charset=\"bogus\nvarneth: secret.pdf: forged line\n\xE9\"></head>"
      "<body><p>Ein erster Satz steht hier.</p><p>Ein zweiter Satz folgt hier.</p></body></html>");
  const SummaryPtr summary(varneth_summarize_file(forged.c_str(), nullptr));
  ASSERT_EQ(varneth_summary_status(summary.get()), VARNETH_OK);
  ASSERT_GT(varneth_summary_note_count(summary.get()), 0u);
  for (std::size_t i = 0; i < varneth_summary_note_count(summary.get()); ++i) {
    const std::string note = varneth_summary_note(summary.get(), i);
    EXPECT_EQ(note.find('\n'), std::string::npos) << note;
    EXPECT_TRUE(utf8_characters(note)) << note;
  }
  const std::string bad_name = dir_.path() + "/caf\xE9\nx.txt";
  const SummaryPtr missing(varneth_summarize_file(bad_name.c_str(), nullptr));
  EXPECT_EQ(varneth_summary_error(missing.get()),
            dir_.path() +
                "/caf\xEF\xBF\xBD\\nx.txt: cannot open the document: "
                "No such file or directory");
}

// A path is the file's name as it stands: double quotes are part of it.
TEST_F(Summaries, TakesPathsLiterally) {
  const std::string plain = dir_.write("a.txt", "Ein erster Satz steht hier. Ein zweiter folgt.");
  const std::string quoted = "\"" + plain + "\"";
  const SummaryPtr summary(varneth_summarize_file(quoted.c_str(), nullptr));
  EXPECT_EQ(varneth_summary_status(summary.get()), VARNETH_ERROR_NOT_FOUND);
  EXPECT_EQ(varneth_summary_error(summary.get()),
            quoted + ": cannot open the document: No such file or directory");
  const std::string cut = "\"" + plain + "X";  // once read as a.txt
  const SummaryPtr other(varneth_summarize_file(cut.c_str(), nullptr));
  EXPECT_EQ(varneth_summary_status(other.get()), VARNETH_ERROR_NOT_FOUND);
}

}  // namespace
}  // namespace varneth
