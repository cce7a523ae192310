#include "analysis/patch_loads.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "analysis/grid_corners.h"
#include "analysis/node_index.h"
#include "analysis/rect_allocation.h"
#include "analysis/tria_allocation.h"

namespace meldoran {

namespace {

constexpr double kPi = 3.141592653589793238462643383279502884;

// The TRIA containment test's tolerance and smallest area (see tria_allocation.cpp): a point
// counts as inside when the triangle's three sub-areas exceed its area by less than this share.
constexpr double kContainmentSlack = 1.0E-4;
constexpr double kMinTriangleArea = 1.0E-6;
// The RECT element area below which the allocation stops.
constexpr double kMinRectArea = 1.0E-6;
// A line's value this close to zero, relative to its size over the region, counts as zero.
constexpr double kLineTolerance = 1.0E-11;
// Cutting stops this deep, whatever is left unproved.
constexpr int kMaxDepth = 200;
// The regions a square's proof may certify. A square whose proof would go on (near an edge
// whose nodes lie inside the outline, where the triangles taken reach far down the ranks, the
// cutting can grow without end in practice) takes each region still unproved whole by the
// triangle at its centroid. Those regions are marked unproved and their area is kept: at any
// point two triangles' shares for one node differ by at most one, so each node load is within
// pressure x that area of the exact integral, while the total and both first moments stay exact
// (every triangle's shares sum to one and reproduce the point). No grid met in use comes near
// it (at most a few hundred on grids with ragged edges); the count depends on the grid only.
constexpr int kSquareWork = 1024;

using Polygon = std::vector<PlanePoint>;

double SignedArea(std::span<const PlanePoint> p) {
  double twice = 0;
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    const PlanePoint& a = p[i];
    const PlanePoint& b = p[(i + 1) % n];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

// Area, first and mixed moments of a polygon about the origin (x0, y0).
struct Moments {
  double area = 0, x = 0, y = 0, xy = 0;
};

Moments MomentsAbout(std::span<const PlanePoint> p, double x0, double y0) {
  Moments m;
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double xa = p[i].x - x0, ya = p[i].y - y0;
    const double xb = p[(i + 1) % n].x - x0, yb = p[(i + 1) % n].y - y0;
    const double c = xa * yb - xb * ya;
    m.area += c;
    m.x += (xa + xb) * c;
    m.y += (ya + yb) * c;
    m.xy += (xa * yb + 2 * xa * ya + 2 * xb * yb + xb * ya) * c;
  }
  m.area /= 2;
  m.x /= 6;
  m.y /= 6;
  m.xy /= 24;
  return m;
}

PlanePoint Centroid(std::span<const PlanePoint> p) {
  const double x0 = p[0].x, y0 = p[0].y;
  const Moments m = MomentsAbout(p, x0, y0);
  if (m.area == 0) return p[0];
  return {x0 + m.x / m.area, y0 + m.y / m.area};
}

// A straight line's value c + gx (x - ox) + gy (y - oy), about an origin near the region.
struct Line {
  double c = 0, gx = 0, gy = 0;
  double ox = 0, oy = 0;
  double At(const PlanePoint& p) const { return c + gx * (p.x - ox) + gy * (p.y - oy); }
};

// The part of p where value(point) >= 0 into out (emptied first; left empty when fewer than
// three corners stay), for a value linear along every edge; onLine(point) puts a cut point
// exactly onto the line where the line is a co-ordinate line.
template <class Value, class OnLine>
void ClipInto(std::span<const PlanePoint> p, Value value, OnLine onLine, Polygon& out) {
  out.clear();
  const std::size_t n = p.size();
  if (n == 0) return;
  for (std::size_t i = 0; i < n; ++i) {
    const PlanePoint& a = p[i];
    const PlanePoint& b = p[(i + 1) % n];
    const double fa = value(a), fb = value(b);
    if (fa >= 0) out.push_back(a);
    if ((fa >= 0) != (fb >= 0)) {
      const double t = fa / (fa - fb);
      PlanePoint cut{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      onLine(cut);
      out.push_back(cut);
    }
  }
  if (out.size() < 3) out.clear();
}

template <class Value, class OnLine>
Polygon ClipBy(std::span<const PlanePoint> p, Value value, OnLine onLine) {
  Polygon out;
  out.reserve(p.size() + 2);
  ClipInto(p, value, onLine, out);
  return out;
}

Polygon ClipLine(const Polygon& p, const Line& line, bool keepPositive) {
  const double s = keepPositive ? 1 : -1;
  return ClipBy(p, [&](const PlanePoint& q) { return s * line.At(q); }, [](PlanePoint&) {});
}

Polygon ClipX(const Polygon& p, double x, bool keepRight) {
  return ClipBy(
      p, [&](const PlanePoint& q) { return keepRight ? q.x - x : x - q.x; },
      [&](PlanePoint& q) { q.x = x; });
}

Polygon ClipY(const Polygon& p, double y, bool keepAbove) {
  return ClipBy(
      p, [&](const PlanePoint& q) { return keepAbove ? q.y - y : y - q.y; },
      [&](PlanePoint& q) { q.y = y; });
}

// How far q lies on the left of the directed segment a -> b (times its length).
double LeftOf(PlanePoint a, PlanePoint b, PlanePoint q) {
  return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
}

// The part of p on the left of (or on) the directed segment a -> b.
Polygon ClipLeftOf(const Polygon& p, PlanePoint a, PlanePoint b) {
  return ClipBy(p, [&](const PlanePoint& q) { return LeftOf(a, b, q); }, [](PlanePoint&) {});
}

// Sorted distinct values.
std::vector<double> Distinct(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

// The largest value of sorted that is at most x (the smallest when none is).
double FloorIn(const std::vector<double>& sorted, double x) {
  auto it = std::upper_bound(sorted.begin(), sorted.end(), x);
  if (it == sorted.begin()) return sorted.front();
  return *(it - 1);
}

// ---- One side of a response's influence surface over a RECT cell piece ------------------------

// Gauss-Legendre points and weights on [0, 1], worked out once.
constexpr int kGaussPoints = 16;
struct GaussRule {
  std::array<double, kGaussPoints> x{}, w{};
};

const GaussRule& Gauss() {
  static const GaussRule rule = [] {
    GaussRule r;
    constexpr int n = kGaussPoints;
    for (int i = 0; i < n; ++i) {
      long double z = std::cos(static_cast<long double>(kPi) * (i + 0.75L) / (n + 0.5L));
      long double derivative = 1;
      for (int iteration = 0; iteration < 100; ++iteration) {
        long double p0 = 1, p1 = z;
        for (int k = 2; k <= n; ++k) {
          const long double p2 = ((2 * k - 1) * z * p1 - (k - 1) * p0) / k;
          p0 = p1;
          p1 = p2;
        }
        derivative = n * (z * p1 - p0) / (z * z - 1);
        const long double step = p1 / derivative;
        z -= step;
        if (std::fabs(static_cast<double>(step)) < 1e-19) break;
      }
      r.x[static_cast<std::size_t>(i)] = static_cast<double>((1 - z) / 2);
      r.w[static_cast<std::size_t>(i)] = static_cast<double>(1 / ((1 - z * z) * derivative * derivative));
    }
    return r;
  }();
  return rule;
}

// An ordinate over a cell piece in its local co-ordinates: a + b u + c v + d u v.
struct Bilinear {
  double a = 0, b = 0, c = 0, d = 0;
  double At(PlanePoint p) const { return a + b * p.x + c * p.y + d * p.x * p.y; }
};

// Green's theorem in the form: the integral over a region of u^m v^n is the integral round its
// boundary (anticlockwise) of u^(m+1) v^n / (m+1) dv; for 1, u, v and u v at once.
void AddBoundaryTerms(Moments& m, PlanePoint p, double dv, double weight) {
  const double f = weight * dv;
  m.area += f * p.x;
  m.x += f * p.x * p.x / 2;
  m.y += f * p.x * p.y;
  m.xy += f * p.x * p.x * p.y / 2;
}

// The straight piece of boundary from p to q: the integrands are cubics, which two points take
// exactly.
void AddSegment(Moments& m, PlanePoint p, PlanePoint q) {
  const double dv = q.y - p.y;
  if (dv == 0) return;
  const double r = 0.5 / std::sqrt(3.0);
  for (const double t : {0.5 - r, 0.5 + r}) {
    AddBoundaryTerms(m, {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t}, dv, 0.5);
  }
}

// The integral from s0 to s1 of term(s) (which adds its integrand's values, weighted), in
// pieces none of which lies closer to pole than its own length, each by Gauss-Legendre.
template <class Term>
void Graded(double s0, double s1, double pole, Term term) {
  if (s0 == s1) return;
  const double direction = s1 > s0 ? 1 : -1;
  const double low = std::min(s0, s1), high = std::max(s0, s1);
  // From the end nearer the pole, pieces as long as their distance from it.
  const bool fromLow = !(pole > high) && (pole < low ? true : pole - low > high - pole);
  const double nearDistance = std::isfinite(pole) ? (fromLow ? low - pole : pole - high) : 0;
  std::vector<std::pair<double, double>> pieces;
  if (!(nearDistance > 0) || !std::isfinite(nearDistance)) {
    pieces.emplace_back(low, high);
  } else {
    // The pieces double: a finite distance reaches the far end within 2100 of them.
    const double end = fromLow ? high : low;
    double at = fromLow ? low : high, reach = nearDistance;
    while (at != end) {
      const double next = pieces.size() >= 2100 ? end
                          : fromLow             ? std::min(high, at + reach)
                                                : std::max(low, at - reach);
      pieces.emplace_back(std::min(at, next), std::max(at, next));
      reach += std::fabs(next - at);
      at = next;
    }
  }
  const GaussRule& rule = Gauss();
  for (const auto& [from, to] : pieces) {
    const double length = to - from;
    for (int k = 0; k < kGaussPoints; ++k) {
      const std::size_t i = static_cast<std::size_t>(k);
      term(from + length * rule.x[i], direction * length * rule.w[i]);
    }
  }
}

// The arc of eta = 0 from p to q (both on it, on one branch, in one quadrant about the
// hyperbola's centre), with d != 0: cut where its slope passes 1, each part taken along the
// co-ordinate it changes faster in, so that a point's other co-ordinate follows well from it.
void AddArc(Moments& m, PlanePoint p, PlanePoint q, const Bilinear& e) {
  const double det = e.a * e.d - e.b * e.c;
  const auto vOf = [&](double u) { return -(e.a + e.b * u) / (e.c + e.d * u); };
  const auto uOf = [&](double v) { return -(e.a + e.c * v) / (e.b + e.d * v); };
  std::vector<PlanePoint> points{p};
  const double root = std::sqrt(std::fabs(det));
  std::vector<double> cuts;
  for (const double r : {root, -root}) {
    const double u = (-e.c + r) / e.d;
    if (std::isfinite(u) && u > std::min(p.x, q.x) && u < std::max(p.x, q.x)) cuts.push_back(u);
  }
  std::sort(cuts.begin(), cuts.end());
  if (q.x < p.x) std::reverse(cuts.begin(), cuts.end());
  for (const double u : cuts) points.push_back({u, vOf(u)});
  points.push_back(q);
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    const PlanePoint from = points[k], to = points[k + 1];
    const double middle = (from.x + to.x) / 2;
    const double slope = det / ((e.c + e.d * middle) * (e.c + e.d * middle));
    if (std::fabs(slope) <= 1) {
      Graded(from.x, to.x, -e.c / e.d, [&](double u, double weight) {
        const double s = e.c + e.d * u;
        AddBoundaryTerms(m, {u, vOf(u)}, det / (s * s), weight);
      });
    } else {
      Graded(from.y, to.y, -e.b / e.d, [&](double v, double weight) {
        AddBoundaryTerms(m, {uOf(v), v}, 1, weight);
      });
    }
  }
}

// The roots in (0, 1) of alpha t^2 + beta t + gamma, in order.
std::vector<double> UnitRoots(double alpha, double beta, double gamma) {
  std::vector<double> roots;
  if (alpha == 0) {
    if (beta != 0) roots.push_back(-gamma / beta);
  } else {
    const double disc = beta * beta - 4 * alpha * gamma;
    if (disc >= 0) {
      const double q = -(beta + std::copysign(std::sqrt(disc), beta)) / 2;
      roots.push_back(q / alpha);
      if (q != 0) roots.push_back(gamma / q);
    }
  }
  std::vector<double> inside;
  for (const double t : roots) {
    if (t > 0 && t < 1) inside.push_back(t);
  }
  std::sort(inside.begin(), inside.end());
  return inside;
}

// The moments of the part of q (convex, anticlockwise, within one quadrant about the centre of
// the hyperbola eta = 0, so that eta = 0 crosses it along one branch) where sign x eta > 0.
// Its boundary is the parts of q's edges on the side, in order round q, each joined to the
// next by the arc of eta = 0 between them.
Moments SideOfQuadrant(const Polygon& q, const Bilinear& e, int sign) {
  // Each run is a path along q's boundary, on the side all the way.
  std::vector<Polygon> runs;
  bool anyOff = false;
  const std::size_t n = q.size();
  for (std::size_t i = 0; i < n; ++i) {
    const PlanePoint p0 = q[i], p1 = q[(i + 1) % n];
    const double du = p1.x - p0.x, dv = p1.y - p0.y;
    const auto at = [&](double t) {
      if (t == 0) return p0;
      if (t == 1) return p1;
      return PlanePoint{p0.x + du * t, p0.y + dv * t};
    };
    std::vector<double> ts{0};
    for (const double t :
         UnitRoots(e.d * du * dv, e.b * du + e.c * dv + e.d * (p0.x * dv + p0.y * du), e.At(p0))) {
      ts.push_back(t);
    }
    ts.push_back(1);
    for (std::size_t k = 0; k + 1 < ts.size(); ++k) {
      if (!(ts[k + 1] > ts[k])) continue;
      if (!(sign * e.At(at((ts[k] + ts[k + 1]) / 2)) > 0)) {
        anyOff = true;
        continue;
      }
      const PlanePoint from = at(ts[k]), to = at(ts[k + 1]);
      if (!runs.empty() && runs.back().back().x == from.x && runs.back().back().y == from.y) {
        runs.back().push_back(to);
      } else {
        runs.push_back({from, to});
      }
    }
  }
  if (runs.empty()) return {};
  if (!anyOff) return MomentsAbout(q, 0, 0);
  // The run that ends where the first begins goes on into it.
  if (runs.size() > 1 && runs.back().back().x == runs.front().front().x &&
      runs.back().back().y == runs.front().front().y) {
    runs.back().insert(runs.back().end(), runs.front().begin() + 1, runs.front().end());
    runs.erase(runs.begin());
  }
  Moments m;
  for (std::size_t k = 0; k < runs.size(); ++k) {
    const Polygon& run = runs[k];
    for (std::size_t i = 0; i + 1 < run.size(); ++i) AddSegment(m, run[i], run[i + 1]);
    const PlanePoint next = runs[(k + 1) % runs.size()].front();
    if (next.x != run.back().x || next.y != run.back().y) AddArc(m, run.back(), next, e);
  }
  return m;
}

// The moments (about the local origin) of the part of the convex polygon p (anticlockwise,
// local co-ordinates) where sign x eta > 0.
Moments SideOfPiece(const Polygon& p, const Bilinear& e, int sign) {
  const auto sum = [](Moments& to, const Moments& m) {
    to.area += m.area;
    to.x += m.x;
    to.y += m.y;
    to.xy += m.xy;
  };
  if (e.d == 0) {
    // A plane: cut along its line.
    const Polygon part = ClipBy(p, [&](const PlanePoint& q) { return sign * e.At(q); },
                                [](PlanePoint&) {});
    bool any = false;
    for (const PlanePoint& q : p) any = any || sign * e.At(q) > 0;
    return any && !part.empty() ? MomentsAbout(part, 0, 0) : Moments{};
  }
  // Cut at the hyperbola's asymptotes: in each quadrant eta = 0 is one branch at most, and
  // where the asymptotes are eta = 0 itself (a d = b c) the sign holds over the whole quadrant.
  const double uc = -e.c / e.d, vc = -e.b / e.d;
  Moments m;
  for (const bool right : {false, true}) {
    const Polygon column = ClipX(p, uc, right);
    if (column.empty()) continue;
    for (const bool above : {false, true}) {
      const Polygon quadrant = ClipY(column, vc, above);
      if (quadrant.empty()) continue;
      if (e.a * e.d == e.b * e.c) {
        if (sign * e.At(Centroid(quadrant)) > 0) sum(m, MomentsAbout(quadrant, 0, 0));
      } else {
        sum(m, SideOfQuadrant(quadrant, e, sign));
      }
    }
  }
  return m;
}

// ---- TRIA: regions proved to take one triangle ----------------------------------------------

// A triangle the search took at a sample point, with the nodes by rank around that point.
struct Candidate {
  std::array<Count, 3> t{};
  int rankB = 0, rankC = 0;
  PlanePoint sample;
  std::vector<Count> top;  // ranks 1..max(rankB, rankC)
  std::unique_ptr<DistanceOrder> order;
};

// Proves regions of the plane to take one triangle. Resolve cuts a region until every piece is
// proved, handing each piece to sink.Region(piece, triangle, proved), or a piece at whose
// centroid the search finds no triangle to sink.Hole(piece, centroid); it ends early once
// sink.Done().
class TriaProver {
 public:
  explicit TriaProver(const PatchGrid& grid) : grid_(grid) {}

  // Region r, proving the inherited candidate over it where it can (a piece's first candidate
  // is its parent's). Pieces below minArea are not cut further.
  template <class Sink>
  void Resolve(const Polygon& r, std::shared_ptr<Candidate> inherited, int depth, double minArea,
               int& work, Sink& sink) const {
    if (sink.Done() || r.size() < 3) return;
    const double area = SignedArea(r);
    if (area <= 0) return;
    std::shared_ptr<Candidate> own;
    std::shared_ptr<Candidate> cand = std::move(inherited);
    const auto fresh = [&]() {
      const PlanePoint at = Centroid(r);
      own = Sample(at);
      cand = own;
      if (!cand) sink.Hole(r, at);
      return cand != nullptr;
    };
    if (!cand && !fresh()) return;
    if (area < minArea || depth > kMaxDepth || work <= 0) {
      if (!own && !fresh()) return;
      sink.Region(r, cand->t, false);
      return;
    }
    --work;
    Check c = Certify(*cand, r);
    if (c.verdict == Verdict::kFails && !own) {
      if (!fresh()) return;
      c = Certify(*cand, r);
    }
    switch (c.verdict) {
      case Verdict::kHolds:
        sink.Region(r, cand->t, true);
        return;
      case Verdict::kFails:
        // Only rounding can make a region's own sample fail it: the region is a sliver.
        sink.Region(r, cand->t, false);
        return;
      case Verdict::kCrosses:
        Resolve(ClipLine(r, c.cut, true), cand, depth + 1, minArea, work, sink);
        Resolve(ClipLine(r, c.cut, false), cand, depth + 1, minArea, work, sink);
        return;
    }
  }

 private:
  // What a line says about a region: it holds (>= 0) all over it, crosses it, or fails all
  // over it.
  enum class Verdict { kHolds, kCrosses, kFails };

  static Verdict Judge(const Line& line, const Polygon& r) {
    double low = line.At(r[0]), high = low;
    double reach = 0;
    for (const PlanePoint& q : r) {
      const double v = line.At(q);
      low = std::min(low, v);
      high = std::max(high, v);
      reach = std::max(reach, std::fabs(q.x - line.ox) + std::fabs(q.y - line.oy));
    }
    const double tol =
        kLineTolerance * (std::fabs(line.c) + (std::fabs(line.gx) + std::fabs(line.gy)) * reach);
    if (low >= -tol) return Verdict::kHolds;
    if (high > tol) return Verdict::kCrosses;
    return Verdict::kFails;
  }

  PlanePoint NodeAt(Count s) const {
    return {grid_.nodes.NodeX[s].Value(), grid_.nodes.NodeY[s].Value()};
  }

  // Squared distance to node n minus that to node m, as a line about o: >= 0 where m is at
  // least as near as n.
  Line Farther(Count n, Count m, PlanePoint o) const {
    const PlanePoint pn = NodeAt(n), pm = NodeAt(m);
    const double nx = pn.x - o.x, ny = pn.y - o.y, mx = pm.x - o.x, my = pm.y - o.y;
    return {.c = (nx * nx + ny * ny) - (mx * mx + my * my),
            .gx = -2 * (nx - mx),
            .gy = -2 * (ny - my),
            .ox = o.x,
            .oy = o.y};
  }

  // The six lines whose common part is where the containment test passes for triangle (a, b,
  // c); nothing when the triangle is too small to hold anything.
  std::optional<std::array<Line, 6>> ContainmentLines(std::array<Count, 3> t,
                                                      PlanePoint o) const {
    std::array<PlanePoint, 3> p;
    for (int i = 0; i < 3; ++i) {
      const PlanePoint n = NodeAt(t[i]);
      p[i] = {n.x - o.x, n.y - o.y};
    }
    const auto cross = [](PlanePoint u, PlanePoint v) { return u.x * v.y - u.y * v.x; };
    double twice = cross({p[1].x - p[0].x, p[1].y - p[0].y}, {p[2].x - p[0].x, p[2].y - p[0].y});
    if (!(std::fabs(twice) / 2 > kMinTriangleArea)) return std::nullopt;
    const double sign = twice > 0 ? 1 : -1;
    twice = std::fabs(twice);
    std::array<Line, 6> lines;
    for (int i = 0; i < 3; ++i) {
      // Twice the signed area of the triangle with vertex i replaced by the point.
      const PlanePoint b = p[(i + 1) % 3], c = p[(i + 2) % 3];
      const Line s{.c = sign * cross(b, c),
                   .gx = sign * (b.y - c.y),
                   .gy = sign * (c.x - b.x),
                   .ox = o.x,
                   .oy = o.y};
      lines[2 * i] = {s.c + kContainmentSlack * twice / 2, s.gx, s.gy, o.x, o.y};
      lines[2 * i + 1] = {twice * (1 + kContainmentSlack / 2) - s.c, -s.gx, -s.gy, o.x, o.y};
    }
    return lines;
  }

  // How a region stands against a candidate: proved, a line to cut it along, or the candidate
  // does not hold there at all.
  struct Check {
    Verdict verdict = Verdict::kHolds;
    Line cut;
  };

  // Holds when every line holds; the first crossing line cuts; a failing line fails.
  static Check Require(const Line& line, const Polygon& r) {
    const Verdict v = Judge(line, r);
    return {v, line};
  }

  // A quick screen for Excludes: true when one of the containment lines of triangle t stays
  // below zero, by far more than rounding, all over the square of half-diagonal reach about o
  // (reach the largest |x - ox| + |y - oy| of the region's corners), or the triangle is too small
  // to hold anything. Excludes then finds the triangle holds nothing of the region too.
  bool SurelyExcludes(std::array<Count, 3> t, PlanePoint o, double reach) const {
    std::array<PlanePoint, 3> p;
    double scale = reach;
    for (int i = 0; i < 3; ++i) {
      const PlanePoint n = NodeAt(t[i]);
      p[i] = {n.x - o.x, n.y - o.y};
      scale += std::fabs(p[i].x) + std::fabs(p[i].y);
    }
    const auto cross = [](PlanePoint u, PlanePoint v) { return u.x * v.y - u.y * v.x; };
    double twice = cross({p[1].x - p[0].x, p[1].y - p[0].y}, {p[2].x - p[0].x, p[2].y - p[0].y});
    if (!(std::fabs(twice) / 2 > kMinTriangleArea)) return true;
    const double sign = twice > 0 ? 1 : -1;
    twice = std::fabs(twice);
    const double margin = 1e-9 * scale * scale;
    for (int i = 0; i < 3; ++i) {
      const PlanePoint b = p[(i + 1) % 3], c = p[(i + 2) % 3];
      const double highest = sign * cross(b, c) + kContainmentSlack * twice / 2 +
                             (std::fabs(b.y - c.y) + std::fabs(c.x - b.x)) * reach;
      if (highest < -margin) return true;
    }
    return false;
  }

  // The triangle t holds no point of r.
  Check Excludes(std::array<Count, 3> t, const Polygon& r, PlanePoint o) const {
    const auto lines = ContainmentLines(t, o);
    if (!lines) return {};
    std::optional<Line> crossing;
    for (const Line& line : *lines) {
      const Verdict v = Judge(line, r);
      if (v == Verdict::kFails) return {};
      if (v == Verdict::kCrosses && !crossing) crossing = line;
    }
    if (crossing) return {Verdict::kCrosses, *crossing};
    return {Verdict::kFails, {}};
  }

  Check Includes(std::array<Count, 3> t, const Polygon& r, PlanePoint o) const {
    const auto lines = ContainmentLines(t, o);
    if (!lines) return {Verdict::kFails, {}};
    for (const Line& line : *lines) {
      const Check c = Require(line, r);
      if (c.verdict != Verdict::kHolds) return c;
    }
    return {};
  }

  static double Distance(PlanePoint a, PlanePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

  Check Certify(Candidate& cand, const Polygon& r) const {
    const PlanePoint o = Centroid(r);
    double around = 0;  // how far the region reaches from o, for SurelyExcludes
    for (const PlanePoint& q : r) around = std::max(around, std::fabs(q.x - o.x) + std::fabs(q.y - o.y));
    const auto first = [](const Check& c) { return c.verdict != Verdict::kHolds; };
    // How far the region reaches from the candidate's sample point.
    double reach = 0;
    for (const PlanePoint& q : r) {
      const double dx = q.x - cand.sample.x, dy = q.y - cand.sample.y;
      reach = std::max(reach, dx * dx + dy * dy);
    }
    reach = std::sqrt(reach);
    const int count = grid_.nodes.NodeCount;
    const int k = static_cast<int>(cand.top.size());
    // The ranks that matter stay as they are: with B and C the second and third nodes, only
    // the three nearest as a set (either order of B and C gives the same triangle); with C
    // beyond B, each rank up to B's, and every node that may come nearer than C has a
    // triangle with A and B that holds nothing of the region (below); otherwise each rank up
    // to the last one used.
    const bool plain = cand.rankB == 2 && cand.rankC == 3;
    const bool beyondB = !plain && cand.rankC > cand.rankB;
    const int ordered = beyondB ? cand.rankB : k;
    for (int i = 1; i < ordered; ++i) {
      const Count nearer = plain ? cand.top[0] : cand.top[i - 1];
      const Check c = Require(Farther(cand.top[i], nearer, o), r);
      if (first(c)) return c;
    }
    const std::span<const Count> last =
        plain ? std::span<const Count>(cand.top).subspan(1)
              : std::span<const Count>(cand.top).subspan(static_cast<std::size_t>(ordered - 1), 1);
    double lastReach = 0;
    for (Count s : last) lastReach = std::max(lastReach, Distance(NodeAt(s), cand.sample));
    // A node farther from the sample than this cannot come nearer than the last rank anywhere
    // in the region (compared squared).
    const double horizon = (lastReach + 2 * reach) * (1 + 1e-9);
    const double horizonSquared = horizon * horizon;
    for (int rank = ordered + 1; rank <= count; ++rank) {
      const Count n = cand.order->SlotAt(rank);
      const PlanePoint p = NodeAt(n);
      const double dx = p.x - cand.sample.x, dy = p.y - cand.sample.y;
      if (dx * dx + dy * dy > horizonSquared) break;
      for (Count s : last) {
        const Check c = Require(Farther(n, s, o), r);
        if (first(c)) return c;
      }
    }
    // Every triangle the search tries before the one taken holds nothing of the region.
    const Count a = cand.t[0];
    for (int rank = 2; rank < cand.rankB; ++rank) {
      const Count b = cand.top[rank - 1];
      for (int n = 1; n <= count; ++n) {
        const Count c = static_cast<Count>(n);
        if (c == a || c == b || c == cand.top[1]) continue;
        if (SurelyExcludes({a, b, c}, o, around)) continue;
        const Check e = Excludes({a, b, c}, r, o);
        if (first(e)) return e;
      }
    }
    if (beyondB) {
      // The search tries C over the ranks from 3 on (the second nearest node never): every
      // node that may come nearer than C somewhere in the region, within C's horizon, is
      // farther than C all over it or has a triangle with A and B that holds none of it.
      const Count b = cand.t[1], c = cand.t[2];
      const double cHorizon = (Distance(NodeAt(c), cand.sample) + 2 * reach) * (1 + 1e-9);
      for (int rank = 3; rank <= count; ++rank) {
        const Count n = cand.order->SlotAt(rank);
        const PlanePoint p = NodeAt(n);
        const double dx = p.x - cand.sample.x, dy = p.y - cand.sample.y;
        if (dx * dx + dy * dy > cHorizon * cHorizon) break;
        if (n == a || n == b || n == c || n == cand.top[1]) continue;
        const Check nearer = Require(Farther(n, c, o), r);
        if (nearer.verdict == Verdict::kHolds) continue;
        if (SurelyExcludes({a, b, n}, o, around)) continue;
        const Check e = Excludes({a, b, n}, r, o);
        if (e.verdict == Verdict::kHolds) continue;
        return nearer.verdict == Verdict::kCrosses ? nearer : e;
      }
    } else {
      for (int rank = 3; rank < cand.rankC; ++rank) {
        const Count c = cand.top[rank - 1];
        if (c == cand.t[1]) continue;
        if (SurelyExcludes({a, cand.t[1], c}, o, around)) continue;
        const Check e = Excludes({a, cand.t[1], c}, r, o);
        if (first(e)) return e;
      }
    }
    return Includes(cand.t, r, o);
  }

  // The candidate the search gives at p; nothing when no triangle holds it.
  std::shared_ptr<Candidate> Sample(PlanePoint p) const {
    const Real48 x(p.x), y(p.y);
    auto order = std::make_unique<DistanceOrder>(grid_.index, x, y);
    const auto t = FindTriaElement(grid_.nodes, grid_.index, *order, x, y);
    if (!t) return nullptr;
    auto cand = std::make_shared<Candidate>();
    cand->t = *t;
    cand->sample = {x.Value(), y.Value()};
    cand->order = std::move(order);
    const int count = grid_.nodes.NodeCount;
    for (int rank = 1; rank <= count && (cand->rankB == 0 || cand->rankC == 0); ++rank) {
      const Count s = cand->order->SlotAt(rank);
      cand->top.push_back(s);
      if (s == cand->t[1]) cand->rankB = rank;
      if (s == cand->t[2]) cand->rankC = rank;
    }
    return cand;
  }

  const PatchGrid& grid_;
};

// An outline edge that spans a slab, with its heights at the slab's sides.
struct Span {
  double yLeft, yRight;
};

// The parts of the convex polygon shape (anticlockwise) inside the grid outline, in slabs cut
// at every corner, every crossing of two outline edges, shape's own ends and every value of
// extraCuts, so that within a slab the outline's edges run side by side: visit(piece, x0, x1)
// for each convex piece, lying within the slab from x0 to x1, until it returns false.
template <class Visit>
void ForEachPieceOnGrid(const PatchGrid& grid, const Polygon& shape,
                        std::span<const double> extraCuts, Visit&& visit) {
  const int n = grid.cornerCount;
  if (n < 3 || grid.nodes.NodeCount <= 0) return;
  double xMin = shape[0].x, xMax = shape[0].x;
  for (const PlanePoint& q : shape) {
    xMin = std::min(xMin, q.x);
    xMax = std::max(xMax, q.x);
  }
  // The outline's edges, entry 0 the last corner as the crossing test takes them.
  std::vector<PlanePoint> corner(n + 1);
  for (int i = 0; i <= n; ++i) {
    corner[i] = {grid.corners.CornerX[i].Value(), grid.corners.CornerY[i].Value()};
  }
  std::vector<double> cuts{xMin, xMax};
  for (int i = 1; i <= n; ++i) cuts.push_back(corner[i].x);
  for (int i = 1; i <= n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      const PlanePoint p = corner[i - 1], r = corner[i], q = corner[j - 1], s = corner[j];
      const double d = (r.x - p.x) * (s.y - q.y) - (r.y - p.y) * (s.x - q.x);
      if (d == 0) continue;
      const double t = ((q.x - p.x) * (s.y - q.y) - (q.y - p.y) * (s.x - q.x)) / d;
      const double u = ((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / d;
      if (t > 0 && t < 1 && u > 0 && u < 1) cuts.push_back(p.x + (r.x - p.x) * t);
    }
  }
  for (double x : extraCuts) cuts.push_back(x);
  std::vector<double> xs;
  for (double x : Distinct(std::move(cuts))) {
    if (x >= xMin && x <= xMax) xs.push_back(x);
  }
  for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
    const double x0 = xs[k], x1 = xs[k + 1];
    const Polygon slab = ClipX(ClipX(shape, x0, true), x1, false);
    if (slab.empty()) continue;
    std::vector<Span> spans;
    for (int i = 1; i <= n; ++i) {
      const PlanePoint a = corner[i - 1], b = corner[i];
      if (a.x == b.x || std::min(a.x, b.x) > x0 || std::max(a.x, b.x) < x1) continue;
      const auto yAt = [&](double x) {
        if (x == a.x) return a.y;
        if (x == b.x) return b.y;
        return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
      };
      spans.push_back({yAt(x0), yAt(x1)});
    }
    std::sort(spans.begin(), spans.end(), [](const Span& l, const Span& r) {
      return l.yLeft + l.yRight < r.yLeft + r.yRight;
    });
    // Inside lies between the first and second edge from below, the third and fourth, ...
    for (std::size_t e = 0; e + 1 < spans.size(); e += 2) {
      const Span low = spans[e], high = spans[e + 1];
      Polygon piece = ClipLeftOf(slab, {x0, low.yLeft}, {x1, low.yRight});
      piece = ClipLeftOf(piece, {x1, high.yRight}, {x0, high.yLeft});
      if (!piece.empty() && !visit(piece, x0, x1)) return;
    }
  }
}

// The side of the squares a TRIA outline is cut into: about a node spacing, 0 when the nodes
// span no length.
double SquareSideOf(const NodeTable& nodes) {
  if (nodes.NodeCount <= 0) return 0;
  double x0 = nodes.NodeX[1].Value(), x1 = x0, y0 = nodes.NodeY[1].Value(), y1 = y0;
  for (int n = 2; n <= nodes.NodeCount; ++n) {
    x0 = std::min(x0, nodes.NodeX[n].Value());
    x1 = std::max(x1, nodes.NodeX[n].Value());
    y0 = std::min(y0, nodes.NodeY[n].Value());
    y1 = std::max(y1, nodes.NodeY[n].Value());
  }
  const double w = x1 - x0, h = y1 - y0;
  const double spacing =
      std::sqrt(std::max(w * h, std::max(w, h) * std::max(w, h) * 1e-6) / nodes.NodeCount);
  return spacing > 0 ? spacing : 0;
}

// The area of region r and the shares of triangle t at its centroid.
struct TriangleShares {
  double area = 0, a = 0, b = 0, c = 0;
};

TriangleShares SharesOver(const NodeTable& nodes, std::span<const PlanePoint> r,
                          std::array<Count, 3> t) {
  const Moments m = MomentsAbout(r, r[0].x, r[0].y);
  if (m.area <= 0) return {};
  const PlanePoint g{r[0].x + m.x / m.area, r[0].y + m.y / m.area};
  const auto node = [&](Count s) { return PlanePoint{nodes.NodeX[s].Value(), nodes.NodeY[s].Value()}; };
  const PlanePoint a = node(t[0]), b = node(t[1]), c = node(t[2]);
  const auto cross = [](PlanePoint o, PlanePoint u, PlanePoint v) {
    return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
  };
  const double whole = cross(a, b, c);
  const double la = cross(g, b, c) / whole, lb = cross(a, g, c) / whole;
  return {m.area, la, lb, 1 - la - lb};
}

// The extent of some points.
struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Box BoxOf(std::span<const PlanePoint> p) {
  Box b{p[0].x, p[0].y, p[0].x, p[0].y};
  for (const PlanePoint& q : p) {
    b.x0 = std::min(b.x0, q.x);
    b.x1 = std::max(b.x1, q.x);
    b.y0 = std::min(b.y0, q.y);
    b.y1 = std::max(b.y1, q.y);
  }
  return b;
}

// The extent of the outline's corners (at least one).
Box OutlineBox(const PatchGrid& grid) {
  std::vector<PlanePoint> corners;
  for (int i = 1; i <= grid.cornerCount; ++i) {
    corners.push_back({grid.corners.CornerX[i].Value(), grid.corners.CornerY[i].Value()});
  }
  return BoxOf(corners);
}

// Lattice indexes beyond this, or more squares than kMostSquares, and one square holds all.
constexpr double kLargestIndex = 0x1p50;
constexpr double kMostSquares = 1e6;

}  // namespace

// Fills TriaRegions: its lattice, and the regions of the squares asked for.
class TriaRegionsBuilder {
 public:
  // The lattice of the grid's squares over the outline's extent, no square resolved yet.
  static void SetLattice(const PatchGrid& grid, TriaRegions& m) {
    m.side_ = 0;
    m.column0_ = m.row0_ = 0;
    m.columns_ = m.rows_ = 1;
    const double side = SquareSideOf(grid.nodes);
    if (side > 0 && std::isfinite(side) && grid.cornerCount >= 1) {
      const Box box = OutlineBox(grid);
      const double c0 = std::floor(box.x0 / side), c1 = std::floor(box.x1 / side);
      const double r0 = std::floor(box.y0 / side), r1 = std::floor(box.y1 / side);
      const bool small = std::fabs(c0) < kLargestIndex && std::fabs(c1) < kLargestIndex &&
                         std::fabs(r0) < kLargestIndex && std::fabs(r1) < kLargestIndex;
      if (small && (c1 - c0 + 1) * (r1 - r0 + 1) <= kMostSquares) {
        m.side_ = side;
        m.column0_ = c0;
        m.row0_ = r0;
        m.columns_ = static_cast<int>(c1 - c0 + 1);
        m.rows_ = static_cast<int>(r1 - r0 + 1);
      }
    }
    m.squares_.assign(static_cast<std::size_t>(SquareCount(m)) + 1, {});
    m.stored_.clear();
    m.corners_.clear();
    m.weights_.clear();
  }

  static int SquareCount(const TriaRegions& m) { return m.columns_ * m.rows_; }
  static double Side(const TriaRegions& m) { return m.side_; }

  // The column (row) of X (Y), clamped to the lattice.
  static double Column(const TriaRegions& m, double x) {
    if (m.side_ == 0) return 0;
    return std::clamp(std::floor(x / m.side_), m.column0_, m.column0_ + m.columns_ - 1);
  }
  static double Row(const TriaRegions& m, double y) {
    if (m.side_ == 0) return 0;
    return std::clamp(std::floor(y / m.side_), m.row0_, m.row0_ + m.rows_ - 1);
  }
  static int IndexOf(const TriaRegions& m, double column, double row) {
    return static_cast<int>(column - m.column0_) + m.columns_ * static_cast<int>(row - m.row0_);
  }

  using Square = TriaRegions::Square;
  using Stored = TriaRegions::Stored;
  using Weight = TriaRegions::Weight;

  static const Square& SquareAt(const TriaRegions& m, int index) {
    return m.squares_[static_cast<std::size_t>(index)];
  }
  static const Square& NextSquare(const TriaRegions& m, int index) {
    return m.squares_[static_cast<std::size_t>(index) + 1];
  }
  static const Stored& StoredAt(const TriaRegions& m, std::size_t i) { return m.stored_[i]; }
  static std::span<const Weight> WeightsOf(const TriaRegions& m, int index) {
    const std::size_t first = SquareAt(m, index).firstWeight;
    return std::span<const Weight>(m.weights_).subspan(first, NextSquare(m, index).firstWeight - first);
  }

  // Resolves the squares of the list (increasing indexes), each on its own, whatever else is
  // resolved: each square's part in each convex part of the outline is proved afresh.
  static void Resolve(const PatchGrid& grid, std::span<const int> squares, TriaRegions& m) {
    struct Part {
      Polygon corners;
      double c0, c1, r0, r1;  // its columns and rows
    };
    std::vector<Part> parts;
    if (grid.cornerCount >= 3) {
      const Box b = OutlineBox(grid);
      const Polygon extent{{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}};
      ForEachPieceOnGrid(grid, extent, {}, [&](const Polygon& p, double, double) {
        const Box box = BoxOf(p);
        parts.push_back(
            {p, Column(m, box.x0), Column(m, box.x1), Row(m, box.y0), Row(m, box.y1)});
        return true;
      });
    }
    const TriaProver prover(grid);
    struct Recorder {
      const PatchGrid& grid;
      TriaRegions& m;
      bool Done() const { return false; }
      void Region(const Polygon& r, std::array<Count, 3> t, bool proved) {
        const TriangleShares s = SharesOver(grid.nodes, r, t);
        m.stored_.push_back({.first = static_cast<std::uint32_t>(m.corners_.size()),
                             .count = static_cast<std::uint32_t>(r.size()),
                             .triangle = t,
                             .proved = proved,
                             .area = s.area,
                             .weight = {s.area * s.a, s.area * s.b, s.area * s.c}});
        m.corners_.insert(m.corners_.end(), r.begin(), r.end());
      }
      void Hole(const Polygon& r, PlanePoint) {
        m.stored_.push_back({.first = static_cast<std::uint32_t>(m.corners_.size()),
                             .count = static_cast<std::uint32_t>(r.size()),
                             .triangle = {0, 0, 0},
                             .proved = false,
                             .area = 0,
                             .weight = {}});
        m.corners_.insert(m.corners_.end(), r.begin(), r.end());
      }
    } recorder{grid, m};
    const int count = SquareCount(m);
    std::size_t next = 0;
    for (int index = 0; index < count; ++index) {
      Square& square = m.squares_[static_cast<std::size_t>(index)];
      square.firstRegion = static_cast<std::uint32_t>(m.stored_.size());
      square.firstWeight = static_cast<std::uint32_t>(m.weights_.size());
      if (next >= squares.size() || squares[next] != index) continue;
      ++next;
      square.resolved = true;
      int work = kSquareWork;
      const double c = m.column0_ + index % m.columns_, r = m.row0_ + index / m.columns_;
      for (const Part& part : parts) {
        if (c < part.c0 || c > part.c1 || r < part.r0 || r > part.r1) continue;
        Polygon cell = part.corners;
        if (m.side_ > 0) {
          if (c > part.c0) cell = ClipX(cell, c * m.side_, true);
          if (c < part.c1) cell = ClipX(cell, (c + 1) * m.side_, false);
          if (r > part.r0) cell = ClipY(cell, r * m.side_, true);
          if (r < part.r1) cell = ClipY(cell, (r + 1) * m.side_, false);
        }
        if (cell.empty()) continue;
        prover.Resolve(cell, nullptr, 0, kUnprovedArea * SignedArea(cell), work, recorder);
      }
      Summarise(m, square);
    }
    Square& end = m.squares_[static_cast<std::size_t>(count)];
    end.firstRegion = static_cast<std::uint32_t>(m.stored_.size());
    end.firstWeight = static_cast<std::uint32_t>(m.weights_.size());
  }

 private:
  // The extent of the square's regions, whether one has no triangle, and their weights by node.
  static void Summarise(TriaRegions& m, Square& square) {
    if (square.firstRegion == m.stored_.size()) return;
    const Box box = BoxOf(std::span<const PlanePoint>(m.corners_).subspan(
        m.stored_[square.firstRegion].first));
    square.x0 = box.x0;
    square.y0 = box.y0;
    square.x1 = box.x1;
    square.y1 = box.y1;
    for (std::size_t i = square.firstRegion; i < m.stored_.size(); ++i) {
      const Stored& s = m.stored_[i];
      if (s.triangle[0] == 0) {
        square.hole = true;
        continue;
      }
      if (!s.proved) square.unproved += s.area;
      for (int v = 0; v < 3; ++v) {
        auto at = std::find_if(m.weights_.begin() + square.firstWeight, m.weights_.end(),
                               [&](const Weight& w) { return w.slot == s.triangle[v]; });
        if (at == m.weights_.end()) at = m.weights_.insert(at, {s.triangle[v], 0.0});
        at->weight += s.weight[v];
      }
    }
  }
};

namespace {

class Integrator {
 public:
  // With sides, the patch is shared out into sideLoads (one for each side) and only the area on
  // the grid and a stop go to out.
  Integrator(const PatchGrid& grid, double pressure, const Polygon& patch, PatchLoads& out,
             std::span<const AdverseSide> sides = {}, std::vector<PatchLoads>* sideLoads = nullptr)
      : grid_(grid),
        pressure_(pressure),
        patch_(patch),
        out_(out),
        sides_(sides),
        sideLoads_(sideLoads) {
    if (grid.pattern == kRectPattern) {
      const NodeTable& nodes = grid.nodes;
      std::vector<double> xs, ys;
      for (int n = 1; n <= nodes.NodeCount; ++n) {
        xs.push_back(nodes.NodeX[n].Value());
        ys.push_back(nodes.NodeY[n].Value());
      }
      nodeX_ = Distinct(std::move(xs));
      nodeY_ = Distinct(std::move(ys));
      for (int i = 1; i <= grid.cornerCount; ++i)
        outlineTop_ = std::max(outlineTop_, grid.corners.CornerY[i].Value());
    } else {
      map_ = grid.regions;
      if (map_ == nullptr) {
        TriaRegionsBuilder::SetLattice(grid, local_);
        map_ = &local_;
      }
      touched_.assign(static_cast<std::size_t>(TriaRegionsBuilder::SquareCount(*map_)), false);
    }
  }

  // The on-grid piece p (convex), lying within the slab from x0 to x1.
  void Piece(const Polygon& p, double x0, double x1) {
    if (Stopped()) return;
    out_.onGridArea += SignedArea(p);
    if (grid_.pattern == kRectPattern) {
      RectPiece(p, x0, x1);
    } else {
      TriaPiece(p);
    }
  }

  // TRIA: shares out the part of the patch in each region of the squares the pieces touched,
  // square by square in index order.
  void Finish() {
    if (grid_.pattern == kRectPattern || squares_.empty()) return;
    std::sort(squares_.begin(), squares_.end());
    // The squares the regions given leave out are worked out here.
    std::vector<int> missing;
    for (const int square : squares_) {
      if (!TriaRegionsBuilder::SquareAt(*map_, square).resolved) missing.push_back(square);
    }
    if (!missing.empty()) {
      if (map_ != &local_) TriaRegionsBuilder::SetLattice(grid_, local_);
      TriaRegionsBuilder::Resolve(grid_, missing, local_);
    }
    for (const int square : squares_) {
      if (Stopped()) return;
      const bool given = TriaRegionsBuilder::SquareAt(*map_, square).resolved;
      TakeSquare(given ? *map_ : local_, square);
    }
  }

  // TRIA: the squares the pieces touched, by increasing index.
  std::vector<int> Squares() {
    std::sort(squares_.begin(), squares_.end());
    return squares_;
  }

  bool Stopped() const { return out_.stop != PatchStop::kNone; }

  // Node X values (RECT cuts its slabs there too; empty for TRIA).
  const std::vector<double>& NodeX() const { return nodeX_; }

 private:
  void Stop(PatchStop why, PlanePoint at, Count slot = 0) {
    if (Stopped()) return;
    out_.stop = why;
    out_.stopPoint = at;
    out_.stopSlot = slot;
  }

  // ---- RECT -------------------------------------------------------------------------------

  void RectPiece(const Polygon& p, double x0, double x1) {
    double yLow = p[0].y, yHigh = p[0].y;
    for (const PlanePoint& q : p) {
      yLow = std::min(yLow, q.y);
      yHigh = std::max(yHigh, q.y);
    }
    const double xCell = FloorIn(nodeX_, (x0 + x1) / 2);
    // Strips between consecutive node Y values across the piece.
    auto it = std::upper_bound(nodeY_.begin(), nodeY_.end(), yLow);
    Polygon rest = p;
    double stripLow = yLow;
    while (!rest.empty() && !Stopped()) {
      Polygon strip = rest;
      if (it != nodeY_.end() && *it < yHigh) {
        strip = ClipY(rest, *it, false);
        rest = ClipY(rest, *it, true);
      } else {
        rest.clear();
      }
      const double stripHigh = it != nodeY_.end() ? std::min(*it, yHigh) : yHigh;
      // The outline is a rectangle: what a piece has at or above its top edge is a sliver of
      // the clipping's rounding, in no element, and carries nothing.
      if (!strip.empty() && (stripLow + stripHigh) / 2 < outlineTop_) {
        RectCell(strip, xCell, FloorIn(nodeY_, (stripLow + stripHigh) / 2));
      }
      stripLow = stripHigh;
      if (it != nodeY_.end()) ++it;
    }
  }

  // The piece p lies in the cell whose lower-left corner is (xCell, yCell), node values both:
  // the element search takes the same element for every point of the cell.
  void RectCell(const Polygon& p, double xCell, double yCell) {
    const NodeTable& nodes = grid_.nodes;
    const RectElement e =
        FindRectElement(nodes, grid_.index, grid_.corners, Real48(xCell), Real48(yCell));
    const PlanePoint at = Centroid(p);
    if (!IsRectangle(nodes, e.a, e.b, e.c, e.d)) {
      Stop(PatchStop::kNonRectElement, at, e.a);
      return;
    }
    const auto x = [&](Count s) { return nodes.NodeX[s].Value(); };
    const auto y = [&](Count s) { return nodes.NodeY[s].Value(); };
    const double xl = (x(e.a) + x(e.d)) / 2, xr = (x(e.b) + x(e.c)) / 2;
    const double yb = (y(e.a) + y(e.b)) / 2, yt = (y(e.c) + y(e.d)) / 2;
    const double w = xr - xl, h = yt - yb;
    if (std::fabs(w * h) < kMinRectArea) {
      Stop(PatchStop::kZeroRectArea, at);
      return;
    }
    // In u = x - xl, v = y - yb the shares are (w - u)(h - v), u (h - v), u v, (w - u) v over
    // w h for the lower-left, lower-right, upper-right and upper-left nodes.
    const double f = pressure_ / (w * h);
    const auto add = [&](const Moments& m, std::vector<double>& nodeLoad) {
      const double uv = m.xy;
      nodeLoad[e.a] += f * (w * h * m.area - w * m.y - h * m.x + uv);
      nodeLoad[e.b] += f * (h * m.x - uv);
      nodeLoad[e.c] += f * uv;
      nodeLoad[e.d] += f * (w * m.y - uv);
    };
    if (sides_.empty()) {
      add(MomentsAbout(p, xl, yb), out_.nodeLoad);
      return;
    }
    Polygon local = p;
    for (PlanePoint& q : local) q = {q.x - xl, q.y - yb};
    for (std::size_t k = 0; k < sides_.size(); ++k) {
      // The ordinate over the cell: the nodes' ordinates by their bilinear shares.
      const std::span<const double> o = sides_[k].ordinates;
      const double oa = o[e.a - 1u], ob = o[e.b - 1u], oc = o[e.c - 1u], od = o[e.d - 1u];
      const Bilinear eta{.a = oa, .b = (ob - oa) / w, .c = (od - oa) / h,
                         .d = (oa - ob + oc - od) / (w * h)};
      const Moments m = SideOfPiece(local, eta, sides_[k].sign);
      if (m.area == 0 && m.x == 0 && m.y == 0 && m.xy == 0) continue;
      (*sideLoads_)[k].onGridArea += m.area;
      add(m, (*sideLoads_)[k].nodeLoad);
    }
  }

  // ---- TRIA -------------------------------------------------------------------------------

  void Touch(double column, double row) {
    const int index = TriaRegionsBuilder::IndexOf(*map_, column, row);
    if (touched_[static_cast<std::size_t>(index)]) return;
    touched_[static_cast<std::size_t>(index)] = true;
    squares_.push_back(index);
  }

  // Notes the squares the piece p has a part in.
  void TriaPiece(const Polygon& p) {
    const double side = TriaRegionsBuilder::Side(*map_);
    if (side == 0) {
      Touch(0, 0);
      return;
    }
    const Box box = BoxOf(p);
    const double i0 = TriaRegionsBuilder::Column(*map_, box.x0);
    const double i1 = TriaRegionsBuilder::Column(*map_, box.x1);
    Polygon column = p;
    for (double i = i0; i <= i1 && !column.empty(); ++i) {
      const double xs = (i + 1) * side;
      const Polygon strip = i < i1 ? ClipX(column, xs, false) : column;
      if (i < i1) column = ClipX(column, xs, true);
      if (strip.empty()) continue;
      const Box rows = BoxOf(strip);
      const double j1 = TriaRegionsBuilder::Row(*map_, rows.y1);
      for (double j = TriaRegionsBuilder::Row(*map_, rows.y0); j <= j1; ++j) Touch(i, j);
    }
  }

  // The lowest and highest of how far the points lie on the left of the patch's edge k.
  std::pair<double, double> SidesOf(std::size_t k, std::span<const PlanePoint> points) const {
    const PlanePoint a = patch_[k], b = patch_[(k + 1) % patch_.size()];
    double low = LeftOf(a, b, points[0]), high = low;
    for (const PlanePoint& q : points) {
      const double v = LeftOf(a, b, q);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    return {low, high};
  }

  // The part of the patch in the regions of square index: a square wholly inside takes its
  // regions' weights, one wholly outside nothing; otherwise each region is cut along the
  // patch's edges that cross the square.
  void TakeSquare(const TriaRegions& map, int index) {
    using Builder = TriaRegionsBuilder;
    const TriaRegionsBuilder::Square& square = Builder::SquareAt(map, index);
    const std::size_t first = square.firstRegion;
    const std::size_t last = Builder::NextSquare(map, index).firstRegion;
    if (first == last) return;
    const std::array<PlanePoint, 4> box{{{square.x0, square.y0},
                                         {square.x1, square.y0},
                                         {square.x1, square.y1},
                                         {square.x0, square.y1}}};
    cutting_.clear();
    for (std::size_t k = 0; k < patch_.size(); ++k) {
      const auto [low, high] = SidesOf(k, box);
      if (!(high > 0)) return;
      if (low < 0) cutting_.push_back(k);
    }
    if (cutting_.empty() && !square.hole && sides_.empty()) {
      for (const TriaRegionsBuilder::Weight& w : Builder::WeightsOf(map, index)) {
        out_.nodeLoad[w.slot] += pressure_ * w.weight;
      }
      out_.unprovedArea += square.unproved;
      return;
    }
    for (std::size_t i = first; i < last && !Stopped(); ++i) {
      TakeRegion(Builder::StoredAt(map, i), (map)[i].corners);
    }
  }

  // The part of the patch in region r (corners), cut along the edges in cutting_.
  void TakeRegion(const TriaRegionsBuilder::Stored& r, std::span<const PlanePoint> corners) {
    std::span<const PlanePoint> part = corners;
    if (part.size() < 3) return;
    int buffer = 0;
    for (const std::size_t k : cutting_) {
      const auto [low, high] = SidesOf(k, part);
      if (!(high > 0)) return;
      if (low >= 0) continue;
      const PlanePoint a = patch_[k], b = patch_[(k + 1) % patch_.size()];
      Polygon& into = clipped_[buffer];
      buffer = 1 - buffer;
      ClipInto(part, [&](const PlanePoint& q) { return LeftOf(a, b, q); }, [](PlanePoint&) {},
               into);
      if (into.empty()) return;
      part = into;
    }
    if (r.triangle[0] != 0) {
      const bool whole = part.data() == corners.data();
      if (!r.proved) out_.unprovedArea += whole ? r.area : SignedArea(part);
      if (whole && sides_.empty()) {
        for (int v = 0; v < 3; ++v) out_.nodeLoad[r.triangle[v]] += pressure_ * r.weight[v];
      } else {
        TakeWhole(part, r.triangle, whole ? &r : nullptr);
      }
      return;
    }
    // No triangle at the region's centroid: the part in the patch is proved afresh, and a
    // point of it that has none stops the patch.
    struct Direct {
      Integrator& in;
      bool Done() const { return in.Stopped(); }
      void Region(const Polygon& q, std::array<Count, 3> t, bool proved) {
        if (!proved) in.out_.unprovedArea += SignedArea(q);
        in.TakeWhole(q, t);
      }
      void Hole(const Polygon&, PlanePoint at) { in.Stop(PatchStop::kNoTriangle, at); }
    } direct{*this};
    const Polygon whole(part.begin(), part.end());
    int work = kSquareWork;
    TriaProver(grid_).Resolve(whole, nullptr, 0, kUnprovedArea * SignedArea(whole), work, direct);
  }

  PlanePoint NodeAt(Count s) const {
    return {grid_.nodes.NodeX[s].Value(), grid_.nodes.NodeY[s].Value()};
  }

  // stored: the region of the map that r is, whole, with its weights.
  void TakeWhole(std::span<const PlanePoint> r, std::array<Count, 3> t,
                 const TriaRegionsBuilder::Stored* stored = nullptr) {
    if (sides_.empty()) {
      AddTriangleLoads(r, t, out_.nodeLoad);
      return;
    }
    // The shares are the triangle's, linear: so is the ordinate, and the region's part on a
    // side is the region cut along its line.
    const PlanePoint a = NodeAt(t[0]), b = NodeAt(t[1]), c = NodeAt(t[2]);
    const auto cross = [](PlanePoint o, PlanePoint u, PlanePoint v) {
      return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    const double whole = cross(a, b, c);
    for (std::size_t k = 0; k < sides_.size(); ++k) {
      const std::span<const double> o = sides_[k].ordinates;
      const double ea = o[t[0] - 1u], eb = o[t[1] - 1u], ec = o[t[2] - 1u];
      const int sign = sides_[k].sign;
      const auto eta = [&](const PlanePoint& p) {
        const double la = cross(p, b, c) / whole, lb = cross(a, p, c) / whole;
        return sign * (la * ea + lb * eb + (1 - la - lb) * ec);
      };
      bool any = false, all = true;
      for (const PlanePoint& q : r) {
        const double value = eta(q);
        any = any || value > 0;
        all = all && value >= 0;
      }
      if (!any) continue;
      if (all) {
        // Wholly on the side: the cut would give the region back corner for corner.
        PatchLoads& side = (*sideLoads_)[k];
        if (stored != nullptr) {
          side.onGridArea += stored->area;
          for (int v = 0; v < 3; ++v) side.nodeLoad[t[v]] += pressure_ * stored->weight[v];
        } else {
          side.onGridArea += SignedArea(r);
          AddTriangleLoads(r, t, side.nodeLoad);
        }
        continue;
      }
      const Polygon part = ClipBy(r, eta, [](PlanePoint&) {});
      if (part.empty()) continue;
      (*sideLoads_)[k].onGridArea += SignedArea(part);
      AddTriangleLoads(part, t, (*sideLoads_)[k].nodeLoad);
    }
  }

  // The loads of region r, all taken by triangle t: its area at its centroid.
  void AddTriangleLoads(std::span<const PlanePoint> r, std::array<Count, 3> t,
                        std::vector<double>& nodeLoad) {
    const TriangleShares s = SharesOver(grid_.nodes, r, t);
    if (s.area <= 0) return;
    const double load = pressure_ * s.area;
    nodeLoad[t[0]] += load * s.a;
    nodeLoad[t[1]] += load * s.b;
    nodeLoad[t[2]] += load * s.c;
  }

  const PatchGrid& grid_;
  double pressure_;
  const Polygon& patch_;  // anticlockwise
  PatchLoads& out_;
  std::vector<double> nodeX_, nodeY_;
  double outlineTop_ = -std::numeric_limits<double>::infinity();  // RECT: the largest corner Y
  // TRIA: the regions read (the grid's, or local_ resolved for the squares touched), the
  // squares touched (by index, each once) and two buffers for the parts of regions.
  const TriaRegions* map_ = nullptr;
  TriaRegions local_;
  std::vector<bool> touched_;
  std::vector<int> squares_;
  std::vector<std::size_t> cutting_;  // the patch's edges that cross the square taken
  std::array<Polygon, 2> clipped_;
  std::span<const AdverseSide> sides_;
  std::vector<PatchLoads>* sideLoads_;
};

}  // namespace

std::vector<PlanePoint> RectanglePatch(double x, double y, double length, double width,
                                       double angleDegrees) {
  const double a = angleDegrees * kPi / 180;
  const double c = std::cos(a), s = std::sin(a);
  const double hl = length / 2, hw = width / 2;
  const auto at = [&](double u, double v) { return PlanePoint{x + u * c - v * s, y + u * s + v * c}; };
  return {at(-hl, -hw), at(hl, -hw), at(hl, hw), at(-hl, hw)};
}

std::shared_ptr<const TriaRegions> BuildTriaRegions(const PatchGrid& grid) {
  if (grid.pattern != kTriaPattern || grid.cornerCount < 3 || grid.nodes.NodeCount <= 0) {
    return nullptr;
  }
  auto regions = std::make_shared<TriaRegions>();
  TriaRegionsBuilder::SetLattice(grid, *regions);
  std::vector<int> all(static_cast<std::size_t>(TriaRegionsBuilder::SquareCount(*regions)));
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  TriaRegionsBuilder::Resolve(grid, all, *regions);
  return regions;
}

std::shared_ptr<const TriaRegions> BuildTriaRegions(
    const PatchGrid& grid, std::span<const std::vector<PlanePoint>> patches) {
  if (grid.pattern != kTriaPattern || grid.cornerCount < 3 || grid.nodes.NodeCount <= 0) {
    return nullptr;
  }
  PatchGrid alone = grid;
  alone.regions = nullptr;
  std::vector<int> squares;
  for (const std::vector<PlanePoint>& patch : patches) {
    Polygon shape(patch.begin(), patch.end());
    if (shape.size() < 3) continue;
    if (SignedArea(shape) < 0) std::reverse(shape.begin(), shape.end());
    if (!(SignedArea(shape) > 0)) continue;
    PatchLoads unused;
    Integrator integrator(alone, 1, shape, unused);
    ForEachPieceOnGrid(alone, shape, {}, [&](const Polygon& piece, double x0, double x1) {
      integrator.Piece(piece, x0, x1);
      return true;
    });
    for (const int square : integrator.Squares()) squares.push_back(square);
  }
  std::sort(squares.begin(), squares.end());
  squares.erase(std::unique(squares.begin(), squares.end()), squares.end());
  auto regions = std::make_shared<TriaRegions>();
  TriaRegionsBuilder::SetLattice(grid, *regions);
  TriaRegionsBuilder::Resolve(grid, squares, *regions);
  return regions;
}

namespace {

// The patch shared out, whole into the result or, with sides, into sideLoads.
PatchLoads Integrate(const PatchGrid& grid, std::span<const PlanePoint> patch, double pressure,
                     std::span<const AdverseSide> sides, std::vector<PatchLoads>* sideLoads) {
  PatchLoads out;
  out.nodeLoad.assign(grid.nodes.NodeCount + 1, 0.0);
  Polygon shape(patch.begin(), patch.end());
  if (shape.size() < 3) return out;
  double area = SignedArea(shape);
  if (area < 0) {
    std::reverse(shape.begin(), shape.end());
    area = -area;
  }
  if (!(area > 0)) return out;
  out.area = area;
  Integrator integrator(grid, pressure, shape, out, sides, sideLoads);
  // RECT cuts its slabs at every node X too, so that a piece lies in one column of elements.
  ForEachPieceOnGrid(grid, shape, integrator.NodeX(), [&](const Polygon& piece, double x0, double x1) {
    integrator.Piece(piece, x0, x1);
    return !integrator.Stopped();
  });
  integrator.Finish();
  out.onGridLoad = pressure * out.onGridArea;
  out.offGridLoad = pressure * std::max(0.0, area - out.onGridArea);
  return out;
}

}  // namespace

PatchLoads IntegratePatch(const PatchGrid& grid, std::span<const PlanePoint> patch,
                          double pressure) {
  return Integrate(grid, patch, pressure, {}, nullptr);
}

std::vector<PatchLoads> IntegrateAdversePatch(const PatchGrid& grid,
                                              std::span<const PlanePoint> patch, double pressure,
                                              std::span<const AdverseSide> sides) {
  std::vector<PatchLoads> loads(sides.size());
  for (PatchLoads& side : loads) side.nodeLoad.assign(grid.nodes.NodeCount + 1, 0.0);
  if (sides.empty()) return loads;
  const PatchLoads whole = Integrate(grid, patch, pressure, sides, &loads);
  for (PatchLoads& side : loads) {
    side.area = side.onGridArea;
    side.onGridLoad = pressure * side.onGridArea;
    side.offGridLoad = 0;
    side.stop = whole.stop;
    side.stopSlot = whole.stopSlot;
    side.stopPoint = whole.stopPoint;
    side.unprovedArea = whole.unprovedArea;
  }
  return loads;
}

}  // namespace meldoran
