#include "analysis/lane_bounds.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "analysis/area_loads.h"

namespace meldoran {

namespace {

constexpr double kPi = 3.14159265358979323846;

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

// The value of node loads for ordinates, accumulated in extended precision.
long double ValueOf(std::span<const double> ordinates, const std::vector<double>& nodeLoad) {
  long double sum = 0;
  for (std::size_t n = 1; n < nodeLoad.size(); ++n) {
    sum += static_cast<long double>(ordinates[n - 1]) * nodeLoad[n];
  }
  return sum;
}

}  // namespace

std::unique_ptr<BlockBounds> LaneBounds::Make(std::unique_ptr<BlockBounds> wheels,
                                              std::shared_ptr<const GridModel> grid,
                                              const std::vector<FactoredWheels>& vehicles,
                                              std::vector<LaneLoadFigures> lanes,
                                              const Influence& influence, bool adverse) {
  if (lanes.empty() || wheels == nullptr) return wheels;
  if (grid->pattern != kTriaPattern && grid->pattern != kRectPattern) return nullptr;
  if (lanes.size() != vehicles.size()) return nullptr;
  std::unique_ptr<LaneBounds> bounds(new LaneBounds);
  LaneBounds& b = *bounds;
  if (grid->pattern == kTriaPattern) {
    b.regions_ = AreaLoadRegions(*grid);
    if (b.regions_ == nullptr) return nullptr;
    const TriaRegions& regions = *b.regions_;
    for (std::size_t i = 0; i < regions.size(); ++i) {
      const TriaRegions::Region region = regions[i];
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
  b.ordinates_ = influence.ordinates;
  for (const std::vector<double>& o : b.ordinates_) {
    double largest = 0;
    for (const double v : o) largest = std::max(largest, std::fabs(v));
    b.largest_.push_back(largest);
    b.sides_.push_back({o, 1});
    b.sides_.push_back({o, -1});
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
  // Each response's integrals over the polygon of p max(eta, 0) and p min(eta, 0); false where
  // a strip there might stop the run.
  const auto integrate = [&](std::span<const PlanePoint> polygon, std::vector<long double>& high,
                             std::vector<long double>& low) {
    high.assign(responses, 0);
    low.assign(responses, 0);
    const std::vector<PatchLoads> loads =
        IntegrateAdversePatch(patchGrid, polygon, lane.pressure, sides_);
    if (!loads.empty() && loads.front().stop != PatchStop::kNone) return false;
    for (std::size_t r = 0; r < responses; ++r) {
      high[r] = ValueOf(ordinates_[r], loads[2 * r].nodeLoad);
      low[r] = ValueOf(ordinates_[r], loads[2 * r + 1].nodeLoad);
    }
    return true;
  };
  std::vector<long double> unionHigh(responses, 0), unionLow(responses, 0);
  std::vector<long double> coreHigh(responses, 0), coreLow(responses, 0);
  const double unionArea = hull.size() >= 3 ? Area(hull) : 0;
  if (unionArea > 0 && lane.pressure > 0 && !integrate(hull, unionHigh, unionLow))
    return Outcome::kNone;

  // The core region, in the vehicle's axes: along (a) and across (b) its direction.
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
  if (a0 < a1 && b0 < b1 && lane.pressure > 0) {
    const auto at = [&](double a, double b) { return PlanePoint{a * c - b * s, a * s + b * c}; };
    const std::array<PlanePoint, 4> core{{at(a0, b0), at(a1, b0), at(a1, b1), at(a0, b1)}};
    if (!integrate(core, coreHigh, coreLow)) return Outcome::kNone;
  }

  // The wheels' and lane's node loads are each rounded to 6-byte reals and added so, a few
  // parts in 2^39 of each; the bounds' integrals and the strips' differ by rounding of the
  // same order; node loads of 1e-10 or less are not listed.
  const double loadSum = wheelLoads_[p] + 2 * lane.pressure * unionArea;
  for (std::size_t r = 0; r < responses; ++r) {
    const long double high = adverse_ ? unionHigh[r] : unionHigh[r] + coreLow[r];
    const long double low = adverse_ ? unionLow[r] : unionLow[r] + coreHigh[r];
    const double margin =
        largest_[r] * (1.0E-9 * loadSum + 2.0E-10 * static_cast<double>(grid.nodes.NodeCount));
    ranges[r].high = static_cast<double>(ranges[r].high + high) + margin;
    ranges[r].low = static_cast<double>(ranges[r].low + low) - margin;
    if (!(std::fabs(ranges[r].high) < kLargestRange) || !(std::fabs(ranges[r].low) < kLargestRange))
      return Outcome::kNone;
  }
  return outcome;
}

}  // namespace meldoran
