// A run's summary as a file: what was played (the options that decide the
// games, and which slice of the run's games), the tally and the time taken.
// Summary files of the slices of one run merge into the summary of the whole
// run, exactly as one machine would have printed it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "report.h"

namespace quorbis::sim {

struct SummaryFile {
  SimOptions options;
  GameRange range;
  Tally tally;
  double cpu_seconds = 0;
  double wall_seconds = 0;
  int threads = 1;
};

// Writes `s` as JSON to `file` (named `path` in messages). False, having
// said why on stderr, when the write failed.
bool WriteSummaryFile(const SummaryFile& s, std::FILE* file, const std::string& path);
// False, with the reason in `error`, for a file that cannot be read or is not
// a whole summary.
bool ReadSummaryFile(const std::string& path, SummaryFile* s, std::string* error);

// Combines slices of one run. They must come from the same options and cover
// neighbouring games without overlap; the result is the summary of the games
// they cover together. False, with the reason in `error`, otherwise.
bool MergeSummaries(const std::vector<SummaryFile>& parts, SummaryFile* whole, std::string* error);

// The summary as the simulator prints it; the timing lines only when
// s.options.timing is set.
void PrintSummary(std::FILE* out, const SummaryFile& s);

}  // namespace quorbis::sim
