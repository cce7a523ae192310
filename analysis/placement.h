#pragma once
// Vehicle placement and the out-of-grid test.
#include "analysis/analysis_data.h"

namespace meldoran {

// Fills WheelX, WheelY for wheels 1..WheelCount, clears NodeLoad and, with echo, writes the
// position block.
void PlaceVehicle(Analysis& run, Count positionNo, long double x, long double y,
                  long double angle, bool echo);

// The crossing count along a ray towards -X over the n corners (entries 0..n, entry 0 the
// last corner).
bool InsideGrid(int n, long double x, long double y, const std::array<Real48, kCornerSlots + 1>& cx,
                const std::array<Real48, kCornerSlots + 1>& cy);

// True when the wheel is off the grid: its load goes to OutsideLoad and the
// "wheel out of grid" line is written.
bool CheckWheelOnGrid(Analysis& run, Count wheel);

}  // namespace meldoran
