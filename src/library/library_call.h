// SPDX-License-Identifier: MIT
// One summary of the library: the options as a request to the pipeline's core, made
// with the engine's installation and the job's control, and the result taken into a
// varneth_summary.
#pragma once

#include <cstddef>
#include <string>

#include "library/interface_records.h"
#include "library/summary_record.h"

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

// How a summary is made: the engine whose installation it uses, the job whose control
// a cancel reaches it through, and whether the reference is kept in the options for
// the engine's later summaries.
struct LibraryCall {
  const varneth_engine& engine;
  varneth_job& job;
  bool cache_reference;
};

// Fills the new `summary` with the summary of `document` made with `options`. Throws
// only std::bad_alloc.
void fill_summary(varneth_summary& summary, const LibraryDocument& document,
                  const varneth_options& options, const LibraryCall& call);

// The status that a failure of the pipeline's kind `kind` is.
varneth_status status_of(FailureKind kind);

}  // namespace varneth
