// SPDX-License-Identifier: MIT
// A document gives the same summary in whichever encoding it comes: each Windows-1252
// document of the fixtures (those in other encodings left out) and of a generated set, written in
// UTF-8 with its mark, in UTF-16LE with its mark and in UTF-8 without a mark (its declaration
// saying so), gives exactly its Windows-1252 summary turned into UTF-8, under several option sets;
// and so does the Windows-1252 document itself with -u. A document whose references
// the entity table lacks is left out: those are read only outside Windows-1252.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/ascii.h"
#include "encoding/encoding_detector.h"
#include "encoding/html_references.h"
#include "encoding/utf8.h"
#include "encoding/windows_1252.h"
#include "reader/entity_table.h"
#include "support/summarize_call.h"
#include "support/temp_dir.h"

namespace varneth {
namespace {

namespace fs = std::filesystem;

const fs::path SOURCE = VARNETH_SOURCE_DIR;

std::u32string characters_of(const std::string& cp1252) {
  std::u32string characters;
  for (const char byte : cp1252)
    characters.push_back(cp1252_to_unicode(static_cast<uint8_t>(byte)));
  return characters;
}

std::string utf8_of(const std::u32string& characters) {
  std::string bytes;
  char encoded[UTF8_MAX_LENGTH];
  for (const char32_t c : characters) {
    bytes.append(encoded, static_cast<std::size_t>(encode_utf8(c, encoded)));
  }
  return bytes;
}

std::string utf16le_of(const std::u32string& characters) {
  std::string bytes;
  for (const char32_t c : characters) {  // all below U+10000
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

bool is_label_byte(char c) {
  return is_ascii_letter(c) || is_ascii_digit(c) || c == '-' || c == '_' || c == '.' || c == ':';
}

// The label after each "charset=" and "encoding=" of the first 1024 bytes becomes
// "utf-8".
std::string declared_utf8(std::string markup) {
  for (const std::string_view key : {"charset=", "encoding="}) {
    for (std::size_t at = 0; at < 1024 && at < markup.size(); ++at) {
      std::size_t i = at;
      for (const char k : key) {
        if (i >= markup.size() || ascii_lower(markup[i]) != k) break;
        ++i;
      }
      if (i - at != key.size()) continue;
      if (i < markup.size() && (markup[i] == '"' || markup[i] == '\'')) ++i;
      std::size_t end = i;
      while (end < markup.size() && is_label_byte(markup[end])) ++end;
      markup.replace(i, end - i, "utf-8");
    }
  }
  return markup;
}

// Whether every reference that a document not read as Windows-1252 would decode is
// one of the entity table's, read alike in both.
bool references_in_table(const std::string& markup) {
  for (std::size_t amp = markup.find('&'); amp != std::string::npos;
       amp = markup.find('&', amp + 1)) {
    const std::size_t end = markup.find_first_of("; ", amp + 1);
    if (end == std::string::npos || markup[end] != ';') continue;
    const std::string_view name(markup.data() + amp + 1, end - amp - 1);
    if (find_entity(name.data(), name.size()) >= 0 || name == "#9") continue;
    if (find_named_reference(name) != nullptr || numeric_reference(name)) return false;
  }
  return true;
}

struct Document {
  std::string name;  // with its extension
  std::string bytes;
};

bool is_markup(const std::string& name) { return !name.ends_with(".txt"); }

// Whether the document is read as Windows-1252: the fixtures hold documents in other
// encodings too.
bool is_windows_1252(const Document& document) {
  EncodingDetector detector;
  start_detection(detector, std::nullopt, is_markup(document.name));
  detect_encoding(detector, reinterpret_cast<const unsigned char*>(document.bytes.data()),
                  document.bytes.size());
  return finish_detection(detector).encoding.kind == EncodingKind::windows_1252;
}

// Windows-1252 documents of a generated set: sentences of German and English words with
// every kind of character of the code page (the bytes it leaves undefined included),
// abbreviations and numbers, blank space of every kind, and in markup tags, entities of
// the table and declarations.
std::vector<Document> generated_documents() {
  const std::vector<std::string> words = {"der",
                                          "Stra\xDF"
                                          "e",
                                          "\xFC"
                                          "ber",
                                          "\xC4"
                                          "pfel",
                                          "Caf\xE9",
                                          "Dr.",
                                          "usw.",
                                          "z.B.",
                                          "3.",
                                          "1999",
                                          "the",
                                          "bees",
                                          "honey",
                                          "\x84Zitat\x93",
                                          "\x80"
                                          "20",
                                          "\x96",
                                          "\x85",
                                          "\x99",
                                          "\x8A"
                                          "ibenik",
                                          "\x9C"
                                          "il",
                                          "\x9F",
                                          "\x81\x8D\x8F\x90\x9D",
                                          "\xA0",
                                          "\xBD",
                                          "\xD7",
                                          "Yahoo!",
                                          "e.g.,",
                                          "[1]",
                                          "3.14",
                                          "\xAB"
                                          "x\xBB",
                                          "\xFF"
                                          "es",
                                          "\xDE"
                                          "ing"};
  const std::vector<std::string> spaces = {" ", " ", "\n", "\r\n", "\n\n", "\r\n\r\n", "\t", "  "};
  const std::vector<std::string> markup = {"<p>",
                                           "</p>",
                                           "<br>",
                                           "<li>",
                                           "<b>",
                                           "<a href=x>",
                                           "</a>",
                                           "<h2>",
                                           "<td>",
                                           "&amp;",
                                           "&lt;",
                                           "&auml;",
                                           "&#233;",
                                           "&nbsp;",
                                           "&foo;",
                                           "AT&T is",
                                           "&amp b",
                                           "&#9;",
                                           "<script>a<b</script>",
                                           "<!-- c -->",
                                           "<title>Ein Titel \xE4</title>"};
  const std::vector<std::string> declarations = {
      "", "<meta charset=\"windows-1252\">", "<meta charset=latin1>",
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"};
  std::mt19937 random(13);
  auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
  std::vector<Document> documents;
  for (int i = 0; i < 40; ++i) {
    const bool html = i % 2 == 1;
    std::string bytes = html ? pick(declarations) : "";
    const int sentences = 1 + static_cast<int>(random() % 60);
    for (int s = 0; s < sentences; ++s) {
      if (html && random() % 2 == 0) bytes += pick(markup);
      const int length = 1 + static_cast<int>(random() % 20);
      for (int w = 0; w < length; ++w) bytes += pick(words) + (w + 1 < length ? " " : "");
      bytes += ".!?;"[random() % 4];
      bytes += pick(spaces);
    }
    if (i % 10 == 0)
      bytes +=
          "\x1a"
          "Nach dem Ende.";
    documents.push_back({"generated" + std::to_string(i) + (html ? ".htm" : ".txt"), bytes});
  }
  // At the limits: more boundaries than a text may make, and a pending text that fills
  // its buffer.
  std::string lines;
  for (int i = 0; i < 5100; ++i)
    lines +=
        "Ein Satz \xFC"
        "ber \xD6l.\n";
  documents.push_back({"lines.txt", lines});
  std::string run_on = "<p>";
  for (int i = 0; i < 21000; ++i) run_on += "w\xF6rt ";
  documents.push_back({"run-on.htm", run_on});
  return documents;
}

std::vector<Document> fixture_documents() {
  std::vector<Document> documents;
  for (const fs::path& folder :
       {SOURCE / "examples", SOURCE / "tests/reader/fixtures", SOURCE / "tests/golden"}) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".htm" && extension != ".html" && extension != ".xml" &&
          extension != ".txt") {
        continue;
      }
      documents.push_back(
          {entry.path().filename().string(), test::read_file(entry.path().string())});
    }
  }
  return documents;
}

// The variants of a Windows-1252 document that must read as it does.
std::vector<std::pair<const char*, std::string>> variants(const Document& document) {
  const std::u32string characters = characters_of(document.bytes);
  const std::string utf8 = utf8_of(characters);
  return {{"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8},
          {"UTF-16LE with its mark", "\xFF\xFE" + utf16le_of(characters)},
          {"UTF-8 without a mark", is_markup(document.name) ? declared_utf8(utf8) : utf8}};
}

struct Options {
  int32_t percent_mode, amount, min_relevance, min_doc_relevance;
  int16_t original_order, quiet;
  bool reference;
};

constexpr Options OPTION_SETS[] = {
    {0, 3, 50, 5, 0, 0, false},          // the front end's default budget of -n3
    {1, 100, 50, 5, 1, 1, false},        // every sentence in document order: -p100 -o -q
    {0, 2000, -100000, 5, 0, 0, false},  // every sentence best first, with relevance lines
    {1, 30, 0, 0, 0, 0, true},           // a share, against a reference
};

test::SummarizeOutcome summarize_file(const std::string& path, const Options& options,
                                      const std::string& reference, int32_t utf8_output) {
  test::SummarizeCall call{.input_path = path,
                           .percent_mode = options.percent_mode,
                           .amount = options.amount,
                           .min_relevance = options.min_relevance,
                           .min_doc_relevance = options.min_doc_relevance,
                           .original_order = options.original_order,
                           .quiet = options.quiet,
                           .utf8_output = utf8_output};
  if (options.reference) call.reference_path = reference;
  return test::call_summarize(call);
}

TEST(EncodingEquivalence, EveryEncodingOfADocumentGivesItsSummaryInUtf8) {
  test::TempDir dir;
  const Document reference_document{
      "reference.txt", test::read_file((SOURCE / "tests/golden/kaffeehandel.txt").string())};
  const std::string reference = dir.write("reference.txt", reference_document.bytes);
  // The reference in the encoding of each variant.
  std::vector<std::string> reference_variants;
  for (const auto& [what, bytes] : variants(reference_document)) {
    reference_variants.push_back(
        dir.write("variant" + std::to_string(reference_variants.size()) + "-reference.txt", bytes));
  }
  std::vector<Document> documents = fixture_documents();
  for (Document& generated : generated_documents()) documents.push_back(std::move(generated));
  int compared = 0;
  for (const Document& document : documents) {
    if (!is_windows_1252(document) ||
        (is_markup(document.name) && !references_in_table(document.bytes))) {
      continue;
    }
    const std::string original = dir.write(document.name, document.bytes);
    for (const Options& options : OPTION_SETS) {
      const test::SummarizeOutcome cp1252 = summarize_file(original, options, reference, 0);
      const std::string expected = utf8_of(characters_of(cp1252.text));
      const test::SummarizeOutcome asked = summarize_file(original, options, reference, 1);
      EXPECT_EQ(asked.text, expected) << document.name << " with -u";
      const auto all = variants(document);
      for (std::size_t v = 0; v < all.size(); ++v) {
        const auto& [what, bytes] = all[v];
        const std::string path = dir.write("variant-" + document.name, bytes);
        const test::SummarizeOutcome read = summarize_file(path, options, reference_variants[v], 0);
        EXPECT_EQ(read.result, cp1252.result) << document.name << " in " << what;
        EXPECT_EQ(read.text, expected) << document.name << " in " << what;
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 500);
}

}  // namespace
}  // namespace varneth
