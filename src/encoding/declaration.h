// SPDX-License-Identifier: MIT
// Finding the encoding label that a markup file declares in its first bytes.
#pragma once

#include <optional>
#include <string_view>

namespace varneth {

// The label declared in `head`, the first bytes of a markup file (at most 1024): when
// the file starts with an XML declaration ("<?xml" and blank space) that has an
// encoding attribute, its quoted value; otherwise the charset of the first "<meta"
// tag that has one ("charset=LABEL", quoted or not, which also finds the charset in
// content="text/html; charset=LABEL"). ASCII case is ignored; comments are not
// skipped. `file_ended` tells whether the file ends with `head`: only then may the
// end of `head` end an unquoted label, which is otherwise cut and not taken.
std::optional<std::string_view> declared_label(std::string_view head, bool file_ended);

}  // namespace varneth
