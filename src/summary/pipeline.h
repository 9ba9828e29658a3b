// SPDX-License-Identifier: MIT
// The summariser as one call: read a document (and a reference), weigh its
// sentences, choose and write the summary.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/diagnostics.h"
#include "common/file_access.h"
#include "common/records.h"
#include "encoding/encoding.h"
#include "installation/installation.h"
#include "reader/converter.h"
#include "reader/document_reader.h"
#include "summary/document_ptr.h"
#include "summary/output_buffer.h"
#include "summary/summary_output.h"

namespace varneth {

// Capacity of the summary buffer that a caller of the pipeline gives it, in characters.
inline constexpr int32_t SUMMARY_BUFFER_SIZE = 64000;

// How a caller asks summarize for its sentence budget: `percent` of the Sentences when
// it is above 0, else a `count` of them.
struct SentenceBudget {
  int32_t percent_mode;
  int32_t amount;
};
SentenceBudget sentence_budget(int32_t percent, int32_t count);

// What summarize tells its caller beside `out`.
struct SummaryReport {
  // Percent mode's budget, once the selection has worked it out: the program prints it
  // as "Anzahl".
  std::optional<int32_t> percent_count;
};

// Looks at the input Document once its summary is written (also an empty one after a
// failed threshold), with the Sentences written in the order written, before the
// Documents are released.
using SummaryInspector =
    std::function<void(const Document& input, const std::vector<PrintedSentence>& printed)>;

// What a caller of summarize may ask beyond the fourteen arguments of a run; the
// defaults ask for nothing more.
struct RunExtras {
  // Unless null, names the encoding of the input and the reference
  // (encoding/encoding_label.h), and a label that names none fails the run; with null
  // each file's first bytes decide it.
  const char* encoding_label = nullptr;
  // 1: the summary in UTF-8 also for an input read as Windows-1252.
  int32_t utf8_output = 0;
  // Unless null, receives why the run failed and the notes of the run.
  Diagnostics* diagnostics = nullptr;
  // Where a converter's output goes and which control may end it.
  ConversionSetup conversion{};
  // Unless null, filled with what the run found beside the summary.
  SummaryReport* report = nullptr;
  // Unless null, holds the input's bytes open for reading, and `input_path` only names
  // the input and its kind (OpenFile::named_by_path of read_document).
  FilePtr input_file{};
  // When set, called once the summary is written.
  SummaryInspector inspector{};
};

// A reference document read, counted and weighed once, for any number of summaries
// that weigh their documents against it: the Document, or why it failed (`document`
// null), with the notes of its reading and what its converter printed.
struct PreparedReference {
  DocumentPtr document;
  Diagnostics diagnostics;
  std::string caught;
};

// Gives the prepared reference of a summary when the summary first needs it, after its
// document was read; null for none.
using ReferenceSource = std::function<const PreparedReference*()>;

// One summary asked of the pipeline's core.
struct SummaryRequest {
  // Names the input and its kind; unless `input_file` is null, that holds the bytes.
  std::string input_path{};
  FilePtr input_file{};
  // The reference: a path read for this summary alone (empty: none), or, when set, the
  // source of a reference prepared before, which the path is then ignored for.
  std::string reference_path{};
  ReferenceSource prepared_reference{};
  SentenceBudget budget{0, 5};
  int32_t min_relevance = 50;
  int32_t min_doc_relevance = 5;
  bool document_order = false;
  // The encoding of the input and the reference; null: each file's first bytes decide.
  const Encoding* encoding = nullptr;
  // Paths as the system names files, without the program's removal of double quotes.
  bool literal_paths = false;
  // The kinds of documents read, of the input and the reference: the program's six,
  // or also the library's (the library asks for them; the program never does).
  ReadKinds kinds = ReadKinds::program;
  // How the summary is written into the output buffer: without relevance lines, as
  // HTML paragraphs, in UTF-8 also for a document read as Windows-1252; at most
  // `out_size` characters.
  int16_t quiet = 0;
  int32_t html_output = 0;
  bool utf8_output = false;
  int32_t keep_temp = 0;
  int32_t out_size = SUMMARY_BUFFER_SIZE;
  // When set, called once the summary is written.
  SummaryInspector inspector{};
};

// One sentence of a summary as written: its text in UTF-8 (as many characters as were
// written), its relevance and its 0-based position in document order.
struct ResultSentence {
  std::string text;
  int32_t relevance;
  int32_t position;
};

// What the core found: whether a summary was made (`diagnostics.kind` none) or why not,
// the notes, the sentences written, the input's language ("de", "en", empty before it
// was classed) and encoding, and percent mode's count once it is worked out.
struct SummaryResult {
  Diagnostics diagnostics;
  std::vector<ResultSentence> sentences;
  std::string language;
  std::string encoding;
  std::optional<int32_t> percent_count;
  int32_t written = -1;  // what write_summary returned, or -1 before it ran
};

// The core of every summary: reads the request's input and reference with the
// installation's converters and profile, weighs the sentences, chooses and writes the
// summary into `out` (a message instead when it fails; nothing after a failed
// threshold), and returns what it found. A cancel of `conversion.control` ends it
// with the failure kind `cancelled`; out of memory ends it with the kind `memory`.
SummaryResult run_summary(SummaryRequest request, const Installation& installation,
                          const ConversionSetup& conversion, OutputBuffer& out);

// Reads, counts and weighs the reference at `path` (its bytes in `file` unless that is
// null), of `kinds`, for run_summary's `prepared_reference`. Throws only std::bad_alloc.
PreparedReference prepare_reference(const std::string& path, FilePtr file, bool literal_path,
                                    ReadKinds kinds, const Encoding* encoding,
                                    const Installation& installation, ConversionControl* control);

// The encoding that `label` names, for the front ends' checks of a label.
std::optional<Encoding> parse_encoding_label(const char* label);

// The control through which a front end cancels the conversions of its runs.
using RunCancellation = ConversionControl;

// Summarises `input_path` into `out`: a summary of at most `out_size` characters with
// its terminator, which in UTF-8 needs summary_buffer_bytes(out_size) bytes of the
// buffer's capacity (it is cut shorter where the capacity holds less), a message of
// at most `out_size` bytes. `data_dir` is a path inside the data directory (what
// follows its last separator is ignored); `reference_path` null or empty means no
// reference. `percent_mode` 1 makes `amount` a percentage of the Sentences, else a
// count. The summary is printed in UTF-8 when `extras.utf8_output` is 1 or the input
// was read in any encoding but Windows-1252, else in Windows-1252. Returns 0 with the
// summary in `out`, or -1 with a message, or nothing when a relevance threshold
// failed, in `out`. Unless `extras.diagnostics` is null, records there why it failed
// with a message (then and only then its `failure` is set) and notes on a document
// read only up to a limit, a declared encoding that was ignored, an empty summary
// after a failed threshold, a ranked summary short of its best Sentences or of its
// budget, and a summary cut at `out_size`.
int32_t summarize(const char* data_dir, const char* input_path, const char* temp_html_path,
                  const char* reference_path, OutputBuffer& out, int32_t out_size,
                  int32_t percent_mode, int32_t amount, int32_t min_relevance,
                  int32_t min_doc_relevance, int16_t original_order, int16_t quiet,
                  int32_t keep_temp, int32_t html_output, RunExtras extras = {});

// Whether a summary was made by a call of summarize that returned `result` and left
// `out`: a failure leaves its message, a failed threshold only an empty buffer.
bool summary_made(int32_t result, const OutputBuffer& out);

}  // namespace varneth
