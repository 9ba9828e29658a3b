// SPDX-License-Identifier: MIT
// A folder of documents for the tests of `varneth`: generated HTML, XML and text in
// English and German, in nested folders and with extensions in any case, the real PDF
// and Word fixtures, broken documents, and files that are no documents.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace varneth::test {

// Writes `generated` generated documents and the fixtures below `root`, a folder inside
// `dir`; returns root.
std::string make_corpus(const TempDir& dir, std::size_t generated);

// The documents below `root` that `varneth root` summarises: every regular file named
// as a document, not through a symbolic link, sorted by path.
std::vector<std::string> corpus_documents(const std::string& root);

}  // namespace varneth::test
