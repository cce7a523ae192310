#pragma once
// RECT allocation: a wheel's load shared bilinearly among the four nodes of its rectangle.
#include "analysis/analysis_data.h"

namespace meldoran {

void AllocateRect(Analysis& run, Count wheel);

}  // namespace meldoran
