#include "analysis/patch_loads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <random>
#include <string>
#include <vector>

#include "analysis/grid_corners.h"
#include "analysis/tria_allocation.h"
#include "tests/analysis/analysis_fixture.h"

namespace meldoran {
namespace {

using Polygon = std::vector<PlanePoint>;

// A grid for the patches: nodes (numbers are slots), the pattern, and the outline as convex
// parts whose union it is, each by its node slots anticlockwise (the reference clips a patch
// against each part).
struct GridCase {
  std::string name;
  Count pattern;
  std::vector<NodeSpec> nodes;
  std::vector<int> corners;
  std::vector<std::vector<int>> convexParts;
};

// Nodes at every (xs[i], ys[j]) row by row, numbered from 1; skew moves row j by skew * y.
std::vector<NodeSpec> Lattice(const std::vector<double>& xs, const std::vector<double>& ys,
                              double skew = 0) {
  std::vector<NodeSpec> nodes;
  for (double y : ys) {
    for (double x : xs) {
      nodes.push_back({static_cast<NodeNo>(nodes.size() + 1), x + skew * y, y});
    }
  }
  return nodes;
}

// The slot of lattice node (i, j) in a lattice nx wide.
int At(int i, int j, int nx) { return j * nx + i + 1; }

std::vector<GridCase> Grids() {
  std::vector<GridCase> grids;
  grids.push_back({.name = "rect-uneven",
                   .pattern = kRectPattern,
                   .nodes = Lattice({0, 1.5, 2.5, 4}, {0, 1, 3}),
                   .corners = {1, 4, 12, 9},
                   .convexParts = {{1, 4, 12, 9}}});
  grids.push_back({.name = "rect-unit",
                   .pattern = kRectPattern,
                   .nodes = Lattice({0, 1, 2, 3}, {0, 1, 2}),
                   .corners = {1, 4, 12, 9},
                   .convexParts = {{1, 4, 12, 9}}});
  grids.push_back({.name = "tria-square",
                   .pattern = kTriaPattern,
                   .nodes = Lattice({0, 1, 2, 3, 4}, {0, 1, 2, 3}),
                   .corners = {1, 5, 20, 16},
                   .convexParts = {{1, 5, 20, 16}}});
  grids.push_back({.name = "tria-skew",
                   .pattern = kTriaPattern,
                   .nodes = Lattice({0, 0.8, 1.6, 2.4, 3.2, 4}, {0, 0.9, 1.8, 2.7}, 0.45),
                   .corners = {1, 6, 24, 19},
                   .convexParts = {{1, 6, 24, 19}}});
  // An L: the lattice 0..4 x 0..4 with the outline cutting out the square above y = 2 right
  // of x = 2 (the nodes there stay in the table, as a node file may hold them).
  grids.push_back({.name = "tria-L",
                   .pattern = kTriaPattern,
                   .nodes = Lattice({0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}),
                   .corners = {1, 5, 15, 13, 23, 21},
                   .convexParts = {{1, 5, 15, 11}, {11, 13, 23, 21}}});
  // Jittered nodes: no two rows or columns alike.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> jitter(-0.2, 0.2);
  std::vector<NodeSpec> jittered = Lattice({0, 1, 2, 3, 4, 5}, {0, 1, 2, 3});
  for (NodeSpec& n : jittered) {
    const bool edge = n.x == 0 || n.x == 5 || n.y == 0 || n.y == 3;
    if (!edge) {
      n.x = static_cast<double>(Real48(n.x + jitter(random)).Value());
      n.y = static_cast<double>(Real48(n.y + jitter(random)).Value());
    }
  }
  grids.push_back({.name = "tria-jittered",
                   .pattern = kTriaPattern,
                   .nodes = jittered,
                   .corners = {1, 6, 24, 19},
                   .convexParts = {{1, 6, 24, 19}}});
  // The edge nodes between the corners off the outline, in and out by turns: near the edges the
  // search goes far down the ranks for a triangle.
  std::vector<NodeSpec> ragged = Lattice({0, 1, 2, 3, 4, 5}, {0, 1, 2, 3});
  for (NodeSpec& n : ragged) {
    const int i = static_cast<int>(n.x), j = static_cast<int>(n.y);
    const double off = (i + j) % 2 == 0 ? 0.15 : -0.15;
    const bool corner = (i == 0 || i == 5) && (j == 0 || j == 3);
    if (corner) continue;
    if (i == 0 || i == 5) n.x += off;
    if (j == 0 || j == 3) n.y += off;
  }
  grids.push_back({.name = "tria-ragged-edges",
                   .pattern = kTriaPattern,
                   .nodes = ragged,
                   .corners = {1, 6, 24, 19},
                   .convexParts = {{1, 6, 24, 19}}});
  return grids;
}

struct PatchCase {
  std::string name;
  Polygon shape;
};

std::vector<PatchCase> Patches() {
  return {
      {"inside-one-cell", RectanglePatch(1.3, 1.4, 0.4, 0.25, 0)},
      {"across-many-cells", RectanglePatch(2.1, 1.55, 2.7, 1.9, 0)},
      {"rotated", RectanglePatch(1.9, 1.3, 2.2, 0.6, 33)},
      {"across-the-outline", RectanglePatch(0.2, 1.1, 1.5, 0.8, -20)},
      {"over-the-corner", RectanglePatch(3.8, 2.6, 1.7, 1.1, 10)},
      // The cell [1, 2] x [1, 2] cut by x + y = 1.5 about its corner: the part below the line.
      {"cut-cell", {{1, 1}, {2, 1}, {2, 1.5}, {1.5, 2}, {1, 2}}},
      {"covering-everything", RectanglePatch(2, 2, 20, 20, 5)},
  };
}

class PatchLoadsTest : public ::testing::Test, public AnalysisFixture {
 protected:
  void Load(const GridCase& g) {
    SetNodes(g.nodes);
    SetCorners(g.corners);
    job.data.GridPattern = g.pattern;
    OpenReport();
    CheckGridCorners(run);
  }

  PatchGrid Grid() const {
    return {.nodes = run.nodes,
            .index = run.nodeIndex,
            .corners = run.corners,
            .cornerCount = job.data.CornerCount,
            .pattern = job.data.GridPattern};
  }

  PatchLoads Integrate(const Polygon& shape, double pressure) {
    return IntegratePatch(Grid(), shape, pressure);
  }

  double NodeX(int slot) const { return run.nodes.NodeX[slot].Value(); }
  double NodeY(int slot) const { return run.nodes.NodeY[slot].Value(); }
};

// The reference's own clipping: the part of polygon p inside the convex polygon c
// (anticlockwise).
Polygon ClipConvex(Polygon p, const Polygon& c) {
  for (std::size_t i = 0; i < c.size() && !p.empty(); ++i) {
    const PlanePoint a = c[i], b = c[(i + 1) % c.size()];
    const auto side = [&](PlanePoint q) {
      return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    };
    Polygon out;
    for (std::size_t k = 0; k < p.size(); ++k) {
      const PlanePoint u = p[k], v = p[(k + 1) % p.size()];
      const double fu = side(u), fv = side(v);
      if (fu >= 0) out.push_back(u);
      if ((fu >= 0) != (fv >= 0)) {
        const double t = fu / (fu - fv);
        out.push_back({u.x + (v.x - u.x) * t, u.y + (v.y - u.y) * t});
      }
    }
    p = out;
  }
  return p;
}

// Area and first moments of a polygon (anticlockwise), by triangles from its first corner.
std::array<double, 3> AreaAndMoments(const Polygon& p) {
  std::array<double, 3> m{};
  for (std::size_t i = 1; i + 1 < p.size(); ++i) {
    const PlanePoint a = p[0], b = p[i], c = p[i + 1];
    const double area = ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    m[0] += area;
    m[1] += area * (a.x + b.x + c.x) / 3;
    m[2] += area * (a.y + b.y + c.y) / 3;
  }
  return m;
}

// Every patch on every grid: the node loads carry the pressure times the on-grid part's area
// and both its first moments, the rest is off the grid.
TEST_F(PatchLoadsTest, NodeLoadsCarryTheOnGridPartsTotalAndMoments) {
  const double pressure = 7.25;
  for (const GridCase& g : Grids()) {
    for (const PatchCase& patch : Patches()) {
      SCOPED_TRACE(g.name + " / " + patch.name);
      Load(g);
      const PatchLoads loads = Integrate(patch.shape, pressure);
      ASSERT_EQ(loads.stop, PatchStop::kNone);
      std::array<double, 3> expected{};
      for (const std::vector<int>& slots : g.convexParts) {
        Polygon part;
        for (int s : slots) part.push_back({NodeX(s), NodeY(s)});
        const std::array<double, 3> m = AreaAndMoments(ClipConvex(patch.shape, part));
        for (int k = 0; k < 3; ++k) expected[k] += pressure * m[k];
      }
      std::array<double, 3> got{};
      for (int n = 1; n <= run.nodes.NodeCount; ++n) {
        got[0] += loads.nodeLoad[n];
        got[1] += loads.nodeLoad[n] * NodeX(n);
        got[2] += loads.nodeLoad[n] * NodeY(n);
      }
      const double whole = pressure * AreaAndMoments(patch.shape)[0];
      // Relative to the on-grid load, and for the moments to it times the grid's size (5).
      const double scale = std::max(expected[0], 1e-3 * pressure);
      EXPECT_NEAR(got[0], expected[0], 1e-12 * scale);
      EXPECT_NEAR(got[1], expected[1], 1e-12 * scale * 5);
      EXPECT_NEAR(got[2], expected[2], 1e-12 * scale * 5);
      EXPECT_NEAR(loads.onGridLoad, expected[0], 1e-12 * scale);
      EXPECT_NEAR(loads.onGridLoad + loads.offGridLoad, whole, 1e-12 * whole);
    }
  }
}

// The bilinear shares integrated in closed form: over a cell [0, w] x [0, h] the lower-left
// node gets p / (w h) times the integral of (w - x)(h - y), a product of one-dimensional
// integrals for an axis-parallel rectangle.
TEST_F(PatchLoadsTest, RectNodeLoadsAreTheClosedFormIntegral) {
  Load(Grids()[0]);  // columns at 0, 1.5, 2.5, 4; rows at 0, 1, 3
  const std::vector<double> xs{0, 1.5, 2.5, 4}, ys{0, 1, 3};
  const double x0 = 0.6, x1 = 3.1, y0 = 0.4, y1 = 2.2, p = 3.5;
  const PatchLoads loads = Integrate({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, p);
  ASSERT_EQ(loads.stop, PatchStop::kNone);
  // The integral over [a, b] of the share of the left (right) node of span [l, r].
  const auto left = [](double l, double r, double a, double b) {
    const auto f = [&](double t) { return (r * t - t * t / 2) / (r - l); };
    return f(b) - f(a);
  };
  const auto right = [](double l, double r, double a, double b) {
    const auto f = [&](double t) { return (t * t / 2 - l * t) / (r - l); };
    return f(b) - f(a);
  };
  std::vector<double> expected(13, 0.0);
  for (int i = 0; i + 1 < 4; ++i) {
    const double a = std::max(x0, xs[i]), b = std::min(x1, xs[i + 1]);
    if (a >= b) continue;
    for (int j = 0; j + 1 < 3; ++j) {
      const double c = std::max(y0, ys[j]), d = std::min(y1, ys[j + 1]);
      if (c >= d) continue;
      const double lx = left(xs[i], xs[i + 1], a, b), rx = right(xs[i], xs[i + 1], a, b);
      const double ly = left(ys[j], ys[j + 1], c, d), ry = right(ys[j], ys[j + 1], c, d);
      expected[At(i, j, 4)] += p * lx * ly;
      expected[At(i + 1, j, 4)] += p * rx * ly;
      expected[At(i + 1, j + 1, 4)] += p * rx * ry;
      expected[At(i, j + 1, 4)] += p * lx * ry;
    }
  }
  for (int n = 1; n <= 12; ++n) {
    EXPECT_NEAR(loads.nodeLoad[n], expected[n], 1e-13) << "node " << n;
  }
}

// The unit cell cut by x + y = 1.5: its shares, worked by hand in thirds of 128ths, differ
// from a load at the mean of the cut polygon's corners.
TEST_F(PatchLoadsTest, RectCutCellSharesAreExact) {
  Load(Grids()[1]);  // unit cells; the cell [1, 2] x [1, 2] has nodes 6, 7, 11, 10
  const PatchLoads loads = Integrate({{1, 1}, {2, 1}, {2, 1.5}, {1.5, 2}, {1, 2}}, 384);
  ASSERT_EQ(loads.stop, PatchStop::kNone);
  EXPECT_NEAR(loads.nodeLoad[6], 95, 1e-12);
  EXPECT_NEAR(loads.nodeLoad[7], 89, 1e-12);
  EXPECT_NEAR(loads.nodeLoad[11], 63, 1e-12);
  EXPECT_NEAR(loads.nodeLoad[10], 89, 1e-12);
  EXPECT_NEAR(loads.onGridLoad, 336, 1e-12);
}

// On a square TRIA lattice a point of a cell's lower-left quarter takes the triangle of that
// corner and its right and upper neighbours: the quarter of a unit cell gives its corner 1/8
// and each neighbour 1/16 of the pressure, and the cell's far corner nothing (bilinear shares would
// give it 1/64).
TEST_F(PatchLoadsTest, TriaQuarterCellTakesItsCornersTriangle) {
  Load(Grids()[2]);  // 5 x 4 unit lattice
  const PatchLoads loads = Integrate({{1, 1}, {1.5, 1}, {1.5, 1.5}, {1, 1.5}}, 64);
  ASSERT_EQ(loads.stop, PatchStop::kNone);
  EXPECT_NEAR(loads.nodeLoad[At(1, 1, 5)], 8, 1e-13);
  EXPECT_NEAR(loads.nodeLoad[At(2, 1, 5)], 4, 1e-13);
  EXPECT_NEAR(loads.nodeLoad[At(1, 2, 5)], 4, 1e-13);
  EXPECT_NEAR(loads.nodeLoad[At(2, 2, 5)], 0, 1e-13);
}

// The reference for TRIA: the patch cut into small squares; a square whose centre and corners
// all take one triangle carries that triangle's shares exactly (they are linear), one where
// they differ is cut again, down to squares of 1/2^depth of the patch's box, where it carries
// the shares at its centre. A node's reference load is then off by at most the pressure times
// the area of those last squares (the shares of two triangles at one point differ by at most
// one) apart from regions that slip between a square's samples.
struct Reference {
  std::vector<double> nodeLoad;
  double undecided = 0;  // area of the squares taken at their centre
};

Reference TriaReference(const NodeTable& nodes, const NodeIndex& index, const Polygon& box,
                        double pressure, int depth) {
  Reference ref;
  ref.nodeLoad.assign(nodes.NodeCount + 1, 0.0);
  // Squares share their corners: each point's triangle is searched once.
  std::map<std::pair<double, double>, std::optional<std::array<Count, 3>>> picked;
  const auto pick = [&](double x, double y) {
    const auto [at, fresh] = picked.try_emplace({x, y});
    if (fresh) at->second = FindTriaElement(nodes, index, x, y);
    return at->second;
  };
  const auto share = [&](const std::array<Count, 3>& t, double x, double y, double load) {
    const auto px = [&](Count s) { return nodes.NodeX[s].Value(); };
    const auto py = [&](Count s) { return nodes.NodeY[s].Value(); };
    const auto cross = [&](double ax, double ay, double bx, double by, double cx, double cy) {
      return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    };
    const double whole = cross(px(t[0]), py(t[0]), px(t[1]), py(t[1]), px(t[2]), py(t[2]));
    const double la = cross(x, y, px(t[1]), py(t[1]), px(t[2]), py(t[2])) / whole;
    const double lb = cross(px(t[0]), py(t[0]), x, y, px(t[2]), py(t[2])) / whole;
    ref.nodeLoad[t[0]] += load * la;
    ref.nodeLoad[t[1]] += load * lb;
    ref.nodeLoad[t[2]] += load * (1 - la - lb);
  };
  std::function<void(double, double, double, int)> square = [&](double x, double y, double s,
                                                                 int level) {
    const double cx = x + s / 2, cy = y + s / 2;
    const auto centre = pick(cx, cy);
    bool same = centre.has_value();
    for (double dx : {0.0, s}) {
      for (double dy : {0.0, s}) {
        const auto corner = pick(x + dx, y + dy);
        same = same && corner && *corner == *centre;
      }
    }
    if (same || level == depth) {
      if (!same) ref.undecided += s * s;
      share(*centre, cx, cy, pressure * s * s);
      return;
    }
    for (double dx : {0.0, s / 2}) {
      for (double dy : {0.0, s / 2}) square(x + dx, y + dy, s / 2, level + 1);
    }
  };
  const double side = box[1].x - box[0].x;
  const int start = 8;
  for (int i = 0; i < start; ++i) {
    for (int j = 0; j < start; ++j) {
      square(box[0].x + i * side / start, box[0].y + j * side / start, side / start, 3);
    }
  }
  return ref;
}

// Each node load lies within the reference's stated bound.
TEST_F(PatchLoadsTest, TriaNodeLoadsMatchAFineSubdivision) {
  const double pressure = 2;
  Load(Grids()[5]);  // jittered: the triangle taken changes along slanted lines
  const Polygon square{{1.05, 0.95}, {2.3, 0.95}, {2.3, 2.2}, {1.05, 2.2}};
  const PatchLoads loads = Integrate(square, pressure);
  ASSERT_EQ(loads.stop, PatchStop::kNone);
  const Reference ref = TriaReference(run.nodes, run.nodeIndex, square, pressure, 12);
  const double bound = pressure * ref.undecided + 1e-12;
  double largest = 0;
  for (int n = 1; n <= run.nodes.NodeCount; ++n) {
    EXPECT_NEAR(loads.nodeLoad[n], ref.nodeLoad[n], bound) << "node " << n;
    largest = std::max(largest, std::fabs(loads.nodeLoad[n]));
  }
  EXPECT_LT(bound, 2e-2 * largest);
}

// A tall lattice whose nodes between the corners are moved up to 0.3 in X, those on the left
// and right edges 0.3 inwards: points between them and the outline take triangles whose third
// node lies far down the ranks, and proving the regions there cut on for tens of seconds. A lane
// across it, edge to edge, finishes with its total and both first moments exact, and each node
// load lies within pressure times the area taken unproved (plus the reference's own bound) of a
// fine subdivision.
TEST_F(PatchLoadsTest, TriaLaneOverEdgeNodesInsideTheOutlineKeepsItsBound) {
  const int columns = 6, rows = 22;
  std::vector<double> xs, ys;
  for (int i = 0; i < columns; ++i) xs.push_back(1.5 * i);
  for (int j = 0; j < rows; ++j) ys.push_back(1.2 * j);
  std::vector<NodeSpec> nodes = Lattice(xs, ys);
  std::mt19937 random(11);
  std::uniform_real_distribution<double> jitter(-0.3, 0.3);
  for (NodeSpec& n : nodes) {
    const bool left = n.x == xs.front(), right = n.x == xs.back();
    if ((left || right) && (n.y == ys.front() || n.y == ys.back())) continue;  // a corner
    const double d = jitter(random);
    n.x = static_cast<double>(Real48(n.x + (left ? 0.3 : right ? -0.3 : d)).Value());
  }
  const int last = columns * rows;
  Load({.name = "edge-nodes-inside",
        .pattern = kTriaPattern,
        .nodes = nodes,
        .corners = {1, columns, last, last - columns + 1},
        .convexParts = {}});
  const double pressure = 3, width = 0.5, y0 = ys.back() / 2 - width / 2;
  const Polygon lane{{xs.front(), y0}, {xs.back(), y0}, {xs.back(), y0 + width},
                     {xs.front(), y0 + width}};
  const PatchLoads loads = Integrate(lane, pressure);
  ASSERT_EQ(loads.stop, PatchStop::kNone);
  const std::array<double, 3> want = AreaAndMoments(lane);
  std::array<double, 3> got{};
  for (int n = 1; n <= run.nodes.NodeCount; ++n) {
    got[0] += loads.nodeLoad[n];
    got[1] += loads.nodeLoad[n] * NodeX(n);
    got[2] += loads.nodeLoad[n] * NodeY(n);
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(got[k], pressure * want[k], 1e-12 * std::fabs(pressure * want[k])) << k;
  }
  // The proof ran out of work somewhere along the edges, and took little whole.
  EXPECT_GT(loads.unprovedArea, 0);
  EXPECT_LT(loads.unprovedArea, 0.25 * want[0]);
  // The reference square by square along the lane.
  std::vector<double> reference(run.nodes.NodeCount + 1, 0.0);
  double undecided = 0;
  for (double x = xs.front(); x < xs.back() - 1e-9; x += width) {
    const Polygon box{{x, y0}, {x + width, y0}, {x + width, y0 + width}, {x, y0 + width}};
    const Reference ref = TriaReference(run.nodes, run.nodeIndex, box, pressure, 6);
    for (int n = 1; n <= run.nodes.NodeCount; ++n) reference[n] += ref.nodeLoad[n];
    undecided += ref.undecided;
  }
  const double bound = pressure * (loads.unprovedArea + undecided) + 1e-12;
  for (int n = 1; n <= run.nodes.NodeCount; ++n) {
    EXPECT_NEAR(loads.nodeLoad[n], reference[n], bound) << "node " << n;
  }
}

// The regions worked out once for a TRIA grid tile its outline, each proved one taking at its
// centroid the triangle the search takes there, and give every patch the loads it gets
// without them, to the last bit, as do the regions worked out for one patch only.
TEST_F(PatchLoadsTest, TriaGridRegionsTileTheOutlineAndGiveEveryPatchTheSameLoads) {
  for (const GridCase& g : Grids()) {
    if (g.pattern != kTriaPattern) continue;
    SCOPED_TRACE(g.name);
    Load(g);
    const std::shared_ptr<const TriaRegions> regions = BuildTriaRegions(Grid());
    ASSERT_NE(regions, nullptr);
    double outline = 0;
    for (const std::vector<int>& slots : g.convexParts) {
      Polygon part;
      for (int s : slots) part.push_back({NodeX(s), NodeY(s)});
      outline += AreaAndMoments(part)[0];
    }
    double area = 0;
    for (std::size_t i = 0; i < regions->size(); ++i) {
      const TriaRegions::Region r = (*regions)[i];
      const std::array<double, 3> m = AreaAndMoments(Polygon(r.corners.begin(), r.corners.end()));
      area += m[0];
      ASSERT_NE(r.triangle[0], 0);
      if (!r.proved || m[0] < 1e-9) continue;
      const auto found =
          FindTriaElement(run.nodes, run.nodeIndex, Real48(m[1] / m[0]), Real48(m[2] / m[0]));
      ASSERT_TRUE(found.has_value());
      // The shares are the triangle's whichever order its nodes come in.
      std::array<Count, 3> want = *found, got = r.triangle;
      std::sort(want.begin(), want.end());
      std::sort(got.begin(), got.end());
      EXPECT_EQ(got, want) << "region " << i;
    }
    EXPECT_NEAR(area, outline, 1e-12 * outline);
    PatchGrid withRegions = Grid();
    withRegions.regions = regions.get();
    // Regions of the squares one patch touches: the others are worked out as needed.
    const std::vector<Polygon> one{Patches()[2].shape};
    const std::shared_ptr<const TriaRegions> some = BuildTriaRegions(Grid(), one);
    ASSERT_NE(some, nullptr);
    EXPECT_LT(some->size(), regions->size());
    PatchGrid withSome = Grid();
    withSome.regions = some.get();
    for (const PatchCase& patch : Patches()) {
      SCOPED_TRACE(patch.name);
      const PatchLoads alone = Integrate(patch.shape, 7.25);
      for (const PatchGrid& read : {withRegions, withSome}) {
        const PatchLoads loads = IntegratePatch(read, patch.shape, 7.25);
        EXPECT_EQ(loads.nodeLoad, alone.nodeLoad);
        EXPECT_EQ(loads.onGridArea, alone.onGridArea);
      }
    }
  }
}

// Triangles below the smallest area the search takes: no point has one, and a patch on the
// grid stops, with its regions worked out beforehand or not.
TEST_F(PatchLoadsTest, TriaPatchWhereNoTriangleHoldsStops) {
  Load({.name = "tiny",
        .pattern = kTriaPattern,
        .nodes = Lattice({0, 1e-4, 2e-4}, {0, 1e-4, 2e-4}),
        .corners = {1, 3, 9, 7},
        .convexParts = {}});
  const Polygon patch = RectanglePatch(1e-4, 1e-4, 1e-4, 1e-4, 0);
  EXPECT_EQ(Integrate(patch, 1).stop, PatchStop::kNoTriangle);
  const std::shared_ptr<const TriaRegions> regions = BuildTriaRegions(Grid());
  ASSERT_NE(regions, nullptr);
  PatchGrid withRegions = Grid();
  withRegions.regions = regions.get();
  EXPECT_EQ(IntegratePatch(withRegions, patch, 1).stop, PatchStop::kNoTriangle);
}

// A RECT element that is no rectangle stops the patch as it would stop a wheel there.
TEST_F(PatchLoadsTest, RectPatchOverANonRectElementStops) {
  GridCase g = Grids()[1];
  g.nodes[5].x = 1.2;  // node 6 of the unit lattice moved right
  Load(g);
  const PatchLoads loads = Integrate(RectanglePatch(1.6, 1.5, 0.3, 0.3, 0), 1);
  EXPECT_EQ(loads.stop, PatchStop::kNonRectElement);
  const PatchLoads clear = Integrate(RectanglePatch(2.5, 1.5, 0.3, 0.3, 0), 1);
  EXPECT_EQ(clear.stop, PatchStop::kNone);
}

// Patches across a RECT grid's top edge, skew to it: neither stops for a sliver that the
// outline's clipping leaves above the edge by rounding (as a wheel on the edge would stop), and
// each carries its part on the grid.
TEST_F(PatchLoadsTest, RectPatchAcrossTheTopEdgeDoesNotStop) {
  Load({.name = "rect-6x4",
        .pattern = kRectPattern,
        .nodes = Lattice({0, 2, 4, 6, 8, 10}, {0, 1.5, 3, 4.5}),
        .corners = {1, 6, 24, 19},
        .convexParts = {{1, 6, 24, 19}}});
  // Two lane strips 2.5 m wide at 200 degrees whose clipped corners round above the edge.
  for (const Polygon& strip : {Polygon{{7.0518600624132759, 6.4586560626322669},
                                       {0.4740117169119164, 4.0645150593525869},
                                       {1.329062075226088, 1.7152835073878161},
                                       {7.9069104207274474, 4.1094245106674965}},
                               Polygon{{9.0518600624132759, 6.4586560626322669},
                                       {2.4740117169119165, 4.0645150593525869},
                                       {3.329062075226088, 1.7152835073878161},
                                       {9.9069104207274492, 4.1094245106674965}}}) {
    const PatchLoads loads = Integrate(strip, 4.5);
    EXPECT_EQ(loads.stop, PatchStop::kNone);
    const std::array<double, 3> part =
        AreaAndMoments(ClipConvex(strip, {{0, 0}, {10, 0}, {10, 4.5}, {0, 4.5}}));
    EXPECT_NEAR(loads.onGridLoad, 4.5 * part[0], 1e-12 * loads.onGridLoad);
  }
}

// A patch wholly off the grid puts all its load off it; one of no area gives nothing.
TEST_F(PatchLoadsTest, PatchOffTheGridOrOfNoArea) {
  Load(Grids()[2]);
  const PatchLoads off = Integrate(RectanglePatch(10, 10, 2, 1, 30), 3);
  EXPECT_EQ(off.stop, PatchStop::kNone);
  EXPECT_DOUBLE_EQ(off.offGridLoad, 6);
  EXPECT_EQ(off.onGridLoad, 0);
  const PatchLoads flat = Integrate(RectanglePatch(1, 1, 2, 0, 0), 3);
  EXPECT_EQ(flat.area, 0);
  EXPECT_EQ(flat.onGridLoad + flat.offGridLoad, 0);
}


// ---- A patch loaded on one side of an influence surface -----------------------------------

// The ordinates of the surface f at the nodes, by slot - 1.
std::vector<double> Ordinates(const std::vector<NodeSpec>& nodes,
                              const std::function<double(double, double)>& f) {
  std::vector<double> o;
  for (const NodeSpec& n : nodes) o.push_back(f(n.x, n.y));
  return o;
}

// For every grid and patch, and ordinates of several kinds (random, a plane, near a plane,
// a saddle whose asymptotes are its zero lines, zero over part of the grid): the two sides'
// node loads add up to the whole patch's, each side carries the pressure times its own area,
// and the sides' areas add up to the part on the grid; no side is loaded where its ordinate
// has the other sign.
TEST_F(PatchLoadsTest, TheTwoSidesOfAnOrdinateSurfaceMakeUpTheWholePatch) {
  const double pressure = 3.5;
  std::mt19937 random(11);
  std::uniform_real_distribution<double> value(-1, 1);
  const std::vector<std::pair<std::string, std::function<double(double, double)>>> surfaces = {
      {"random", [&](double, double) { return value(random); }},
      {"plane", [](double x, double y) { return 0.7 * x - 0.4 * y - 0.5; }},
      {"near-plane", [](double x, double y) { return x - 1.7 + 1e-9 * x * y; }},
      {"saddle-on-asymptotes", [](double x, double y) { return (x - 1.5) * (y - 1.25); }},
      {"zero-left", [](double x, double y) { return x < 2 ? 0.0 : y - 1.1; }},
  };
  // Where the ordinate is 0 over an area neither side is loaded.
  const auto covers = [](const std::string& surface) { return surface != "zero-left"; };
  for (const GridCase& g : Grids()) {
    for (const auto& [surfaceName, surface] : surfaces) {
      const std::vector<double> o = Ordinates(g.nodes, surface);
      const std::vector<AdverseSide> sides{{o, 1}, {o, -1}};
      for (const PatchCase& patch : Patches()) {
        SCOPED_TRACE(g.name + " / " + surfaceName + " / " + patch.name);
        Load(g);
        const PatchLoads whole = Integrate(patch.shape, pressure);
        const std::vector<PatchLoads> side = IntegrateAdversePatch(Grid(), patch.shape, pressure, sides);
        ASSERT_EQ(side.size(), 2u);
        ASSERT_EQ(side[0].stop, PatchStop::kNone);
        const double scale = std::max(whole.onGridLoad, pressure * 1e-3);
        if (covers(surfaceName)) {
          EXPECT_NEAR(side[0].onGridArea + side[1].onGridArea, whole.onGridArea,
                      1e-12 * scale / pressure);
        } else {
          EXPECT_LE(side[0].onGridArea + side[1].onGridArea, whole.onGridArea * (1 + 1e-12));
        }
        for (int k = 0; k < 2; ++k) {
          double total = 0;
          for (int n = 1; n <= run.nodes.NodeCount; ++n) total += side[k].nodeLoad[n];
          EXPECT_NEAR(total, pressure * side[k].onGridArea, 1e-12 * scale);
          EXPECT_DOUBLE_EQ(side[k].onGridLoad, pressure * side[k].onGridArea);
          EXPECT_EQ(side[k].offGridLoad, 0);
          // Loaded where adverse: the response to the side's loads has the side's sign.
          double response = 0;
          for (int n = 1; n <= run.nodes.NodeCount; ++n) response += side[k].nodeLoad[n] * o[n - 1];
          EXPECT_GE((k == 0 ? 1 : -1) * response, -1e-12 * scale);
        }
        for (int n = 1; covers(surfaceName) && n <= run.nodes.NodeCount; ++n) {
          EXPECT_NEAR(side[0].nodeLoad[n] + side[1].nodeLoad[n], whole.nodeLoad[n], 1e-12 * scale)
              << "node " << n;
        }
      }
    }
  }
}

// A plane tilted along X, zero at x = c: the strip [x0, x1] x [y0, y1] is loaded over x > c on
// the positive side and x < c on the negative one, so each side's load is pressure x width x
// its length, and its first moment about x = 0 that load at the middle of its length; the
// rotated strip the same about its own axis.
TEST_F(PatchLoadsTest, APlaneTiltedAcrossTheStripLoadsTheAdverseLengthExactly) {
  const double pressure = 9, c = 1.7;
  for (const GridCase& g : {Grids()[0], Grids()[2], Grids()[5]}) {
    SCOPED_TRACE(g.name);
    Load(g);
    const std::vector<double> o = Ordinates(g.nodes, [&](double x, double) { return x - c; });
    const std::vector<AdverseSide> sides{{o, 1}, {o, -1}};
    const double x0 = 0.3, x1 = 3.6, y0 = 0.6, y1 = 2.4;
    const std::vector<PatchLoads> side = IntegrateAdversePatch(
        Grid(), Polygon{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, pressure, sides);
    const double width = y1 - y0;
    const std::array<std::pair<double, double>, 2> spans{{{c, x1}, {x0, c}}};
    for (int k = 0; k < 2; ++k) {
      const auto [from, to] = spans[static_cast<std::size_t>(k)];
      double load = 0, moment = 0, momentY = 0;
      for (int n = 1; n <= run.nodes.NodeCount; ++n) {
        load += side[k].nodeLoad[n];
        moment += side[k].nodeLoad[n] * NodeX(n);
        momentY += side[k].nodeLoad[n] * NodeY(n);
      }
      const double expected = pressure * width * (to - from);
      EXPECT_NEAR(load, expected, 1e-12 * expected);
      EXPECT_NEAR(side[k].onGridArea, width * (to - from), 1e-12 * expected);
      if (g.pattern == kTriaPattern) {
        // TRIA shares reproduce a point's co-ordinates, so the moments are the area's.
        EXPECT_NEAR(moment, expected * (from + to) / 2, 1e-12 * expected * 4);
        EXPECT_NEAR(momentY, expected * (y0 + y1) / 2, 1e-12 * expected * 4);
      } else {
        EXPECT_NEAR(moment, expected * (from + to) / 2, 1e-12 * expected * 4);
      }
    }
  }
}

// Over one RECT cell [0, 2] x [0, 2] with ordinates -1, -1, 3, -1 the ordinate is u v - 1: the
// positive side is u v > 1, bounded by a hyperbola, and its node loads are worked by hand from
// the integrals over it of 1 (3 - 2 ln 2), u and v (9/4 each) and u v (15/4 - ln 2); the
// negative side is the rest of the cell.
TEST_F(PatchLoadsTest, RectSideBoundedByAHyperbolaIsTheClosedFormIntegral) {
  Load({.name = "one-cell",
        .pattern = kRectPattern,
        .nodes = Lattice({0, 2}, {0, 2}),
        .corners = {1, 2, 4, 3},
        .convexParts = {{1, 2, 4, 3}}});
  // Slots: 1 (0,0), 2 (2,0), 3 (0,2), 4 (2,2).
  const std::vector<double> o{-1, -1, -1, 3};
  const std::vector<AdverseSide> sides{{o, 1}, {o, -1}};
  const double p = 4;  // over w h = 4: the loads are the integrals of the share numerators
  const std::vector<PatchLoads> side =
      IntegrateAdversePatch(Grid(), Polygon{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, p, sides);
  const double ln2 = std::log(2.0);
  const double one = 3 - 2 * ln2, u = 2.25, v = 2.25, uv = 3.75 - ln2;
  const std::array<double, 5> plus{0, 4 * one - 2 * u - 2 * v + uv, 2 * u - uv, 2 * v - uv, uv};
  const std::array<double, 5> cell{0, 4, 4, 4, 4};
  EXPECT_NEAR(side[0].onGridArea, one, 1e-14);
  EXPECT_NEAR(side[1].onGridArea, 4 - one, 1e-14);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_NEAR(side[0].nodeLoad[n], plus[n], 1e-14) << "node " << n;
    EXPECT_NEAR(side[1].nodeLoad[n], cell[n] - plus[n], 1e-14) << "node " << n;
  }
  // A patch that cuts the arc and a hyperbola close to its asymptotes, checked against a fine
  // midpoint sum (its error is of the cells the arc crosses).
  for (const double k : {0.5, 1e-6}) {
    SCOPED_TRACE(k);
    const std::vector<double> ok{-k, -k, -k, 4 - k};  // u v - k
    const std::vector<AdverseSide> one_side{{ok, 1}};
    const Polygon patch = RectanglePatch(1.1, 0.9, 1.9, 1.2, 25);
    const PatchLoads got = IntegrateAdversePatch(Grid(), patch, 1, one_side)[0];
    const int steps = 2000;
    double area = 0, uSum = 0;
    for (int i = 0; i < steps; ++i) {
      for (int j = 0; j < steps; ++j) {
        const double x = (i + 0.5) * 2 / steps, y = (j + 0.5) * 2 / steps;
        if (x * y <= k) continue;
        bool inside = true;
        for (std::size_t e = 0; e < patch.size(); ++e) {
          const PlanePoint a = patch[e], b = patch[(e + 1) % patch.size()];
          inside = inside && (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x) >= 0;
        }
        if (!inside) continue;
        area += 4.0 / steps / steps;
        uSum += x * 4.0 / steps / steps;
      }
    }
    EXPECT_NEAR(got.onGridArea, area, 2e-3);
    double moment = 0;
    for (int n = 1; n <= 4; ++n) moment += got.nodeLoad[n] * NodeX(n);
    EXPECT_NEAR(moment, uSum, 4e-3);
  }
}

}  // namespace
}  // namespace meldoran
