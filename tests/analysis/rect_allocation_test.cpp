#include "analysis/rect_allocation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/analysis/analysis_fixture.h"

namespace meldoran {
namespace {

class RectAllocationTest : public ::testing::Test, public AnalysisFixture {
 protected:
  RectAllocationTest() { run.options.OutputWheelAllotment = true; }

  // Two cells side by side, each node numbered as its slot; corners 1, 3, 6, 4.
  void TwoCells() {
    SetNodes({{1, 0, 0}, {2, 2, 0}, {3, 4, 0}, {4, 0, 1}, {5, 2, 1}, {6, 4, 1}});
    SetRectCorners(1, 3, 6, 4);
  }
  // One cell, slots 1 to 4 anticlockwise from (0,0).
  void OneCell() {
    SetNodes({{1, 0, 0}, {2, 1, 0}, {3, 1, 1}, {4, 0, 1}});
    SetRectCorners(1, 2, 3, 4);
  }
  void SetRectCorners(Count ll, Count lr, Count ur, Count ul) {
    run.corners.RectCornerLL = ll;
    run.corners.RectCornerLR = lr;
    run.corners.RectCornerUR = ur;
    run.corners.RectCornerUL = ul;
  }

  void PlaceWheel(Count wheel, long double x, long double y, long double load) {
    run.WheelX[wheel] = x;
    run.WheelY[wheel] = y;
    run.FactoredLoad[wheel] = load;
  }

  // The allotment row of one wheel allocated into a fresh report.
  std::string RowOf(Count wheel) {
    OpenReport();
    AllocateRect(run, wheel);
    run.ReportFile.Close();
    const std::vector<std::string> lines = ReportLines();
    EXPECT_EQ(lines.size(), 1u);
    return lines.empty() ? "" : lines.back();
  }
};

struct RectCase {
  const char* name;
  bool twoCells;
  long double x, y;
  const char* row;
};

TEST_F(RectAllocationTest, QuadrantNodesAndBilinearShares) {
  const std::vector<RectCase> cases = {
      {"inside the right cell", true, 2.5L, 0.25L,
       "         1    2    5.625    3    1.875    6    0.625    5    1.875   10.000"},
      {"on the interior line, which counts as left", true, 2, 0.5L,
       "         1    2    5.000    3    0.000    6    0.000    5    5.000   10.000"},
      {"on the left edge", true, 0, 0.5L,
       "         1    1    5.000    2    0.000    5    0.000    4    5.000   10.000"},
      {"centre of a single cell", false, 0.5L, 0.5L,
       "         1    1    2.500    2    2.500    3    2.500    4    2.500   10.000"},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.twoCells ? TwoCells() : OneCell();
    run.NodeLoad.fill(0);
    PlaceWheel(1, c.x, c.y, 10);
    EXPECT_EQ(RowOf(1), c.row);
  }
  EXPECT_EQ(run.NodeLoad[3].Value(), 2.5);
}

TEST_F(RectAllocationTest, LoadsAccumulateOverTheWheelsOfAPosition) {
  TwoCells();
  OpenReport();
  PlaceWheel(1, 2.5L, 0.25L, 10);
  PlaceWheel(2, 0.5L, 0.75L, 4);
  AllocateRect(run, 1);
  AllocateRect(run, 2);
  // Wheel 2 in the left cell: a1 0.5, a2 1.5, b1 0.75, b2 0.25, area 2.
  const std::vector<double> expected = {0.75, 5.625 + 0.25, 1.875, 2.25, 1.875 + 0.75, 0.625};
  for (int n = 1; n <= 6; ++n) EXPECT_DOUBLE_EQ(run.NodeLoad[n].Value(), expected[n - 1]) << n;
}

TEST_F(RectAllocationTest, ElementWithoutTopNodesStops) {
  struct StopCase {
    const char* name;
    bool twoCells;
    long double x, y;
    const char* text;
  };
  const std::vector<StopCase> cases = {
      // No node above: the upper corners keep the grid's, which do not fit the lower ones.
      {"top edge of two cells", true, 1, 1, "Use TRIA pattern. Grid is non-rect near Node 4"},
      // The same on a single cell passes the check but leaves a rectangle of no height.
      {"top edge of one cell", false, 0.5L, 1, "Zero rect element area at load No. 3"},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.twoCells ? TwoCells() : OneCell();
    run.NodeLoad.fill(0);
    PlaceWheel(3, c.x, c.y, 10);
    EXPECT_EQ(FatalStopText([&] { AllocateRect(run, 3); }), c.text);
    for (int n = 1; n <= run.nodes.NodeCount; ++n) EXPECT_EQ(run.NodeLoad[n].Value(), 0);
  }
}

}  // namespace
}  // namespace meldoran
