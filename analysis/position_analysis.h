#pragma once
// The analysis of one position of the vehicle on a grid model: where the wheels stand, which
// are off the grid, and how each wheel on it is shared among the nodes around it. It reads only
// its arguments and writes only its result: no file, no report, no shared state, so any number
// of threads may analyse positions of one grid model at once.
#include <array>

#include "analysis/analysis_stop.h"
#include "analysis/grid_model.h"
#include "common/real48.h"
#include "common/types.h"
#include "job/job_data.h"

namespace meldoran {

// The vehicle of a run: each wheel's local ordinates and its factored load.
struct FactoredWheels {
  Count count = 0;                            // wheels 1..count
  std::array<Real48, kMaxWheels + 1> u{};     // longitudinal ordinate
  std::array<Real48, kMaxWheels + 1> v{};     // transverse ordinate
  std::array<Real48, kMaxWheels + 1> load{};  // wheel load times the load factor, rounded
  Real48 total;                               // the factored loads summed in wheel order
  // After an overflow: wheel count + 1 has its factored load, and adding it to the total
  // overflowed.
  bool nextFactored = false;
};

// The job's wheels with their factored loads. Throws FloatOverflow when a factored load or the
// total is too large for a 6-byte real.
FactoredWheels FactorWheels(const JobData& job);
// The same into wheels; false on an overflow, wheels.count then the wheels whose loads and
// running total were formed before it.
bool FactorWheels(const JobData& job, FactoredWheels& wheels);

// How one wheel on the grid was shared: 3 nodes (TRIA) or 4 (RECT, lower-left, lower-right,
// upper-right, upper-left), their shares and the shares' sum.
struct AllotmentRow {
  int count = 0;
  std::array<Count, 4> nodeSlots{};
  std::array<Real48, 4> shares{};
  Real48 total;
};

// Everything one position gives. Reuse one result for many positions: analysing into it
// allocates nothing (a stop's message may, the first time).
struct PositionResult {
  Count wheelCount = 0;
  // Set once the wheels are placed; false only when the placement itself overflowed.
  bool placed = false;
  std::array<Real48, kMaxWheels + 1> WheelX{};
  std::array<Real48, kMaxWheels + 1> WheelY{};
  // Wheels 1..wheelsDone were taken in turn; a stop happened at the next one (or, with placed
  // false, before any).
  Count wheelsDone = 0;
  std::array<bool, kMaxWheels + 1> offGrid{};       // by wheel: outside the corner polygon
  std::array<AllotmentRow, kMaxWheels + 1> rows{};  // by wheel, for the wheels on the grid
  // By node slot 1..NodeCount: the shares added up in wheel order, each sum rounded.
  std::array<Real48, kMaxNodes + 1> NodeLoad{};
  Real48 OutsideLoad;     // the factored loads of the wheels off the grid
  Real48 TotalWheelLoad;  // the factored loads of all wheels (FactoredWheels::total)
  // A lane load a run adds to the position (analysis/area_loads.h), on the grid and off it;
  // the position analysis leaves both 0.
  Real48 LaneLoadOnGrid;
  Real48 LaneLoadOutside;
  bool stopped = false;
  AnalysisStop stop;  // when stopped
};

// Analyses the vehicle with its reference point at (x, y) and its U axis at angle degrees
// (anticlockwise from the grid's X axis) into result, which it overwrites. Stops: a wheel that
// no triangle contains ("Require slight change in vehicle position wheel ", the wheel), a
// singular system ("Cannot solve equations; DET=0"), a RECT element that is not a rectangle or
// has no area, a pattern neither TRIA nor RECT ("Pattern TRIA or RECT required"), and a value
// too large for a 6-byte real (kind Overflow).
void AnalysePosition(const GridModel& grid, const FactoredWheels& wheels, Real48 x, Real48 y,
                     Real48 angle, PositionResult& result);

// The wheels' grid co-ordinates with the vehicle's reference point at (x, y) and its U axis at
// angle degrees: the angle in radians, its sine and cosine and every co-ordinate rounded to a
// 6-byte real where it is stored.
void PlaceWheels(const FactoredWheels& wheels, Real48 x, Real48 y, Real48 angle,
                 std::array<Real48, kMaxWheels + 1>& wheelX,
                 std::array<Real48, kMaxWheels + 1>& wheelY);
// The sine and cosine of an angle in degrees as PlaceWheels works them out, and the wheels
// placed with them: the same co-ordinates, for a caller that places many positions at one angle.
struct WheelAngle {
  explicit WheelAngle(Real48 angle);
  Real48 s, c;
};
void PlaceWheels(const FactoredWheels& wheels, Real48 x, Real48 y, const WheelAngle& angle,
                 std::array<Real48, kMaxWheels + 1>& wheelX,
                 std::array<Real48, kMaxWheels + 1>& wheelY);

// The crossing count along a ray towards -X over the n corners (entries 0..n, entry 0 the
// last corner): true when odd. Exact comparisons, half-open at the edges' ends.
bool InsideGrid(int n, long double x, long double y, const std::array<Real48, kCornerSlots + 1>& cx,
                const std::array<Real48, kCornerSlots + 1>& cy);

}  // namespace meldoran
