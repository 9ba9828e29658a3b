// SPDX-License-Identifier: MIT
// Character entities as the HTML reader decodes them: reading an entity name from the
// input stream, and the entity table that gives the byte a name stands for.
#pragma once

#include <cstddef>

#include "reader/buffer_size.h"
#include "reader/text_stream.h"

namespace varneth {

// One entity: its name, the byte it stands for and its numeric form ('#' and the
// byte's decimal value).
struct EntityRow {
  const char* name;
  unsigned char byte;
  const char* numeric;
};

inline constexpr std::size_t ENTITY_COUNT = 99;

extern const EntityRow entity_table[ENTITY_COUNT];

// Called after a '&' has been read: collects the units up to ';' (consumed, not stored),
// a space (consumed; "& " is appended, so that the name matches no row) or the end of
// input into `name`, a buffer of READER_BUFFER_SIZE bytes, NUL-terminated; each unit as
// its character's own byte (TextStream::own_unit). Returns the length of the stored
// name, and sets `*closed`, unless it is null, to whether a ';' ended it.
std::size_t read_entity(char* name, TextStream& input, bool* closed = nullptr);

// The byte of the first row of entity_table whose name or numeric form equals the
// `length` bytes at `name` exactly (case counts), or -1 when no row does.
int find_entity(const char* name, std::size_t length);

}  // namespace varneth
