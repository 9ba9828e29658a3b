// SPDX-License-Identifier: MIT
// What stands behind the opaque engine, job and options of the public header. Plain
// records; the operations live in c_interface.cc and library_call.cc.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "encoding/encoding.h"
#include "installation/installation.h"
#include "library/reference_cache.h"
#include "reader/converter_control.h"
#include "varneth/varneth.h"

// An engine: the installation found once, or why it cannot be used.
struct varneth_engine {
  varneth_status status = VARNETH_OK;
  std::string error;  // empty when ok
  // Shared with the reference caches of the options, which know the engine by it.
  std::shared_ptr<const varneth::Installation> installation;
};

// A job: its engine, and the control through which a cancel reaches its conversion.
struct varneth_job {
  const varneth_engine* engine;
  varneth::ConversionControl control;
};

// The reference of an options object: a file, or bytes that the options hold.
struct LibraryReference {
  std::string path;  // the file's path, or the name of the bytes ("<reference>.pdf")
  bool in_memory = false;
  std::string bytes{};
};

struct varneth_options {
  int32_t sentences = 5;
  int32_t percent = 0;  // above 0: instead of the count
  bool document_order = false;
  int32_t min_relevance = 50;
  int32_t min_document_relevance = 5;
  std::optional<LibraryReference> reference;
  std::optional<varneth::Encoding> encoding;
  // The reference, read and weighed for each engine at its first use.
  mutable varneth::ReferenceCache cache;
};
