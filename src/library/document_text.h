// What the library hands out of a Document that the pipeline read: a Sentence's text
// as UTF-8 and the encoding the Document was read in. The one place that knows how
// the readers keep a document's characters.
#pragma once

#include <cstddef>
#include <string>

#include "common/records.h"

namespace varneth {

// The first `length` bytes of the Sentence's text, as printed, in UTF-8.
std::string sentence_text_utf8(const Sentence& sentence, std::size_t length);

// The name of the encoding `document` was read in, as the WHATWG Encoding Standard
// names it.
std::string document_encoding(const Document& document);

}  // namespace varneth
