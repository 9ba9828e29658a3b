// SPDX-License-Identifier: MIT
// The check that the fuzz targets of the converters' parsing cores share: what a page
// may hold, whatever the input.
#pragma once

#include "converters/utf8_page.h"

namespace varneth::fuzz {

// Every block and note has a known tag and text that is valid UTF-8 without control
// characters, leading or trailing spaces or runs of them; the title is valid UTF-8; the
// text is within MAX_PAGE_TEXT, and the page renders.
void check_page(const convert::Utf8Page& page);

}  // namespace varneth::fuzz
