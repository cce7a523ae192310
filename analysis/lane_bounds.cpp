#include "analysis/lane_bounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "analysis/area_loads.h"
#include "analysis/rect_allocation.h"

namespace meldoran {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A grid whose shares fall further below 0 than this gets no lane bounds.
constexpr double kMostNegativeShares = 1.0E-2;

// Ranges beyond this are not trusted to stay clear of overflow in the node loads' sums.
constexpr double kLargestRange = 1.0E30;

double Cross(PlanePoint o, PlanePoint a, PlanePoint b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull of the points, anticlockwise, without points along its edges.
std::vector<PlanePoint> ConvexHull(std::vector<PlanePoint> points) {
  std::sort(points.begin(), points.end(), [](PlanePoint a, PlanePoint b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  if (points.size() < 3) return points;
  std::vector<PlanePoint> hull(2 * points.size());
  std::size_t k = 0;
  for (const PlanePoint& p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    const PlanePoint& p = points[i];
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  hull.resize(k - 1);
  return hull;
}

double Area(std::span<const PlanePoint> polygon) {
  double twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const PlanePoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    twice += a.x * b.y - a.y * b.x;
  }
  return std::fabs(twice) / 2;
}

// The sum of the negative parts of weights.
double NegativePart(std::initializer_list<double> weights) {
  double sum = 0;
  for (const double w : weights) sum += std::max(-w, 0.0);
  return sum;
}

// The largest sum of negative shares the patch integration gives at any point: TRIA, the
// barycentric co-ordinates at the regions' corners in their triangles (the containment test
// takes points a little outside a triangle; the sum is convex, so largest at a corner); RECT,
// the bilinear weights at the corners of each cell between node co-ordinates in its element's
// idealised rectangle (which may differ from the cell within the rectangle test's tolerance).
double NegativeShares(const GridModel& grid, const TriaRegions* regions) {
  const NodeTable& nodes = grid.nodes;
  const auto at = [&](Count s) { return PlanePoint{nodes.NodeX[s].Value(), nodes.NodeY[s].Value()}; };
  double largest = 0;
  if (regions != nullptr) {
    for (std::size_t i = 0; i < regions->size(); ++i) {
      const TriaRegions::Region region = (*regions)[i];
      if (region.triangle[0] == 0) continue;
      const PlanePoint a = at(region.triangle[0]), b = at(region.triangle[1]);
      const PlanePoint c = at(region.triangle[2]);
      const double whole = Cross(a, b, c);
      if (whole == 0) return 1;
      for (const PlanePoint& q : region.corners) {
        const double la = Cross(q, b, c) / whole, lb = Cross(a, q, c) / whole;
        largest = std::max(largest, NegativePart({la, lb, 1 - la - lb}));
      }
    }
    return largest;
  }
  std::vector<double> xs, ys;
  for (int s = 1; s <= nodes.NodeCount; ++s) {
    xs.push_back(nodes.NodeX[s].Value());
    ys.push_back(nodes.NodeY[s].Value());
  }
  for (std::vector<double>* v : {&xs, &ys}) {
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
  for (std::size_t m = 0; m + 1 < ys.size(); ++m) {
    for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
      const RectElement e = FindRectElement(nodes, grid.index, grid.corners, Real48(xs[k]), Real48(ys[m]));
      if (!IsRectangle(nodes, e.a, e.b, e.c, e.d)) continue;  // a patch there stops
      const double xl = (at(e.a).x + at(e.d).x) / 2, xr = (at(e.b).x + at(e.c).x) / 2;
      const double yb = (at(e.a).y + at(e.b).y) / 2, yt = (at(e.c).y + at(e.d).y) / 2;
      if (!(xr > xl && yt > yb)) continue;  // of no area: a patch there stops
      for (const double x : {xs[k], xs[k + 1]}) {
        for (const double y : {ys[m], ys[m + 1]}) {
          const double u = (x - xl) / (xr - xl), v = (y - yb) / (yt - yb);
          largest = std::max(largest, NegativePart({(1 - u) * (1 - v), u * (1 - v), u * v, (1 - u) * v}));
        }
      }
    }
  }
  return largest;
}

}  // namespace

std::unique_ptr<BlockBounds> LaneBounds::Make(std::unique_ptr<BlockBounds> wheels,
                                              std::shared_ptr<const GridModel> grid,
                                              const std::vector<FactoredWheels>& vehicles,
                                              std::vector<LaneLoadFigures> lanes,
                                              const Influence& influence, bool adverse,
                                              std::shared_ptr<const TriaRegions> regions) {
  if (lanes.empty() || wheels == nullptr) return wheels;
  if (grid->pattern != kTriaPattern && grid->pattern != kRectPattern) return nullptr;
  if (lanes.size() != vehicles.size()) return nullptr;
  std::unique_ptr<LaneBounds> bounds(new LaneBounds);
  LaneBounds& b = *bounds;
  if (grid->pattern == kTriaPattern) {
    b.regions_ = regions ? std::move(regions) : AreaLoadRegions(*grid);
    if (b.regions_ == nullptr) return nullptr;
    const TriaRegions& map = *b.regions_;
    for (std::size_t i = 0; i < map.size(); ++i) {
      const TriaRegions::Region region = map[i];
      if (region.triangle[0] != 0 || region.corners.empty()) continue;
      Box box{region.corners[0].x, region.corners[0].y, region.corners[0].x, region.corners[0].y};
      for (const PlanePoint& p : region.corners) {
        box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x),
               std::max(box.y1, p.y)};
      }
      b.holes_.push_back(box);
    }
  }
  for (int s = 1; s <= grid->nodes.NodeCount; ++s) {
    b.scale_ = std::max({b.scale_, std::fabs(grid->nodes.NodeX[s].Value()),
                         std::fabs(grid->nodes.NodeY[s].Value())});
  }
  for (const FactoredWheels& vehicle : vehicles) {
    double sum = 0;
    for (Count w = 1; w <= vehicle.count; ++w) sum += std::fabs(vehicle.load[w].Value());
    b.wheelLoads_.push_back(sum);
  }
  b.negativeShares_ = NegativeShares(*grid, b.regions_.get());
  if (!(b.negativeShares_ <= kMostNegativeShares)) return nullptr;
  b.ordinates_ = influence.ordinates;
  for (const std::vector<double>& o : b.ordinates_) {
    double largest = 0;
    for (const double v : o) largest = std::max(largest, std::fabs(v));
    b.largest_.push_back(largest);
  }
  b.wheels_ = std::move(wheels);
  b.grid_ = std::move(grid);
  b.lanes_ = std::move(lanes);
  b.adverse_ = adverse;
  return bounds;
}

bool LaneBounds::MayStop(const SearchSpace& space, int parameter, int angle, int i, int j) const {
  // Where the union region is shared out without a stop, no strip in it stops.
  return wheels_->MayStop(space, parameter, angle, i, j);
}

bool LaneBounds::SurelyStops(const SearchSpace& space, int parameter, int angle, int i,
                             int j) const {
  // A run that stops at a wheel stops whatever its lane load.
  return wheels_->SurelyStops(space, parameter, angle, i, j);
}

BlockBounds::Outcome LaneBounds::Bound(const SearchSpace& space, const SearchBlock& block,
                                       std::span<ValueRange> ranges) const {
  const std::size_t p = static_cast<std::size_t>(block.parameter);
  if (block.parameterEnd != block.parameter + 1 || p >= lanes_.size()) return Outcome::kNone;
  const LaneLoadFigures& lane = lanes_[p];
  if (!(lane.pressure >= 0) || !std::isfinite(lane.pressure) || !(lane.width >= 0))
    return Outcome::kNone;
  const Outcome outcome = wheels_->Bound(space, block, ranges);
  if (outcome == Outcome::kNone) return outcome;

  const GridModel& grid = *grid_;
  const double angle = space.angles[static_cast<std::size_t>(block.angle)].Value();
  const double xa = space.X(block.i0).Value(), xb = space.X(block.i1 - 1).Value();
  const double ya = space.Y(block.j0).Value(), yb = space.Y(block.j1 - 1).Value();
  const double xLow = std::min(xa, xb), xHigh = std::max(xa, xb);
  const double yLow = std::min(ya, yb), yHigh = std::max(ya, yb);
  // Well beyond the rounding of the strips' corners, computed at these magnitudes.
  const double slack =
      1.0E-9 * (scale_ + std::max({std::fabs(xLow), std::fabs(xHigh), std::fabs(yLow),
                                   std::fabs(yHigh)}) +
                std::fabs(lane.from) + std::fabs(lane.to) + lane.width);
  const std::array<PlanePoint, 4> corners{{{xLow, yLow}, {xHigh, yLow}, {xHigh, yHigh}, {xLow, yHigh}}};

  // The union region: the strips at the corners of the block's rectangle grown by the slack.
  std::vector<PlanePoint> points;
  for (int k = 0; k < 4; ++k) {
    const double gx = k == 0 || k == 3 ? xLow - slack : xHigh + slack;
    const double gy = k < 2 ? yLow - slack : yHigh + slack;
    const std::vector<PlanePoint> strip =
        LaneStrip(lane, gx, gy, angle, grid.corners, grid.cornerCount);
    points.insert(points.end(), strip.begin(), strip.end());
  }
  const std::vector<PlanePoint> hull = ConvexHull(std::move(points));
  for (const PlanePoint& q : hull) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return Outcome::kNone;
  }
  if (!holes_.empty()) {
    Box extent{1e300, 1e300, -1e300, -1e300};
    for (const PlanePoint& q : hull) {
      extent = {std::min(extent.x0, q.x), std::min(extent.y0, q.y), std::max(extent.x1, q.x),
                std::max(extent.y1, q.y)};
    }
    for (const Box& h : holes_) {
      if (h.x0 <= extent.x1 + slack && extent.x0 <= h.x1 + slack && h.y0 <= extent.y1 + slack &&
          extent.y0 <= h.y1 + slack) {
        return Outcome::kNone;
      }
    }
  }
  const PatchGrid patchGrid{.nodes = grid.nodes,
                            .index = grid.index,
                            .corners = grid.corners,
                            .cornerCount = grid.cornerCount,
                            .pattern = grid.pattern,
                            .regions = regions_.get()};
  const std::size_t responses = ordinates_.size();
  // The lane's node loads over the polygon (pressure x the integral of each node's share),
  // false where a strip there might stop the run.
  const auto integrate = [&](std::span<const PlanePoint> polygon, std::vector<double>& loads) {
    PatchLoads patch = IntegratePatch(patchGrid, polygon, lane.pressure);
    if (patch.stop != PatchStop::kNone) return false;
    loads = std::move(patch.nodeLoad);
    return true;
  };
  const std::size_t slots = static_cast<std::size_t>(grid.nodes.NodeCount) + 1;
  std::vector<double> unionLoads(slots, 0.0), coreLoads(slots, 0.0);
  const double unionArea = hull.size() >= 3 ? Area(hull) : 0;
  if (unionArea > 0 && lane.pressure > 0 && !integrate(hull, unionLoads)) return Outcome::kNone;

  // The core region (for a lane loaded whole), in the vehicle's axes: along (a) and across (b)
  // its direction.
  const double rad = angle * kPi / 180;
  const double c = std::cos(rad), s = std::sin(rad);
  double aLow = 1e300, aHigh = -1e300, bLow = 1e300, bHigh = -1e300;
  for (const PlanePoint& q : corners) {
    const double a = q.x * c + q.y * s, b = -q.x * s + q.y * c;
    aLow = std::min(aLow, a);
    aHigh = std::max(aHigh, a);
    bLow = std::min(bLow, b);
    bHigh = std::max(bHigh, b);
  }
  double a0 = 0, a1 = 0;
  if (lane.bounded) {
    const double from = std::min(lane.from, lane.to), to = std::max(lane.from, lane.to);
    a0 = aHigh + from + slack;
    a1 = aLow + to - slack;
  } else {
    // Over the grid's corners, wherever the reference point stands.
    for (int i = 1; i <= grid.cornerCount; ++i) {
      const double a = grid.corners.CornerX[i].Value() * c + grid.corners.CornerY[i].Value() * s;
      if (i == 1 || a < a0) a0 = a;
      if (i == 1 || a > a1) a1 = a;
    }
    a0 += slack;
    a1 -= slack;
  }
  const double b0 = bHigh - lane.width / 2 + slack, b1 = bLow + lane.width / 2 - slack;
  if (!adverse_ && a0 < a1 && b0 < b1 && lane.pressure > 0) {
    const auto at = [&](double a, double b) { return PlanePoint{a * c - b * s, a * s + b * c}; };
    const std::array<PlanePoint, 4> core{{at(a0, b0), at(a1, b0), at(a1, b1), at(a0, b1)}};
    if (!integrate(core, coreLoads)) return Outcome::kNone;
  }

  // With shares s_n >= 0, a strip S between the core C and the union U gives node n
  // L_n(C) <= L_n(S) <= L_n(U), so its lane value sum o_n L_n(S) lies within
  // sum o_n L_n(C) + sum min(o_n, 0) D_n and the same with max(o_n, 0), D_n = L_n(U) - L_n(C);
  // a lane loaded where adverse gives the largest value at most the integral over S of
  // p max(eta, 0) <= sum max(o_n, 0) L_n(U) (eta = sum s_n o_n), the smallest symmetric. Shares
  // below 0 (down to -negativeShares_ in sum at any point) move each by at most twice their
  // integral times the largest ordinate. Besides, the wheels' and lane's node loads are each
  // rounded to 6-byte reals and added so, a few parts in 2^39 of each, the strips' integrals
  // differ from the bounds' by rounding of the same order, and node loads of 1e-10 or less are
  // not listed.
  const double lanePart = lane.pressure * unionArea;
  const double loadSum = wheelLoads_[p] + 2 * lanePart;
  for (std::size_t r = 0; r < responses; ++r) {
    const std::vector<double>& o = ordinates_[r];
    long double core = 0, up = 0, down = 0;
    for (std::size_t n = 1; n < slots; ++n) {
      const long double on = o[n - 1];
      const long double d = adverse_ ? unionLoads[n] : unionLoads[n] - coreLoads[n];
      if (!adverse_) core += on * coreLoads[n];
      if (on > 0) up += on * d;
      if (on < 0) down += on * d;
    }
    const double margin =
        largest_[r] * (2 * negativeShares_ * lanePart + 1.0E-9 * loadSum +
                       2.0E-10 * static_cast<double>(grid.nodes.NodeCount));
    ranges[r].high = static_cast<double>(ranges[r].high + core + up) + margin;
    ranges[r].low = static_cast<double>(ranges[r].low + core + down) - margin;
    if (!(std::fabs(ranges[r].high) < kLargestRange) || !(std::fabs(ranges[r].low) < kLargestRange))
      return Outcome::kNone;
  }
  return outcome;
}

}  // namespace meldoran
