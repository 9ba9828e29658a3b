#include "reader/document_reader.h"

namespace varneth {

// No reader exists yet: every document fails to read, so the pipeline reports that
// no summary could be made.
int16_t read_document(Document&, const char*, const char*, int32_t) { return 0; }

}  // namespace varneth
