#pragma once
// The joint load results of a screen run.
#include "analysis/analysis_data.h"

namespace meldoran {

void WriteJointLoads(Analysis& run);

}  // namespace meldoran
