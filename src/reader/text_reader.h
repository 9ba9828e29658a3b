// The plain-text reader: one forward pass over a text file that gathers its lines into
// the Document's Sentences. A '.' or '!' and an empty line mark possible sentence ends;
// runs of blanks become one space.
#pragma once

#include <cstdint>

#include "common/diagnostics.h"
#include "common/records.h"

namespace varneth {

// Reads the text file named by the Document's `path` into its Sentences. Returns 1 when
// read (to its end or to a limit), 0 when the path is empty or the file cannot be
// opened; with 0 the Document is unchanged. Records in `diagnostics`, unless null, why
// the file was not opened, or a limit that ended the reading.
int16_t read_text(Document& document, Diagnostics* diagnostics = nullptr);

}  // namespace varneth
