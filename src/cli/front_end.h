// The front end's main routine: parse the options, run the pipeline once, print.
#pragma once

#include <cstdint>

#include "common/settings.h"

namespace varneth {

// Capacity of the summary buffer that the pipeline fills.
inline constexpr int32_t SUMMARY_BUFFER_SIZE = 64000;

// How the settings ask for the sentence budget: a percentage when `shrink_percent` is
// above 0, else a count of Sentences.
struct SentenceBudget {
  int32_t percent_mode;
  int32_t amount;
};
SentenceBudget sentence_budget(const Settings& settings);

// Runs one summary for the argument vector and prints it on standard output.
// Returns -1 when the command line was refused, else 0, whatever the pipeline did.
int32_t main(int argc, char** argv);

}  // namespace varneth
