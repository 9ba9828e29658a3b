// SPDX-License-Identifier: MIT
// The encodings and their labels as the WHATWG Encoding Standard lists them, one row
// per encoding in the standard's order, and the name under which the system's iconv
// decodes each encoding this program does not decode itself.
#pragma once

#include <cstddef>

#include "encoding/encoding.h"

namespace varneth {

struct EncodingLabels {
  const char* name;        // the encoding's name in the standard
  EncodingKind kind;       // the decoder that reads it
  const char* iconv_name;  // for EncodingKind::iconv: iconv's name for it; null for none
  const char* labels;      // the labels, lower case, each followed by one space
};

extern const EncodingLabels ENCODING_LABELS[];
extern const std::size_t ENCODING_LABELS_COUNT;

}  // namespace varneth
