// SPDX-License-Identifier: MIT
// read_document as the tests of the format dispatch and the conversions call it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/diagnostics.h"
#include "common/file_access.h"
#include "reader/converter.h"

namespace varneth::test {

using Sentences = std::vector<std::string>;

struct Read {
  int16_t result;
  Sentences sentences;
  std::string path;  // the Document's path afterwards
  Diagnostics diagnostics;
};

// Reads the document at `path` with read_document and these arguments; the bytes of
// `named_bytes`, when given, are the document that the path only names.
Read read(const std::string& path, const std::string& data_dir = "",
          const std::string& temp_html_path = "", int32_t keep_temp = 0,
          const ConversionSetup& conversion = {}, FilePtr named_bytes = nullptr);

}  // namespace varneth::test
