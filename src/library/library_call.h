// SPDX-License-Identifier: MIT
// One summary through the pipeline for the library's interface: the options turned
// into the arguments the program would pass with -q, the installation found from the
// library's own file, and what the pipeline wrote taken apart into a varneth_summary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "library/summary_record.h"
#include "varneth/varneth.h"

namespace varneth {

// A document to summarise: the file at `path`, or the `size` bytes at `data` held in
// memory, read as a file named `path` would be.
struct LibraryDocument {
  std::string path;
  bool in_memory = false;
  const char* data = nullptr;
  std::size_t size = 0;
};

// The document of `size` bytes at `data`, named "<buffer>" and `extension`.
LibraryDocument memory_document(const char* data, std::size_t size, const char* extension);

// The options as the first draft of the interface held them.
struct LegacyOptions {
  int32_t sentences;
  int32_t percent;
  int32_t document_order;
  int32_t min_relevance;
  int32_t min_document_relevance;
  const char* reference_path;
  const char* encoding;
};

// Fills the new `summary` with the summary of `document` made with `options`. Throws
// only std::bad_alloc.
void fill_summary(varneth_summary& summary, const LibraryDocument& document,
                  const LegacyOptions& options);

}  // namespace varneth
