// SPDX-License-Identifier: MIT
// The plain-text reader: one forward pass over a text file that gathers its lines into
// the Document's Sentences. A '.' or '!' and an empty line mark possible sentence ends;
// runs of blanks become one space.
#pragma once

#include <cstdint>

#include "common/diagnostics.h"
#include "common/file_access.h"
#include "common/records.h"
#include "encoding/encoding.h"

namespace varneth {

// Reads the text file named by the Document's `path` into its Sentences, in the
// encoding `chosen` names (unless null) or its first bytes decide, which it records in
// the Document: from `file` when given, else from the file it opens at that path.
// `file` is the path opened with open_for_reading, or bytes that the path only names
// (a document held in memory). Returns 1 when read (to its end or to a limit), 0 when
// the path is empty or the file cannot be opened; with 0 the Document is unchanged.
// Records in `diagnostics`, unless null, why the file was not opened, a limit that
// ended the reading, or an encoding that could not be decoded.
int16_t read_text(Document& document, const Encoding* chosen = nullptr,
                  Diagnostics* diagnostics = nullptr, FilePtr file = nullptr);

}  // namespace varneth
