// SPDX-License-Identifier: MIT
// Owning a Document as the pipeline owns its input and its reference.
#pragma once

#include <memory>

#include "common/records.h"

namespace varneth {

// Releases a Document: its Sentences and RankNodes one at a time (free_sentences),
// never by a recursion as deep as the list, then the record.
struct DocumentRelease {
  void operator()(Document* document) const;
};
using DocumentPtr = std::unique_ptr<Document, DocumentRelease>;

// A new Document with every field zero or empty and its `path` a copy of `path`.
DocumentPtr create_document(const char* path);

}  // namespace varneth
