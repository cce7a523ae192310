#include "analysis/rect_allocation.h"

#include <array>
#include <cmath>

#include "analysis/grid_corners.h"
#include "analysis/report.h"
#include "analysis/tria_allocation.h"

namespace meldoran {

namespace {

// An element area below this (squared co-ordinate units) cannot carry a load.
constexpr long double kMinRectArea = 1.0E-6L;

// The element's corners as node slots: lower-left, lower-right, upper-right, upper-left.
struct Element {
  Count a, b, c, d;
};

// One pass over the nodes from the grid's corners: a node replaces the candidate of its
// quadrant when it is at least as close to the wheel in both directions. Comparisons are
// exact (6-byte reals are exact doubles).
Element FindElement(const Analysis& run, double xw, double yw) {
  const NodeTable& nodes = run.nodes;
  const auto x = [&](Count slot) { return nodes.NodeX[slot].Value(); };
  const auto y = [&](Count slot) { return nodes.NodeY[slot].Value(); };
  Element e{run.corners.RectCornerLL, run.corners.RectCornerLR, run.corners.RectCornerUR,
            run.corners.RectCornerUL};
  for (Count n = 1; n <= nodes.NodeCount; ++n) {
    const double xn = x(n);
    const double yn = y(n);
    if (xn <= xw && yn <= yw) {
      if (xn >= x(e.a) && yn >= y(e.a)) e.a = n;
    } else if (xn > xw && yn <= yw) {
      if (xn <= x(e.b) && yn >= y(e.b)) e.b = n;
    } else if (xn > xw && yn > yw) {
      if (xn <= x(e.c) && yn <= y(e.c)) e.c = n;
    } else {
      if (xn >= x(e.d) && yn <= y(e.d)) e.d = n;
    }
  }
  return e;
}

}  // namespace

void AllocateRect(Analysis& run, Count wheel) {
  const NodeTable& nodes = run.nodes;
  const Real48 xw = run.WheelX[wheel];
  const Real48 yw = run.WheelY[wheel];
  const Element e = FindElement(run, xw.Value(), yw.Value());
  CheckRectangle(run, e.a, e.b, e.c, e.d);

  const auto x = [&](Count slot) -> long double { return nodes.NodeX[slot]; };
  const auto y = [&](Count slot) -> long double { return nodes.NodeY[slot]; };
  const Real48 a1 = xw - (x(e.a) + x(e.d)) * 0.5L;
  const Real48 a2 = (x(e.b) + x(e.c)) * 0.5L - xw;
  const Real48 b1 = yw - (y(e.a) + y(e.b)) * 0.5L;
  const Real48 b2 = (y(e.c) + y(e.d)) * 0.5L - yw;
  const Real48 area = (a1 + a2) * (b1 + b2);
  if (std::fabs(static_cast<long double>(area)) < kMinRectArea) {
    FatalStop(run, "Zero rect element area at load No. ", static_cast<Int16>(wheel));
  }

  const Real48 w = run.FactoredLoad[wheel];
  const auto share = [&](Real48 f1, Real48 f2) -> Real48 { return ((w * f1) * f2) / area; };
  const std::array<Count, 4> slots{e.a, e.b, e.c, e.d};
  const std::array<Real48, 4> shares{share(a2, b2), share(a1, b2), share(a1, b1), share(a2, b1)};
  for (int i = 0; i < 4; ++i) {
    run.NodeLoad[slots[i]] = run.NodeLoad[slots[i]] + shares[i];
  }
  const Real48 total = shares[0] + shares[1] + shares[2] + shares[3];
  if (run.options.OutputWheelAllotment) {
    WriteAllotmentRow(run, wheel, slots.data(), shares.data(), 4, total);
  }
}

}  // namespace meldoran
