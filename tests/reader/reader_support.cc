#include "reader/reader_support.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <utility>


namespace varneth::test {

ByteStream::ByteStream(std::string bytes)
    : bytes_(std::move(bytes)), stream_(FilePtr(fmemopen(bytes_.data(), bytes_.size(), "r"))) {}

std::string ByteStream::rest() {
  std::string rest;
  for (int byte = stream_.get(); byte != END_OF_INPUT; byte = stream_.get()) {
    rest.push_back(static_cast<char>(byte));
  }
  return rest;
}

std::vector<std::string> sentence_texts(const Document& document) {
  std::vector<std::string> texts;
  for (const Sentence* s = document.sentences.get(); s != nullptr; s = s->next.get()) {
    texts.push_back(s->text);
  }
  EXPECT_EQ(document.sentence_count, static_cast<int32_t>(texts.size()));
  return texts;
}

}  // namespace varneth::test
