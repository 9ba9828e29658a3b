// SPDX-License-Identifier: MIT
// Tags as the HTML reader sees them: one tag read from the input stream, then replaced
// by its canonical lower-case form from the tag normalisation table.
#pragma once

#include <cstddef>

#include "reader/buffer_size.h"
#include "reader/text_stream.h"

namespace varneth {

// Called after a '<' has been read: stores '<', the bytes up to the next '>' or the end
// of input (the first 99997 of them; the rest is consumed), '>' and a NUL in `tag`, a
// buffer of READER_BUFFER_SIZE bytes.
void read_tag(char* tag, TextStream& input);

// Called after "</" has been read: as read_tag, with "</" and at most 99996 bytes.
void read_end_tag(char* tag, TextStream& input);

// The rows of the tag normalisation table.
inline constexpr std::size_t TAG_ROWS = 45;

// The index of the first row of the table that the NUL-terminated tag in `tag`
// matches, ignoring ASCII case, or TAG_ROWS when it matches none.
std::size_t find_tag_row(const char* tag);

// The canonical form of `row` of the table; "<" for TAG_ROWS, a tag of no row.
const char* canonical_form(std::size_t row);

// Overwrites the NUL-terminated tag in `tag` with the canonical form of its row.
void normalize_tag(char* tag);

}  // namespace varneth
