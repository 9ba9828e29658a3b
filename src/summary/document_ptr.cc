// SPDX-License-Identifier: MIT
#include "summary/document_ptr.h"

#include "stats/scoring.h"

namespace varneth {

void DocumentRelease::operator()(Document* document) const {
  free_sentences(*document);
  // `reference` is left alone, since that Document has its own owner.
  delete document;
}

DocumentPtr create_document(const char* path) {
  DocumentPtr document(new Document{});
  // Already owned here, so a std::bad_alloc from this copy still frees the record.
  document->path = path;
  return document;
}

}  // namespace varneth
