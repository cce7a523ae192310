#include "analysis/tria_bounds.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <thread>

#include "analysis/patch_loads.h"
#include "analysis/search_bounds.h"
#include "analysis/tria_allocation.h"
#include "common/real48.h"

namespace meldoran {

namespace {

// The containment test of the triangle search: sub-areas may exceed the area by this share of
// it, and the area must exceed the smallest; the solver stops below its smallest determinant.
constexpr double kContainmentSlack = 1.0E-4;
constexpr double kMinTriangleArea = 1.0E-6;
constexpr double kSingularDet = 1.0E-6;

// Blocks are bounded for at most this many responses.
constexpr std::size_t kMostResponses = 64;
// Tiles to a node spacing, and the most tile ranges kept (tiles x responses).
constexpr double kTilesPerSpacing = 8;
constexpr std::size_t kMostTileRanges = std::size_t{1} << 22;
// The nearest nodes of a part among which triangles sure to pass are sought.
constexpr int kPool = 8;
// A part is cut at most this deep before its tile is left unknown.
constexpr int kMaxDepth = 40;
// And a piece is cut into at most this many parts.
constexpr int kMostCuts = 64;
// The most wheel points whose sharing is kept (by X).
constexpr std::size_t kMostKeptPoints = std::size_t{1} << 18;
// A wheel's reach meeting more tiles than this is not bounded.
constexpr long kMostReachTiles = 4096;

// A squared distance of the search is a 6-byte real (2^-40 of its size); a comparison is
// trusted where the exact squared distances differ by more than this share of their sum.
constexpr double kDistanceTrust = 4.0E-11;

struct Pt {
  double x = 0, y = 0;
};
using Poly = std::vector<Pt>;

// The part of convex p where the function f (linear along every edge) is at least 0; a
// segment or a point stays one.
template <class F>
void ClipBy(const Poly& p, F f, Poly& out) {
  out.clear();
  const std::size_t n = p.size();
  if (n == 0) return;
  if (n == 1) {
    if (f(p[0]) >= 0) out.push_back(p[0]);
    return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const Pt& a = p[i];
    const Pt& b = p[(i + 1) % n];
    const double fa = f(a), fb = f(b);
    if (fa >= 0) out.push_back(a);
    if ((fa >= 0) != (fb >= 0)) {
      const double t = fa / (fa - fb);
      const Pt cut{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      if (out.empty() || out.back().x != cut.x || out.back().y != cut.y) out.push_back(cut);
    }
  }
  while (out.size() > 1 && out.back().x == out.front().x && out.back().y == out.front().y)
    out.pop_back();
}

template <class F>
void ClipInPlace(Poly& p, F f, Poly& scratch) {
  ClipBy(p, f, scratch);
  p.swap(scratch);
}

double Squared(Pt a, Pt b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// The mean of the corners (a point of a convex polygon) and the largest distance from it to a
// corner.
Pt Middle(const Poly& p) {
  Pt m;
  for (const Pt& q : p) {
    m.x += q.x;
    m.y += q.y;
  }
  m.x /= static_cast<double>(p.size());
  m.y /= static_cast<double>(p.size());
  return m;
}

double Reach(const Poly& p, Pt c) {
  double r = 0;
  for (const Pt& q : p) r = std::max(r, Squared(q, c));
  return std::sqrt(r);
}

// The largest distance from the node to the polygon.
double FarthestFrom(const Poly& p, Pt n) {
  double r = 0;
  for (const Pt& q : p) r = std::max(r, Squared(q, n));
  return std::sqrt(r);
}

// Whether node x is surely before node y in the search's distance order at every point of p.
bool SurelyBefore(Pt x, Pt y, const Poly& p) {
  for (const Pt& q : p) {
    const double dx = Squared(q, x), dy = Squared(q, y);
    if (!(dx - dy + kDistanceTrust * (dx + dy) < 0)) return false;
  }
  return true;
}

// The containment test of one triangle over a polygon, in exact terms: with s_i the signed
// area of the triangle with corner i replaced by the point (oriented so that the area S is
// positive), the test's excess |s_1| + |s_2| + |s_3| - (1 + slack) S is at most t exactly
// where every s_i >= -(slack S + t) / 2 and every s_i <= S (1 + slack / 2) + t / 2 (and, for
// t < 0, slack S >= -t). The search computes the excess within `trust` of the exact one.
class TriangleTest {
 public:
  TriangleTest(Pt a, Pt b, Pt c, const Poly& region) {
    v_[0] = a;
    v_[1] = b;
    v_[2] = c;
    area_ = Area(a, b, c);
    if (area_ < 0) {
      std::swap(v_[1], v_[2]);
      swapped_ = true;
      area_ = -area_;
    }
    double x0 = a.x, x1 = a.x, y0 = a.y, y1 = a.y;
    const auto take = [&](Pt q) {
      x0 = std::min(x0, q.x);
      x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y);
      y1 = std::max(y1, q.y);
    };
    take(b);
    take(c);
    for (const Pt& q : region) take(q);
    const double wide = (x1 - x0) + (y1 - y0);
    const double large = std::max(std::fabs(x0), std::fabs(x1)) +
                         std::max(std::fabs(y0), std::fabs(y1));
    // Each of the test's four areas is a trapezoid sum rounded to 6-byte reals step by step:
    // off by a few parts in 2^40 of (X extent) x (largest |Y|).
    trust_ = 1.0E-10 * wide * (large + wide) + 1.0E-12 * area_;
    largest_ = large;
  }

  double Area() const { return area_; }
  double Trust() const { return trust_; }
  // The largest co-ordinate magnitude (|x| + |y|) of the corners and the region.
  double Largest() const { return largest_; }
  // Whether corner k of the caller's order is corner k here.
  int Corner(int k) const { return swapped_ && k > 0 ? 3 - k : k; }

  // s_i at q.
  double Sub(int i, Pt q) const {
    switch (i) {
      case 0:
        return Area(q, v_[1], v_[2]);
      case 1:
        return Area(v_[0], q, v_[2]);
      default:
        return Area(v_[0], v_[1], q);
    }
  }

  // The test surely passes at every point of p.
  bool PassesAll(const Poly& p) const {
    const double t = -2 * trust_;
    if (!(area_ > kMinTriangleArea + trust_) || !(kContainmentSlack * area_ > -t)) return false;
    const double low = -(kContainmentSlack * area_ + t) / 2;
    const double high = area_ * (1 + kContainmentSlack / 2) + t / 2;
    for (const Pt& q : p) {
      for (int i = 0; i < 3; ++i) {
        const double s = Sub(i, q);
        if (!(s > low && s < high)) return false;
      }
    }
    return true;
  }

  // The part of p where the test may pass (empty when it surely fails all over p).
  void MayPass(const Poly& p, Poly& out, Poly& scratch) const {
    out.clear();
    if (!(area_ >= kMinTriangleArea - trust_)) return;
    const double t = 2 * trust_;
    const double low = -(kContainmentSlack * area_ + t) / 2;
    const double high = area_ * (1 + kContainmentSlack / 2) + t / 2;
    // A quick look first: a line that every corner fails.
    for (int i = 0; i < 3; ++i) {
      bool allLow = true, allHigh = true;
      for (const Pt& q : p) {
        const double s = Sub(i, q);
        allLow = allLow && s < low;
        allHigh = allHigh && s > high;
      }
      if (allLow || allHigh) return;
    }
    out = p;
    for (int i = 0; i < 3 && !out.empty(); ++i) {
      ClipInPlace(out, [&](Pt q) { return Sub(i, q) - low; }, scratch);
      if (!out.empty()) ClipInPlace(out, [&](Pt q) { return high - Sub(i, q); }, scratch);
    }
  }

 private:
  static double Area(Pt a, Pt b, Pt c) {
    return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }

  std::array<Pt, 3> v_;
  double area_ = 0, trust_ = 0, largest_ = 0;
  bool swapped_ = false;
};

// A convex piece of the inside of the outline: the part of a slab between corner X values
// that lies between two outline edges, grown outwards by `grow` along every side.
struct Trapezoid {
  // The four sides as lines a x + b y + c >= 0 inside.
  std::array<std::array<double, 3>, 4> sides;
};

// The side through p and q (q - p running anticlockwise round the inside), moved out by grow.
std::array<double, 3> SideLine(Pt p, Pt q, double grow) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double length = std::hypot(dx, dy);
  // Left of p -> q: dx (y - p.y) - dy (x - p.x) >= -grow x length.
  return {-dy, dx, dy * p.x - dx * p.y + grow * length};
}

std::vector<Trapezoid> OutlinePieces(const GridModel& grid, double grow) {
  std::vector<Trapezoid> pieces;
  const int n = grid.cornerCount;
  if (n < 3) return pieces;
  std::vector<Pt> corner(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    corner[static_cast<std::size_t>(i)] = {grid.corners.CornerX[static_cast<std::size_t>(i)].Value(),
                                           grid.corners.CornerY[static_cast<std::size_t>(i)].Value()};
  }
  std::vector<double> cuts;
  for (int i = 1; i <= n; ++i) cuts.push_back(corner[static_cast<std::size_t>(i)].x);
  // Where two edges cross (an outline that crosses itself), so that within a slab the edges
  // run side by side.
  for (int i = 1; i <= n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      const Pt p = corner[i - 1u], r = corner[static_cast<std::size_t>(i)];
      const Pt q = corner[j - 1u], s = corner[static_cast<std::size_t>(j)];
      const double d = (r.x - p.x) * (s.y - q.y) - (r.y - p.y) * (s.x - q.x);
      if (d == 0) continue;
      const double t = ((q.x - p.x) * (s.y - q.y) - (q.y - p.y) * (s.x - q.x)) / d;
      const double u = ((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / d;
      if (t > 0 && t < 1 && u > 0 && u < 1) cuts.push_back(p.x + (r.x - p.x) * t);
    }
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  struct Span {
    Pt left, right;  // the edge at the slab's sides
  };
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
    const double x0 = cuts[k], x1 = cuts[k + 1];
    std::vector<Span> spans;
    for (int i = 1; i <= n; ++i) {
      const Pt a = corner[i - 1u], b = corner[static_cast<std::size_t>(i)];
      if (a.x == b.x || std::min(a.x, b.x) > x0 || std::max(a.x, b.x) < x1) continue;
      const auto yAt = [&](double x) {
        if (x == a.x) return a.y;
        if (x == b.x) return b.y;
        return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
      };
      spans.push_back({{x0, yAt(x0)}, {x1, yAt(x1)}});
    }
    std::sort(spans.begin(), spans.end(), [](const Span& l, const Span& r) {
      return l.left.y + l.right.y < r.left.y + r.right.y;
    });
    for (std::size_t e = 0; e + 1 < spans.size(); e += 2) {
      const Span low = spans[e], high = spans[e + 1];
      Trapezoid t;
      t.sides[0] = SideLine(low.left, low.right, grow);
      t.sides[1] = SideLine(high.right, high.left, grow);
      t.sides[2] = {1, 0, -x0 + grow};
      t.sides[3] = {-1, 0, x1 + grow};
      pieces.push_back(t);
    }
  }
  return pieces;
}

}  // namespace

// The proof of one tile.
class TriaTileAnalysis {
 public:
  TriaTileAnalysis(const TriaBounds& bounds, const std::vector<std::vector<double>>& ordinates)
      : grid_(*bounds.grid_), ordinates_(ordinates) {
    low_.resize(bounds.responses_);
    high_.resize(bounds.responses_);
  }

  // Proves the tile whose square is given over the pieces that meet it.
  void Tile(double x0, double x1, double y0, double y1, const std::vector<Trapezoid>& pieces,
            double grow, TriaBounds::Tile& tile, std::span<ValueRange> ranges) {
    tile = TriaBounds::Tile{};
    std::fill(low_.begin(), low_.end(), 1e300);
    std::fill(high_.begin(), high_.end(), -1e300);
    any_ = false;
    known_ = true;
    mayStop_ = false;
    // On the grid, off it, or both: an outline edge near the square leaves both open.
    const CornerPolygon& c = grid_.corners;
    bool edge = false;
    for (int i = 1; i <= grid_.cornerCount && !edge; ++i) {
      edge = SegmentMeets(c.CornerX[i - 1u].Value(), c.CornerY[i - 1u].Value(),
                          c.CornerX[static_cast<std::size_t>(i)].Value(),
                          c.CornerY[static_cast<std::size_t>(i)].Value(), x0 - grow, x1 + grow,
                          y0 - grow, y1 + grow);
    }
    if (edge) {
      tile.on = tile.off = true;
    } else {
      // Between corner heights the crossing test is plain (a point level with a corner only
      // matters to the block, which tests it exactly).
      tile.on = Inside((x0 + x1) / 2, (y0 + y1) / 2);
      tile.off = !tile.on;
    }
    if (!tile.on) return;
    const Poly square{{x0 - grow, y0 - grow}, {x1 + grow, y0 - grow}, {x1 + grow, y1 + grow},
                      {x0 - grow, y1 + grow}};
    for (const Trapezoid& t : pieces) {
      Poly piece = square;
      for (const auto& s : t.sides) {
        if (piece.empty()) break;
        ClipInPlace(piece, [&](Pt q) { return s[0] * q.x + s[1] * q.y + s[2]; }, scratch_);
      }
      if (piece.empty()) continue;
      Piece(piece);
      if (!known_) break;
    }
    tile.known = known_;
    tile.mayStop = mayStop_;
    if (!any_) {
      // Every piece missed: the square is off the grid after all (or its part on the grid is
      // covered by its neighbours' pieces).
      tile.on = known_ ? false : tile.on;
      tile.off = true;
    }
    for (std::size_t r = 0; r < ranges.size(); ++r) ranges[r] = ValueRange{low_[r], high_[r]};
  }

 private:
  Pt NodeAt(Count s) const { return {grid_.nodes.NodeX[s].Value(), grid_.nodes.NodeY[s].Value()}; }

  bool Inside(double x, double y) const {
    const CornerPolygon& c = grid_.corners;
    bool inside = false;
    for (int i = 1; i <= grid_.cornerCount; ++i) {
      const double ya = c.CornerY[i - 1u].Value(), yb = c.CornerY[static_cast<std::size_t>(i)].Value();
      const double xa = c.CornerX[i - 1u].Value(), xb = c.CornerX[static_cast<std::size_t>(i)].Value();
      if ((ya > y) != (yb > y) && xb + (xa - xb) * (y - yb) / (ya - yb) <= x) inside = !inside;
    }
    return inside;
  }

  // Calls f(slot) for the nodes in rank order from the order's point c while they lie within
  // h of it (and a little beyond); every node after them lies farther than h.
  template <class F>
  static void NodesWithin(DistanceOrder& order, Pt c, double h, const NodeTable& nodes, F f) {
    const double limit = h * (1 + 1.0E-8) + 1.0E-300;
    for (int k = 1; k <= order.size(); ++k) {
      const Count s = order.SlotAt(k);
      const Pt n{nodes.NodeX[s].Value(), nodes.NodeY[s].Value()};
      if (std::sqrt(Squared(n, c)) > limit) break;
      f(s);
    }
  }

  void Piece(const Poly& q) {
    cuts_ = 0;
    const NodeTable& nodes = grid_.nodes;
    const Pt middle = Middle(q);
    const Real48 cx(middle.x), cy(middle.y);
    const Pt c{cx.Value(), cy.Value()};
    const double r = Reach(q, c);
    DistanceOrder order(grid_.index, cx, cy);
    const double nearest = FarthestFrom(q, NodeAt(order.SlotAt(1)));
    // The nodes that may be nearest somewhere in the piece.
    std::vector<Count> candidates;
    NodesWithin(order, c, nearest + r, nodes, [&](Count s) { candidates.push_back(s); });
    std::vector<Count> possible;
    for (const Count n : candidates) {
      bool beaten = false;
      for (const Count m : candidates) {
        if (m != n && SurelyBefore(NodeAt(m), NodeAt(n), q)) {
          beaten = true;
          break;
        }
      }
      if (!beaten) possible.push_back(n);
    }
    for (const Count a : possible) {
      // Where a may be nearest.
      Poly part = q;
      const Pt pa = NodeAt(a);
      for (const Count x : possible) {
        if (x == a || part.empty()) continue;
        const Pt px = NodeAt(x);
        double trust = 0;
        for (const Pt& v : q) trust = std::max(trust, Squared(v, pa) + Squared(v, px));
        trust = 2 * kDistanceTrust * trust + 1.0E-300;
        ClipInPlace(part, [&](Pt v) { return Squared(v, px) - Squared(v, pa) + trust; }, scratch_);
      }
      if (part.empty()) continue;
      Nearest(a, part, 0);
      if (!known_) return;
    }
  }

  // The triangles with nearest node a over the part where a may be nearest. A part that no
  // triangle surely passes all over (around a node, across an edge) is cut in two along a
  // line of the triangle the search takes at its middle, or else across its longer side.
  void Nearest(Count a, const Poly& part, int depth) {
    const NodeTable& nodes = grid_.nodes;
    const Pt pa = NodeAt(a);
    const Pt middle = Middle(part);
    const Real48 cx(middle.x), cy(middle.y);
    const Pt c{cx.Value(), cy.Value()};
    const double r = Reach(part, c);
    DistanceOrder order(grid_.index, cx, cy);
    std::vector<Count> pool;
    for (int k = 1; k <= order.size() && static_cast<int>(pool.size()) < kPool; ++k) {
      const Count s = order.SlotAt(k);
      if (s != a) pool.push_back(s);
    }
    // Triangles sure to pass all over the part.
    std::vector<std::pair<Count, Count>> passing;
    for (std::size_t i = 0; i < pool.size(); ++i) {
      for (std::size_t j = i + 1; j < pool.size(); ++j) {
        const TriangleTest test(pa, NodeAt(pool[i]), NodeAt(pool[j]), part);
        if (test.PassesAll(part)) passing.push_back({pool[i], pool[j]});
      }
    }
    if (passing.empty()) {
      if (depth >= kMaxDepth || cuts_ >= kMostCuts) {
        known_ = false;
        return;
      }
      Poly one, two;
      Split(a, part, cx, cy, true, one, two);
      ++cuts_;
      if (!one.empty()) Nearest(a, one, depth + 1);
      if (known_ && !two.empty()) Nearest(a, two, depth + 1);
      return;
    }
    std::vector<Count> xs;
    for (const auto& [x, y] : passing) {
      xs.push_back(x);
      xs.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    double horizon = 1e300;
    for (const Count x : xs) horizon = std::min(horizon, FarthestFrom(part, NodeAt(x)));
    // The B the search may reach: none of xs surely nearer.
    std::vector<Count> bs;
    NodesWithin(order, c, horizon + r, nodes, [&](Count s) {
      if (s == a) return;
      for (const Count x : xs) {
        if (x != s && SurelyBefore(NodeAt(x), NodeAt(s), part)) return;
      }
      bs.push_back(s);
    });
    const auto partners = [&](Count b) {
      std::vector<Count> ys;
      for (const auto& [x, y] : passing) {
        if (x == b) ys.push_back(y);
        if (y == b) ys.push_back(x);
      }
      return ys;
    };
    // A B with no triangle sure to pass would open every C to it (a thin fan across the
    // part, which the B is no part of at most points): the part is cut while it may be.
    if (depth < kMaxDepth && cuts_ < kMostCuts) {
      for (const Count b : bs) {
        if (!partners(b).empty()) continue;
        Poly one, two;
        if (!Split(a, part, cx, cy, false, one, two)) break;
        ++cuts_;
        if (!one.empty()) Nearest(a, one, depth + 1);
        if (known_ && !two.empty()) Nearest(a, two, depth + 1);
        return;
      }
    }
    for (const Count b : bs) {
      const std::vector<Count> ys = partners(b);
      const auto tryC = [&](Count s) {
        if (s == a || s == b) return;
        for (const Count y : ys) {
          if (y != s && SurelyBefore(NodeAt(y), NodeAt(s), part)) return;
        }
        Take(a, b, s, part);
      };
      if (ys.empty()) {
        for (int n = 1; n <= nodes.NodeCount; ++n) tryC(static_cast<Count>(n));
      } else {
        double near = 1e300;
        for (const Count y : ys) near = std::min(near, FarthestFrom(part, NodeAt(y)));
        NodesWithin(order, c, near + r, nodes, tryC);
      }
    }
  }

  // Cuts part in two (closed halves that cover it): along the first line of the containment
  // test of the triangle the search takes at (cx, cy) that the part crosses, midway in the
  // band between where the test surely passes and the triangle's side; else across the
  // middle of the part's longer side when across is true. Returns whether it cut the part.
  bool Split(Count a, const Poly& part, Real48 cx, Real48 cy, bool across, Poly& one,
             Poly& two) {
    one.clear();
    two.clear();
    const auto t = FindTriaElement(grid_.nodes, grid_.index, cx, cy);
    if (t && (*t)[0] == a) {
      const TriangleTest test(NodeAt((*t)[0]), NodeAt((*t)[1]), NodeAt((*t)[2]), part);
      const double area = test.Area();
      for (int i = 0; i < 3 && one.empty(); ++i) {
        for (const bool below : {true, false}) {
          // s_i >= -slack S / 4, or s_i <= S (1 + slack / 4).
          const double cut = below ? -kContainmentSlack * area / 4
                                   : area * (1 + kContainmentSlack / 4);
          const auto f = [&](Pt q) { return below ? test.Sub(i, q) - cut : cut - test.Sub(i, q); };
          // Only a line that runs well inside the part cuts it.
          double low = 1e300, high = -1e300;
          for (const Pt& q : part) {
            low = std::min(low, f(q));
            high = std::max(high, f(q));
          }
          const double clear = 1.0E-9 * (high - low);
          if (!(low < -clear && high > clear)) continue;
          ClipBy(part, f, one);
          ClipBy(part, [&](Pt q) { return -f(q); }, two);
          if (!one.empty() && !two.empty()) return true;
          one.clear();
          two.clear();
        }
      }
    }
    if (!across) return false;
    double x0 = part[0].x, x1 = x0, y0 = part[0].y, y1 = y0;
    for (const Pt& q : part) {
      x0 = std::min(x0, q.x);
      x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y);
      y1 = std::max(y1, q.y);
    }
    if (x1 - x0 >= y1 - y0) {
      const double m = (x0 + x1) / 2;
      ClipBy(part, [&](Pt q) { return m - q.x; }, one);
      ClipBy(part, [&](Pt q) { return q.x - m; }, two);
    } else {
      const double m = (y0 + y1) / 2;
      ClipBy(part, [&](Pt q) { return m - q.y; }, one);
      ClipBy(part, [&](Pt q) { return q.y - m; }, two);
    }
    return true;
  }

  // Triangle (a, b, s) where its test may pass over the part: the range of its interpolation.
  void Take(Count a, Count b, Count s, const Poly& part) {
    const std::array<Count, 3> t{a, b, s};
    const TriangleTest test(NodeAt(a), NodeAt(b), NodeAt(s), part);
    test.MayPass(part, region_, scratch_);
    if (region_.empty()) return;
    any_ = true;
    const double area = test.Area();
    const double m = test.Largest();
    // The determinant is twice the area within a few parts in 2^40 of the co-ordinates
    // squared; below the solver's limit the run stops.
    if (2 * area - 0x1p-34 * m * m < kSingularDet) mayStop_ = true;
    // The solver's shares (Cramer's rule in 6-byte reals from absolute co-ordinates) are off
    // by a few parts in 2^40 of the load times the co-ordinates squared over the determinant;
    // this is many times that, per unit load.
    const double shareError = 3 * 0x1p-32 * (1 + m * m / std::max(2 * area, 1.0E-300));
    for (std::size_t r = 0; r < low_.size(); ++r) {
      const std::vector<double>& o = ordinates_[r];
      std::array<double, 3> oc{};
      double largest = 0;
      for (int k = 0; k < 3; ++k) {
        oc[static_cast<std::size_t>(test.Corner(k))] = o[t[static_cast<std::size_t>(k)] - 1u];
        largest = std::max(largest, std::fabs(o[t[static_cast<std::size_t>(k)] - 1u]));
      }
      double lo = 1e300, hi = -1e300;
      for (const Pt& v : region_) {
        const double value =
            (test.Sub(0, v) * oc[0] + test.Sub(1, v) * oc[1] + test.Sub(2, v) * oc[2]) / area;
        lo = std::min(lo, value);
        hi = std::max(hi, value);
      }
      const double margin = shareError * largest;
      low_[r] = std::min(low_[r], lo - margin);
      high_[r] = std::max(high_[r], hi + margin);
    }
  }

  const GridModel& grid_;
  const std::vector<std::vector<double>>& ordinates_;
  std::vector<double> low_, high_;
  Poly scratch_, region_;
  bool any_ = false, known_ = true, mayStop_ = false;
  int cuts_ = 0;  // of the piece's parts
};

std::unique_ptr<TriaBounds> TriaBounds::Make(std::shared_ptr<const GridModel> grid,
                                             std::vector<FactoredWheels> vehicles,
                                             const Influence& influence, int threads,
                                             std::vector<std::optional<WheelContact>> contacts) {
  if (grid->pattern != kTriaPattern || grid->nodes.NodeCount < 3 || grid->cornerCount < 3)
    return nullptr;
  if (influence.names.size() > kMostResponses) return nullptr;
  const NodeTable& nodes = grid->nodes;
  double x0 = nodes.NodeX[1].Value(), x1 = x0, y0 = nodes.NodeY[1].Value(), y1 = y0;
  for (int s = 1; s <= nodes.NodeCount; ++s) {
    x0 = std::min(x0, nodes.NodeX[s].Value());
    x1 = std::max(x1, nodes.NodeX[s].Value());
    y0 = std::min(y0, nodes.NodeY[s].Value());
    y1 = std::max(y1, nodes.NodeY[s].Value());
  }
  for (const double v : {x0, x1, y0, y1}) {
    if (!grid->index.IsPlainAround(v, 0) || std::fabs(v) > 1.0E9) return nullptr;
  }
  const double scale = std::max({1.0, std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)});
  const double w = x1 - x0, h = y1 - y0;
  const double spacing =
      std::sqrt(std::max(w * h, std::max(w, h) * std::max(w, h) * 1e-6) / nodes.NodeCount);
  if (!(spacing > 0)) return nullptr;
  std::unique_ptr<TriaBounds> bounds(new TriaBounds);
  TriaBounds& b = *bounds;
  b.nodeX0_ = x0;
  b.nodeX1_ = x1;
  b.nodeY0_ = y0;
  b.nodeY1_ = y1;
  b.smallest_.assign(static_cast<std::size_t>(nodes.NodeCount) + 1, -1.0);
  b.grid_ = std::move(grid);
  b.vehicles_ = std::move(vehicles);
  b.contacts_ = std::move(contacts);
  b.responses_ = influence.names.size();
  b.largest_.assign(b.responses_, 0);
  for (std::size_t r = 0; r < b.responses_; ++r) {
    for (const double o : influence.ordinates[r]) b.largest_[r] = std::max(b.largest_[r], std::fabs(o));
  }
  b.side_ = spacing / kTilesPerSpacing;
  const std::size_t perTile = std::max<std::size_t>(1, b.responses_);
  for (;;) {
    b.columns_ = static_cast<int>(std::ceil(w / b.side_)) + 1;
    b.rows_ = static_cast<int>(std::ceil(h / b.side_)) + 1;
    if (static_cast<std::size_t>(b.columns_) * static_cast<std::size_t>(b.rows_) * perTile <=
        kMostTileRanges)
      break;
    b.side_ *= 1.5;
  }
  // The map starts half a tile before the first node, so that nodes lie inside tiles.
  b.x0_ = x0 - b.side_ / 2;
  b.y0_ = y0 - b.side_ / 2;
  const std::size_t count = static_cast<std::size_t>(b.columns_) * static_cast<std::size_t>(b.rows_);
  b.tiles_.resize(count);
  b.ranges_.resize(count * b.responses_);
  // The outline test's crossing abscissa is rounded to a 6-byte real: grown this much.
  const double grow = 1.0E-9 * scale;
  const std::vector<Trapezoid> pieces = OutlinePieces(*b.grid_, grow);
  std::atomic<int> next = 0;
  const auto work = [&] {
    TriaTileAnalysis analysis(b, influence.ordinates);
    for (int row; (row = next.fetch_add(1)) < b.rows_;) {
      const double ty0 = b.y0_ + row * b.side_, ty1 = ty0 + b.side_;
      for (int column = 0; column < b.columns_; ++column) {
        const double tx0 = b.x0_ + column * b.side_, tx1 = tx0 + b.side_;
        const std::size_t k = static_cast<std::size_t>(row) * static_cast<std::size_t>(b.columns_) +
                              static_cast<std::size_t>(column);
        analysis.Tile(tx0, tx1, ty0, ty1, pieces, grow, b.tiles_[k],
                      std::span(b.ranges_).subspan(k * b.responses_, b.responses_));
      }
    }
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < std::max(1, threads); ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  return bounds;
}

bool TriaBounds::Level(Real48 y) const {
  const GridModel& g = *grid_;
  for (int k = 1; k <= g.cornerCount; ++k) {
    if (y.Value() == g.corners.CornerY[static_cast<std::size_t>(k)].Value()) return true;
  }
  return false;
}

bool TriaBounds::LevelWithCorner(const FactoredWheels& wheels,
                                 const std::array<Real48, kMaxWheels + 1>& wy) const {
  for (Count w = 1; w <= wheels.count; ++w) {
    if (Level(wy[w])) return true;
  }
  return false;
}

TriaBounds::MapCounts TriaBounds::Counts() const {
  MapCounts m;
  m.tiles = static_cast<int>(tiles_.size());
  m.side = side_;
  for (const Tile& t : tiles_) {
    m.onGrid += t.on;
    m.unknown += t.on && !t.known;
    m.mayStop += t.on && t.mayStop;
  }
  return m;
}

const TriaBounds::Tile* TriaBounds::TileAt(double x, double y) const {
  const double fx = std::floor((x - x0_) / side_);
  const double fy = std::floor((y - y0_) / side_);
  if (!(fx >= 0 && fy >= 0 && fx < columns_ && fy < rows_)) return nullptr;
  return &tiles_[static_cast<std::size_t>(fy) * static_cast<std::size_t>(columns_) +
                 static_cast<std::size_t>(fx)];
}

bool TriaBounds::SharingFails(Real48 x, Real48 y, Real48 load) const {
  const std::uint64_t kx = std::bit_cast<std::uint64_t>(x.Value());
  const std::uint64_t ky = std::bit_cast<std::uint64_t>(y.Value());
  {
    const std::lock_guard lock(failsMutex_);
    const auto it = fails_.find(kx);
    if (it != fails_.end()) {
      for (const auto& [key, fails] : it->second) {
        if (key == ky) return fails;
      }
    }
  }
  AllotmentRow row;
  AnalysisStop stop;
  const bool fails = SurelyNoTriangle(x, y) ||
                     !AllocateTria(grid_->nodes, grid_->index, x, y, load, 1, row, stop);
  const std::lock_guard lock(failsMutex_);
  // The answers kept are only a cache: a search that meets too many points starts it afresh.
  if (fails_.size() >= kMostKeptPoints) fails_.clear();
  fails_[kx].emplace_back(ky, fails);
  return fails;
}

bool TriaBounds::SurelyNoTriangle(Real48 x, Real48 y) const {
  // Beyond a side of the nodes' box by d, with the nodes spread over D across it, a point's
  // barycentric co-ordinates in any triangle of nodes have negative parts summing to at least
  // d / D, so the test's exact excess |s_1| + |s_2| + |s_3| - (1 + slack) S is at least
  // S (2 d / D - slack). The search's excess is off by at most a few parts in 2^40 of
  // (X extent) x (largest |Y|) per area (E below), so every triangle of area above
  // E / (2 d / D - slack) fails; one of area below the smallest the area test lets pass fails
  // that test; a triangle between the two is looked for among those with the nearest node,
  // the only ones the search tries.
  const double px = x.Value(), py = y.Value();
  const double width = nodeX1_ - nodeX0_, height = nodeY1_ - nodeY0_;
  double ratio = 0;
  if (width > 0) ratio = std::max({ratio, (px - nodeX1_) / width, (nodeX0_ - px) / width});
  if (height > 0) ratio = std::max({ratio, (py - nodeY1_) / height, (nodeY0_ - py) / height});
  const double beyond = 2 * ratio - kContainmentSlack;
  if (!(beyond > 0)) return false;
  const double largestY = std::max({std::fabs(nodeY0_), std::fabs(nodeY1_), std::fabs(py)});
  const double extentX = std::max(nodeX1_, px) - std::min(nodeX0_, px);
  const double rounding = 3.0E-11 * extentX * largestY + 1.0E-30;
  const double failing = rounding / beyond * (1 + 1.0E-9);
  const double nodesY = std::max(std::fabs(nodeY0_), std::fabs(nodeY1_));
  const double passable = kMinTriangleArea - 6.0E-12 * width * nodesY -
                          1.0E-13 * (width + height) * (width + height);
  if (failing < passable) return true;
  const NodeTable& nodes = grid_->nodes;
  DistanceOrder order(grid_->index, x, y);
  const Count a = order.SlotAt(1);
  double smallest = -1;
  {
    const std::lock_guard lock(failsMutex_);
    smallest = smallest_[a];
  }
  if (smallest < 0) {
    smallest = 1e300;
    const double ax = nodes.NodeX[a].Value(), ay = nodes.NodeY[a].Value();
    for (int b = 1; b <= nodes.NodeCount; ++b) {
      const double bx = nodes.NodeX[b].Value() - ax, by = nodes.NodeY[b].Value() - ay;
      for (int c = b + 1; c <= nodes.NodeCount; ++c) {
        const double area =
            std::fabs(bx * (nodes.NodeY[c].Value() - ay) - by * (nodes.NodeX[c].Value() - ax)) / 2;
        if (area >= passable && area < smallest) smallest = area;
      }
    }
    const std::lock_guard lock(failsMutex_);
    smallest_[a] = smallest;
  }
  return failing < smallest;
}

TriaBounds::StopVerdict TriaBounds::StopAt(const SearchSpace& space, int parameter, int angle,
                                           int i, int j) const {
  // Patches are shared out afresh: a stop of the point loads tells nothing about them.
  if (SpreadsAt(contacts_, parameter)) return StopVerdict::kMaybe;
  const FactoredWheels& wheels = vehicles_[static_cast<std::size_t>(parameter)];
  std::array<Real48, kMaxWheels + 1> wx{}, wy{};
  const GridModel& g = *grid_;
  try {
    PlaceWheels(wheels, space.X(i), space.Y(j), space.angles[static_cast<std::size_t>(angle)], wx,
                wy);
    // The wheels in order, as the analysis takes them.
    for (Count w = 1; w <= wheels.count; ++w) {
      if (!InsideGrid(g.cornerCount, wx[w], wy[w], g.corners.CornerX, g.corners.CornerY)) continue;
      // Off a corner's level the outline test is plain, so the wheel lies in its tile's part
      // on the grid, whose triangles are proved.
      const Tile* tile = TileAt(wx[w].Value(), wy[w].Value());
      if (!Level(wy[w]) && tile != nullptr && tile->on && tile->known && !tile->mayStop) continue;
      if (SharingFails(wx[w], wy[w], wheels.load[w])) return StopVerdict::kSure;
    }
    // A position with a wheel level with a corner is not in the block's ranges.
    return LevelWithCorner(wheels, wy) ? StopVerdict::kMaybe : StopVerdict::kNo;
  } catch (const FloatOverflow&) {
    return StopVerdict::kMaybe;
  }
}

bool TriaBounds::MayStop(const SearchSpace& space, int parameter, int angle, int i, int j) const {
  return StopAt(space, parameter, angle, i, j) != StopVerdict::kNo;
}

bool TriaBounds::SurelyStops(const SearchSpace& space, int parameter, int angle, int i,
                             int j) const {
  return StopAt(space, parameter, angle, i, j) == StopVerdict::kSure;
}

bool TriaBounds::SurelyProved(double x0, double x1, double y0, double y1) const {
  // A patch takes each region of the grid's squares it meets by the triangle the search takes
  // there, and the part of a region that is not proved by the triangle at the region's
  // centroid, which may be none of those the tiles hold. The regions depend on the grid alone,
  // so a reach whose own sharing proves every region it meets and stops at none holds only
  // patches that do the same.
  const std::array<PlanePoint, 4> reach{PlanePoint{x0, y0}, PlanePoint{x1, y0},
                                        PlanePoint{x1, y1}, PlanePoint{x0, y1}};
  try {
    const PatchLoads loads = IntegratePatch({.nodes = grid_->nodes,
                                             .index = grid_->index,
                                             .corners = grid_->corners,
                                             .cornerCount = grid_->cornerCount,
                                             .pattern = grid_->pattern},
                                            reach, 1);
    return loads.stop == PatchStop::kNone && loads.unprovedArea == 0;
  } catch (const std::exception&) {
    return false;
  }
}

BlockBounds::Outcome TriaBounds::Bound(const SearchSpace& space, const SearchBlock& block,
                                       std::span<ValueRange> ranges) const {
  const FactoredWheels& wheels = vehicles_[static_cast<std::size_t>(block.parameter)];
  const Real48 angle = space.angles[static_cast<std::size_t>(block.angle)];
  // A wheel level with an outline corner may be counted on the grid beside it, or off it on
  // it: the rows of such positions are left to MayStop, which analyses them. A wheel's Y does
  // not depend on the position's X.
  int levelRows = 0;
  {
    std::array<Real48, kMaxWheels + 1> wx{}, wy{};
    const WheelAngle sineCosine(angle);
    for (int j = block.j0; j < block.j1; ++j) {
      PlaceWheels(wheels, space.X(block.i0), space.Y(j), sineCosine, wx, wy);
      if (LevelWithCorner(wheels, wy)) ++levelRows;
    }
  }
  if (levelRows == block.j1 - block.j0) return Outcome::kNone;
  const std::optional<WheelContact> contact = BlockContact(contacts_, block);
  // Positions of patches the bounds leave to MayStop would all be analysed: none is bounded.
  if (contact && levelRows > 0) return Outcome::kNone;
  bool mayStop = levelRows > 0;
  const BlockReach reaches(space, block, contact ? &*contact : nullptr);
  for (std::size_t r = 0; r < responses_; ++r) ranges[r] = ValueRange{0, 0};
  double loads = 0;
  int reaching = 0;
  std::array<double, kMostResponses> low{}, high{};
  for (Count w = 1; w <= wheels.count; ++w) {
    const auto [x0, x1, y0, y1] = reaches.Of(wheels, w);
    // Tile numbers, -1 before the map and columns_ (rows_) beyond it.
    const auto column = [&](double x) {
      return std::clamp(std::floor((x - x0_) / side_), -1.0, static_cast<double>(columns_));
    };
    const auto row = [&](double y) {
      return std::clamp(std::floor((y - y0_) / side_), -1.0, static_cast<double>(rows_));
    };
    if (contact && !SurelyProved(x0, x1, y0, y1)) return Outcome::kNone;
    const double fx0 = column(x0), fx1 = column(x1), fy0 = row(y0), fy1 = row(y1);
    // Beyond the map every point is beyond every node, so off the grid.
    bool off = fx0 < 0 || fy0 < 0 || fx1 >= columns_ || fy1 >= rows_;
    const long cx0 = static_cast<long>(std::max(fx0, 0.0));
    const long cy0 = static_cast<long>(std::max(fy0, 0.0));
    const long cx1 = static_cast<long>(std::min(fx1, columns_ - 1.0));
    const long cy1 = static_cast<long>(std::min(fy1, rows_ - 1.0));
    if (cx0 > cx1 || cy0 > cy1) continue;  // wholly beyond the map
    if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > kMostReachTiles) return Outcome::kNone;
    bool on = false;
    for (std::size_t r = 0; r < responses_; ++r) {
      low[r] = 1e300;
      high[r] = -1e300;
    }
    for (long cy = cy0; cy <= cy1; ++cy) {
      for (long cx = cx0; cx <= cx1; ++cx) {
        const std::size_t k = static_cast<std::size_t>(cy) * static_cast<std::size_t>(columns_) +
                              static_cast<std::size_t>(cx);
        const Tile& tile = tiles_[k];
        off = off || tile.off;
        if (!tile.on) continue;
        if (!tile.known) return Outcome::kNone;
        on = true;
        if (contact && tile.mayStop) return Outcome::kNone;
        mayStop = mayStop || tile.mayStop;
        const ValueRange* tr = ranges_.data() + k * responses_;
        for (std::size_t r = 0; r < responses_; ++r) {
          low[r] = std::min(low[r], tr[r].low);
          high[r] = std::max(high[r], tr[r].high);
        }
      }
    }
    if (!on) continue;
    const double load = wheels.load[w].Value();
    loads += std::fabs(load);
    ++reaching;
    for (std::size_t r = 0; r < responses_; ++r) {
      double lo = low[r], hi = high[r];
      if (lo > hi) continue;  // no triangle anywhere in reach (the tiles stop or are off)
      if (off) {
        lo = std::min(lo, 0.0);
        hi = std::max(hi, 0.0);
      }
      const double a = load * lo, bb = load * hi;
      ranges[r].low += std::min(a, bb);
      ranges[r].high += std::max(a, bb);
    }
  }
  // The node loads are the shares summed in 6-byte reals, within a few parts in 2^39 of the
  // loads; node loads of 1e-10 or less are not counted (with patches, any node's).
  const double dropped = contact ? 1.0E-10 * grid_->nodes.NodeCount : 0;
  for (std::size_t r = 0; r < responses_; ++r) {
    const double margin = (1.0E-9 * loads + 1.0E-9 * reaching + dropped) * largest_[r];
    ranges[r].low -= margin;
    ranges[r].high += margin;
  }
  return mayStop ? Outcome::kMayStop : Outcome::kBounded;
}

}  // namespace meldoran
