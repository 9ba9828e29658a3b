// Placeholders until selection and output are built; nothing reaches them while
// reading always fails.
#include "summary/selection.h"
#include "summary/summary_output.h"

namespace varneth {

int32_t select_sentences(Document&, int32_t n, int32_t) { return n; }

int32_t write_summary(const Document&, const Document&, const OutputOptions&, OutputBuffer&,
                      int32_t) {
  return -1;
}

}  // namespace varneth
