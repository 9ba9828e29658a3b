// SPDX-License-Identifier: MIT
// Fuzz target: the whole summarize call on a document made of the fuzzer's bytes.
// A header of seven bytes picks the document's extension, whether the second half of
// the body is a reference document (in an extension of its own), the options and how
// the encoding is told:
//   byte 0: bits 0-3 document extension, bit 4 reference, bit 5 original order,
//           bit 6 quiet, bit 7 HTML output
//   byte 1: bits 0-3 reference extension, bit 4 percent mode, bit 5 a small output
//           buffer, bit 6 an extreme amount, bit 7 a reference file that is missing
//   byte 2: the amount (a signed byte, or an index into EXTREME_AMOUNTS)
//   byte 3, 4: the lowest sentence and document relevance (signed bytes)
//   byte 5: the size of a small output buffer, 1 to 256
//   byte 6: bits 0-1 how the encoding of ENCODINGS[bits 2-4] is told (not at all, by
//           its byte order mark before the body, by a declaration before it, by -c),
//           bit 5 -u, bit 6 the reference is told too, bit 7 the declaration is
//           XML's rather than a meta tag
// PDF and Word documents find no converter in the private folder and must fail cleanly,
// like every other extension that no reader takes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "support/summarize_call.h"

namespace varneth::fuzz {
namespace {

constexpr std::size_t HEADER_SIZE = 7;
constexpr int32_t SUMMARY_SIZE = 64000;  // what the front end passes

struct Extension {
  const char* name;
  bool readable;  // without a converter, only markup and text are read
};

constexpr Extension EXTENSIONS[] = {
    {".htm", true},  {".html", true},  {".xml", true},  {".txt", true},
    {".HTM", true},  {".Txt", true},   {".pdf", false}, {".doc", false},
    {".rtf", false}, {".docx", false}, {"", false},
};
constexpr std::size_t EXTENSION_COUNT = std::size(EXTENSIONS);

constexpr const char* NO_SUMMARY = "Zusammenfassung konnte nicht erstellt werden";

constexpr int32_t EXTREME_AMOUNTS[] = {INT32_MIN, -1, 0, 1, 2, 3, 100, 5000, INT32_MAX};

enum class Telling : uint8_t { none, mark, declaration, option };

struct EncodingRow {
  const char* label;
  const char* mark;  // its byte order mark, or ""
  bool decoded;      // read in it, a document is not read as Windows-1252
};

constexpr EncodingRow ENCODINGS[] = {
    {"utf-8", "\xEF\xBB\xBF", true}, {"utf-16le", "\xFF\xFE", true},
    {"utf-16be", "\xFE\xFF", true},  {"windows-1252", "", false},
    {"iso-8859-2", "", true},        {"shift_jis", "", true},
    {"x-user-defined", "", true},    {"no-such-encoding", "", false},
};
constexpr std::size_t UNKNOWN_ENCODING = 7;

struct Call {
  Extension document_extension;
  bool reference;
  Extension reference_extension;
  bool reference_missing;
  int32_t out_size;
  int32_t percent_mode;
  int32_t amount;
  int32_t min_relevance;
  int32_t min_doc_relevance;
  int16_t original_order;
  int16_t quiet;
  int32_t html_output;
  Telling telling;
  std::size_t encoding;  // index into ENCODINGS
  int32_t utf8_output;
  bool reference_told;
  bool xml_declaration;
};

bool bit(uint8_t byte, int n) { return (byte >> n & 1) != 0; }

Call decode(const uint8_t* header) {
  Call call{};
  call.document_extension = EXTENSIONS[(header[0] & 0x0F) % EXTENSION_COUNT];
  call.reference = bit(header[0], 4);
  call.original_order = bit(header[0], 5) ? 1 : 0;
  call.quiet = bit(header[0], 6) ? 1 : 0;
  call.html_output = bit(header[0], 7) ? 1 : 0;
  call.reference_extension = EXTENSIONS[(header[1] & 0x0F) % EXTENSION_COUNT];
  call.percent_mode = bit(header[1], 4) ? 1 : 0;
  call.out_size = bit(header[1], 5) ? header[5] + 1 : SUMMARY_SIZE;
  call.amount = bit(header[1], 6) ? EXTREME_AMOUNTS[header[2] % std::size(EXTREME_AMOUNTS)]
                                  : static_cast<int8_t>(header[2]);
  call.reference_missing = bit(header[1], 7);
  call.min_relevance = static_cast<int8_t>(header[3]);
  call.min_doc_relevance = static_cast<int8_t>(header[4]);
  call.telling = static_cast<Telling>(header[6] & 0x03);
  call.encoding = (header[6] >> 2) & 0x07;
  call.utf8_output = bit(header[6], 5) ? 1 : 0;
  call.reference_told = bit(header[6], 6);
  call.xml_declaration = bit(header[6], 7);
  return call;
}

// What stands before the body of a file that tells its encoding by a mark or a
// declaration.
std::string prefix_of(const Call& call) {
  const EncodingRow& row = ENCODINGS[call.encoding];
  switch (call.telling) {
    case Telling::mark:
      return row.mark;
    case Telling::declaration:
      return call.xml_declaration
                 ? std::string("<?xml version=\"1.0\" encoding=\"") + row.label + "\"?>"
                 : std::string("<meta charset=\"") + row.label + "\">";
    case Telling::none:
    case Telling::option:
      break;
  }
  return "";
}

// Writes the prefix and the body.
void write_told(RamFile& file, const std::string& prefix, const uint8_t* data, std::size_t size) {
  std::string bytes = prefix;
  bytes.append(reinterpret_cast<const char*>(data), size);
  file.write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Whether the summary is certainly printed in UTF-8: asked for, or the document is
// read in an encoding other than Windows-1252, which its mark or -c tells.
bool prints_utf8(const Call& call) {
  const EncodingRow& row = ENCODINGS[call.encoding];
  return call.utf8_output == 1 ||
         (row.decoded && (call.telling == Telling::option ||
                          (call.telling == Telling::mark && row.mark[0] != '\0')));
}

// One file per name, made on first use and rewritten afterwards.
RamFile& file_named(const std::string& name) {
  static std::map<std::string, std::unique_ptr<RamFile>> files;
  std::unique_ptr<RamFile>& file = files[name];
  if (!file) file = std::make_unique<RamFile>(name);
  return *file;
}

// The reference path of the call, with its bytes written; empty without a reference.
std::string write_reference(const Call& call, const uint8_t* data, std::size_t size) {
  if (!call.reference) return "";
  if (call.reference_missing) return private_dir() + "/missing" + call.reference_extension.name;
  RamFile& file = file_named(std::string("reference") + call.reference_extension.name);
  write_told(file, call.reference_told ? prefix_of(call) : "", data, size);
  return file.path();
}

// A result of 0 or -1, the output terminated within its buffer, and a failure recorded
// exactly when the call failed with a message (which a buffer of one byte cannot hold).
void check_output(const test::SummarizeOutcome& outcome) {
  check(outcome.result == 0 || outcome.result == -1, "summarize returned neither 0 nor -1");
  check(outcome.terminated, "the output is out of range or not terminated");
  const bool failed = !outcome.diagnostics.failure.empty();
  check(!failed || outcome.result == -1, "a failure was recorded for a summary");
  check(failed || outcome.result == 0 || outcome.text.empty(),
        "a call failed with a message but recorded no failure");
}

// A summary within its `out_size` characters with the terminator: bytes, or
// characters of valid UTF-8; and valid UTF-8 where it must be.
void check_summary(const Call& call, const test::SummarizeOutcome& outcome) {
  const auto size = static_cast<std::size_t>(call.out_size);
  const std::optional<std::size_t> characters = utf8_characters(outcome.text);
  check(outcome.text.size() < size || (characters && *characters < size),
        "the output holds more characters than its buffer");
  check(outcome.result != 0 || !prints_utf8(call) || characters.has_value(),
        "a summary in UTF-8 is not valid UTF-8");
}

// The message of a call that must fail whatever the bytes: an unknown encoding and a
// missing reference are reported before anything is read; a document or a reference
// that no reader takes gives no summary. Empty for every other call.
std::string refusal(const Call& call, const std::string& reference) {
  if (call.telling == Telling::option && call.encoding == UNKNOWN_ENCODING) return NO_SUMMARY;
  if (call.reference && call.reference_missing) return "Error " + reference + " file not found";
  if (!call.document_extension.readable || (call.reference && !call.reference_extension.readable)) {
    return NO_SUMMARY;
  }
  return "";
}

void check_refused(const std::string& message, const test::SummarizeOutcome& outcome,
                   int32_t out_size) {
  const std::size_t room = static_cast<std::size_t>(out_size) - 1;
  check(outcome.result == -1, "a call that must fail gave a summary");
  check(outcome.text == message.substr(0, room), "a call that must fail gave the wrong message");
}

}  // namespace
}  // namespace varneth::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Percent mode prints its count line; libFuzzer reports on standard error.
  return std::freopen("/dev/null", "w", stdout) != nullptr ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace varneth;
  using namespace varneth::fuzz;
  if (size < HEADER_SIZE) return 0;
  const Call call = decode(data);
  const uint8_t* body = data + HEADER_SIZE;
  const std::size_t body_size = size - HEADER_SIZE;
  const std::size_t document_size = call.reference ? body_size / 2 : body_size;

  RamFile& document = file_named(std::string("document") + call.document_extension.name);
  write_told(document, prefix_of(call), body, document_size);
  const std::string reference =
      write_reference(call, body + document_size, body_size - document_size);
  // No converter lies in the data directory, and the profile file is not there either.
  const std::string data_dir = private_dir() + "/Varneth-Summarizer";
  const std::string temp_html = private_dir() + "/vrncv.html";

  const test::SummarizeOutcome outcome = test::call_summarize({
      .data_dir = data_dir,
      .input_path = document.path(),
      .temp_html_path = temp_html,
      .reference_path = reference,
      .out_size = call.out_size,
      .percent_mode = call.percent_mode,
      .amount = call.amount,
      .min_relevance = call.min_relevance,
      .min_doc_relevance = call.min_doc_relevance,
      .original_order = call.original_order,
      .quiet = call.quiet,
      .html_output = call.html_output,
      .encoding_label = call.telling == Telling::option ? ENCODINGS[call.encoding].label : "",
      .utf8_output = call.utf8_output,
  });
  check_output(outcome);
  check_summary(call, outcome);
  const std::string message = refusal(call, reference);
  if (!message.empty()) check_refused(message, outcome, call.out_size);
  return 0;
}
