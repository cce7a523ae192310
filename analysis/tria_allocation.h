#pragma once
// TRIA allocation: a wheel's load shared among the three nodes of a triangle around it.
#include "analysis/analysis_data.h"

namespace meldoran {

// The area of the polygon of entries 1..n; copies entry n into entry 0 first.
Real48 PolygonArea(int n, Real48* x, Real48* y);

void AllocateTria(Analysis& run, Count wheel);

}  // namespace meldoran
