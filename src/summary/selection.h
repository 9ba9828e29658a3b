// SPDX-License-Identifier: MIT
// Sentence selection: the sentence budget, the redundancy and junk marks, and the
// choice of up to n Sentences best score first.
#pragma once

#include <cstdint>

#include "common/records.h"

namespace varneth {

// Chooses the Sentences of a scored and ranked input Document. With `p` above 0 the
// budget becomes that percentage of the Sentences. Returns the final budget n.
int32_t select_sentences(Document& input, int32_t n, int32_t p);

}  // namespace varneth
