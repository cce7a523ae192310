#pragma once
// The NODELOADS blocks of a disk run.
#include <string>

#include "analysis/analysis_data.h"

namespace meldoran {

// The text of one value: rounded to single precision first, then in floating point format
// (format 1) or exponent format (format 0).
std::string NodeLoadValueText(long double value, Count format, Int16 width, Int16 decimals);

void WriteNodeLoads(Analysis& run, Int16 width, Int16 decimals);

}  // namespace meldoran
