// SPDX-License-Identifier: MIT
// The library's options object for what the command line asked: the one place where
// `varneth` sets them, so that their checks are the library's own.
#pragma once

#include <memory>
#include <string>

#include "batch/batch_options.h"
#include "varneth/varneth.h"

namespace varneth::batch {

struct OptionsFree {
  void operator()(varneth_options* options) const { varneth_options_free(options); }
};
using OptionsPtr = std::unique_ptr<varneth_options, OptionsFree>;

// The options for `settings`; nothing, with what is wrong in `error`, when the library
// refuses one of them (an encoding label that names no encoding, a reference that
// cannot be opened, a value out of range) or has no memory.
OptionsPtr library_options(const SummarySettings& settings, std::string& error);

}  // namespace varneth::batch
