#include "analysis/position_analysis.h"

#include <cmath>

#include "analysis/rect_allocation.h"
#include "analysis/tria_allocation.h"

namespace meldoran {

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Shares wheel w on the grid by the grid's pattern; false with the stop set when it cannot.
bool AllocateWheel(const GridModel& grid, const FactoredWheels& wheels, Count w,
                   PositionResult& result) {
  AllotmentRow& row = result.rows[w];
  const Real48 x = result.WheelX[w];
  const Real48 y = result.WheelY[w];
  bool shared = false;
  if (grid.pattern == kTriaPattern) {
    shared = AllocateTria(grid.nodes, grid.index, x, y, wheels.load[w], w, row, result.stop);
  } else if (grid.pattern == kRectPattern) {
    shared = AllocateRect(grid.nodes, grid.index, grid.corners, x, y, wheels.load[w], w, row,
                          result.stop);
  } else {
    result.stop.Set(AnalysisStop::Kind::Fatal, "Pattern TRIA or RECT required", 0);
  }
  if (!shared) return false;
  for (int i = 0; i < row.count; ++i) {
    result.NodeLoad[row.nodeSlots[i]] = result.NodeLoad[row.nodeSlots[i]] + row.shares[i];
  }
  return true;
}

void Analyse(const GridModel& grid, const FactoredWheels& wheels, Real48 x, Real48 y, Real48 angle,
             PositionResult& result) {
  PlaceWheels(wheels, x, y, angle, result.WheelX, result.WheelY);
  result.placed = true;
  for (Count w = 1; w <= wheels.count; ++w) {
    result.offGrid[w] = !InsideGrid(grid.cornerCount, result.WheelX[w], result.WheelY[w],
                                    grid.corners.CornerX, grid.corners.CornerY);
    if (result.offGrid[w]) {
      result.OutsideLoad = result.OutsideLoad + wheels.load[w];
    } else {
      result.rows[w].count = 0;
      if (!AllocateWheel(grid, wheels, w, result)) {
        result.stopped = true;
        return;
      }
    }
    result.wheelsDone = w;
  }
}

}  // namespace

bool FactorWheels(const JobData& job, FactoredWheels& wheels) {
  wheels.count = 0;
  wheels.total = 0;
  wheels.nextFactored = false;
  try {
    for (Count i = 1; i <= job.WheelCount; ++i) {
      wheels.u[i] = job.WheelU[i];
      wheels.v[i] = job.WheelV[i];
      wheels.load[i] = static_cast<long double>(job.WheelLoad[i]) * job.LoadFactor;
      wheels.nextFactored = true;
      wheels.total = wheels.total + wheels.load[i];
      wheels.nextFactored = false;
      wheels.count = i;
    }
  } catch (const FloatOverflow&) {
    return false;
  }
  return true;
}

// The angle in radians, its sine and cosine and every wheel co-ordinate are stored as 6-byte
// reals; each is rounded where it is stored, so the wheels land where the report says.
void PlaceWheels(const FactoredWheels& wheels, Real48 x, Real48 y, Real48 angle,
                 std::array<Real48, kMaxWheels + 1>& wheelX,
                 std::array<Real48, kMaxWheels + 1>& wheelY) {
  const WheelAngle a(angle);
  PlaceWheels(wheels, x, y, a, wheelX, wheelY);
}

WheelAngle::WheelAngle(Real48 angle) {
  const Real48 theta = static_cast<long double>(angle) * kPi / 180;
  s = std::sin(static_cast<long double>(theta));
  c = std::cos(static_cast<long double>(theta));
}

void PlaceWheels(const FactoredWheels& wheels, Real48 x, Real48 y, const WheelAngle& angle,
                 std::array<Real48, kMaxWheels + 1>& wheelX,
                 std::array<Real48, kMaxWheels + 1>& wheelY) {
  const Real48 s = angle.s, c = angle.c;
  const long double x0 = x, y0 = y;
  for (int i = 1; i <= wheels.count; ++i) {
    const long double u = wheels.u[i];
    const long double v = wheels.v[i];
    wheelX[i] = x0 + u * c - v * s;
    wheelY[i] = y0 + u * s + v * c;
  }
}

FactoredWheels FactorWheels(const JobData& job) {
  FactoredWheels wheels;
  if (!FactorWheels(job, wheels)) throw FloatOverflow();
  return wheels;
}

void AnalysePosition(const GridModel& grid, const FactoredWheels& wheels, Real48 x, Real48 y,
                     Real48 angle, PositionResult& result) {
  result.wheelCount = wheels.count;
  result.placed = false;
  result.wheelsDone = 0;
  result.stopped = false;
  result.OutsideLoad = 0;
  result.TotalWheelLoad = wheels.total;
  result.LaneLoadOnGrid = 0;
  result.LaneLoadOutside = 0;
  for (int n = 1; n <= grid.nodes.NodeCount; ++n) result.NodeLoad[n] = 0;
  try {
    Analyse(grid, wheels, x, y, angle, result);
  } catch (const FloatOverflow& e) {
    result.stopped = true;
    result.stop.Set(AnalysisStop::Kind::Overflow, e.what(), 0);
  }
}

// An edge is crossed when the ray's height lies in [start, end) of its Y range: touching the
// ray at its start corner counts, at its end corner not, and a horizontal edge never counts,
// so the division below never meets a zero.
bool InsideGrid(int n, long double x, long double y, const std::array<Real48, kCornerSlots + 1>& cx,
                const std::array<Real48, kCornerSlots + 1>& cy) {
  int count = 0;
  for (int i = 1; i <= n; ++i) {
    const long double y0 = cy[i - 1];
    const long double y1 = cy[i];
    if ((y0 >= y && y1 < y) || (y0 <= y && y1 > y)) {
      const Real48 xc = cx[i] + (cx[i - 1] - cx[i]) * (y - y1) / (y0 - y1);
      if (xc <= x) {
        ++count;
      }
    }
  }
  return count % 2 == 1;
}

}  // namespace meldoran
