// Helpers of the reader tests: a text stream over given bytes, and the sentence texts
// of a Document.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/records.h"
#include "reader/text_stream.h"

namespace varneth::test {

// A TextStream over `bytes`, which it keeps alive.
class ByteStream {
 public:
  explicit ByteStream(std::string bytes);
  TextStream& stream() { return stream_; }
  // What is left of the stream, read to its end.
  std::string rest();

 private:
  std::string bytes_;
  TextStream stream_;
};

// The texts of the Document's Sentences in order; checks that sentence_count agrees.
std::vector<std::string> sentence_texts(const Document& document);

}  // namespace varneth::test
