#include "analysis/search_bounds.h"

#include <algorithm>
#include <cmath>

#include "analysis/rect_allocation.h"
#include "analysis/tria_bounds.h"

namespace meldoran {

namespace {

// More cells than this and the grid gets no bounds.
constexpr std::size_t kMaxCells = 1 << 20;

// Blocks are bounded for at most this many responses (more are searched without bounds).
constexpr std::size_t kMostResponses = 64;

constexpr long double kPi = 3.141592653589793238462643383279502884L;

std::vector<double> Distinct(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

}  // namespace

// Clips the segment's parameter range against each side.
bool SegmentMeets(double ax, double ay, double bx, double by, double x0, double x1, double y0,
                  double y1) {
  double t0 = 0, t1 = 1;
  const double dx = bx - ax, dy = by - ay;
  const auto clip = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  return clip(-dx, ax - x0) && clip(dx, x1 - ax) && clip(-dy, ay - y0) && clip(dy, y1 - ay) &&
         t0 <= t1;
}


std::optional<WheelContact> BlockContact(const std::vector<std::optional<WheelContact>>& contacts,
                                         const SearchBlock& block) {
  std::optional<WheelContact> widest;
  for (int p = block.parameter; p < block.parameterEnd; ++p) {
    if (!SpreadsAt(contacts, p)) continue;
    const WheelContact& c = *contacts[static_cast<std::size_t>(p)];
    if (!widest) widest = WheelContact{};
    widest->across = std::max(widest->across, c.across);
    widest->along = std::max(widest->along, c.along);
  }
  return widest;
}

bool SpreadsAt(const std::vector<std::optional<WheelContact>>& contacts, int parameter) {
  return parameter >= 0 && static_cast<std::size_t>(parameter) < contacts.size() &&
         contacts[static_cast<std::size_t>(parameter)].has_value();
}

BlockReach::BlockReach(const SearchSpace& space, const SearchBlock& block,
                       const WheelContact* contact) {
  const Real48 theta = space.angles[static_cast<std::size_t>(block.angle)] * kPi / 180;
  s_ = Real48(std::sin(static_cast<long double>(theta)));
  c_ = Real48(std::cos(static_cast<long double>(theta)));
  const double xa = space.X(block.i0).Value(), xb = space.X(block.i1 - 1).Value();
  const double ya = space.Y(block.j0).Value(), yb = space.Y(block.j1 - 1).Value();
  xLow_ = std::min(xa, xb);
  xHigh_ = std::max(xa, xb);
  yLow_ = std::min(ya, yb);
  yHigh_ = std::max(ya, yb);
  if (contact != nullptr) {
    // The patch's corners are worked out in doubles from a sine and cosine of their own, within
    // far less than this part of its size of the ones here.
    const double along = std::fabs(contact->along) / 2, across = std::fabs(contact->across) / 2;
    const double c = std::fabs(static_cast<double>(c_)), s = std::fabs(static_cast<double>(s_));
    const double slack = 1.0E-9 * (along + across);
    growX_ = along * c + across * s + slack;
    growY_ = along * s + across * c + slack;
  }
}

BlockReach::Rectangle BlockReach::Of(const FactoredWheels& wheels, Count w) const {
  const long double u = wheels.u[w], v = wheels.v[w];
  const long double dx = u * c_ - v * s_, dy = u * s_ + v * c_;
  // The wheels' co-ordinates are rounded to 6-byte reals (2^-39 of their size); this much
  // more covers that and any difference in the sine and cosine.
  const double slack =
      0x1p-34 * (1 + std::fabs(xLow_) + std::fabs(xHigh_) + std::fabs(yLow_) + std::fabs(yHigh_) +
                 std::fabs(static_cast<double>(u)) + std::fabs(static_cast<double>(v)));
  return {static_cast<double>(xLow_ + dx) - slack - growX_,
          static_cast<double>(xHigh_ + dx) + slack + growX_,
          static_cast<double>(yLow_ + dy) - slack - growY_,
          static_cast<double>(yHigh_ + dy) + slack + growY_};
}

std::unique_ptr<BlockBounds> MakeBlockBounds(std::shared_ptr<const GridModel> grid,
                                             std::vector<FactoredWheels> vehicles,
                                             const Influence& influence, int threads,
                                             std::vector<std::optional<WheelContact>> contacts) {
  if (grid->pattern == kTriaPattern) {
    return TriaBounds::Make(std::move(grid), std::move(vehicles), influence, threads,
                            std::move(contacts));
  }
  return RectBounds::Make(std::move(grid), std::move(vehicles), influence, std::move(contacts));
}

std::unique_ptr<RectBounds> RectBounds::Make(std::shared_ptr<const GridModel> grid,
                                             std::vector<FactoredWheels> vehicles,
                                             const Influence& influence,
                                             std::vector<std::optional<WheelContact>> contacts) {
  if (grid->pattern != kRectPattern || grid->nodes.NodeCount == 0) return nullptr;
  std::unique_ptr<RectBounds> bounds(new RectBounds);
  RectBounds& b = *bounds;
  const NodeTable& nodes = grid->nodes;
  std::vector<double> xs, ys;
  double scale = 1;
  for (int s = 1; s <= nodes.NodeCount; ++s) {
    xs.push_back(nodes.NodeX[s].Value());
    ys.push_back(nodes.NodeY[s].Value());
    scale = std::max({scale, std::fabs(xs.back()), std::fabs(ys.back())});
  }
  b.xs_ = Distinct(xs);
  b.ys_ = Distinct(ys);
  const std::size_t columns = b.xs_.size() + 1, rows = b.ys_.size() + 1;
  if (columns * rows > kMaxCells) return nullptr;
  // The crossing abscissa of the outline test is rounded to a 6-byte real; a point this near
  // an edge is taken as on either side.
  b.edgeSlack_ = 1.0E-9 * scale;
  b.responses_ = influence.names.size();
  b.cells_.resize(columns * rows);
  b.ordinates_ = influence.ordinates;
  b.largest_.assign(b.responses_, 0);
  for (std::size_t r = 0; r < b.responses_; ++r) {
    for (const double o : influence.ordinates[r])
      b.largest_[r] = std::max(b.largest_[r], std::fabs(o));
  }
  const auto x = [&](Count s) { return nodes.NodeX[s].Value(); };
  const auto y = [&](Count s) { return nodes.NodeY[s].Value(); };
  for (std::size_t row = 0; row < rows; ++row) {
    // A point of the cell: its lower edge, or below every node for the first.
    const double yw = row == 0 ? b.ys_.front() - 1 : b.ys_[row - 1];
    for (std::size_t column = 0; column < columns; ++column) {
      const double xw = column == 0 ? b.xs_.front() - 1 : b.xs_[column - 1];
      const RectElement e = FindRectElement(nodes, grid->index, grid->corners, xw, yw);
      Cell& cell = b.cells_[row * columns + column];
      cell.nodes = {e.a, e.b, e.c, e.d};
      // The area a wheel of the cell gets is that of the means of the element's sides, give
      // or take the rounding of co-ordinates of this scale: well clear of the smallest taken.
      const double width = (x(e.b) + x(e.c)) / 2 - (x(e.a) + x(e.d)) / 2;
      const double height = (y(e.c) + y(e.d)) / 2 - (y(e.a) + y(e.b)) / 2;
      cell.ok = IsRectangle(nodes, e.a, e.b, e.c, e.d) && width * height >= 1.0E-5 &&
                width > 1.0E-7 * scale && height > 1.0E-7 * scale;
      cell.left = (x(e.a) + x(e.d)) / 2;
      cell.right = (x(e.b) + x(e.c)) / 2;
      cell.bottom = (y(e.a) + y(e.b)) / 2;
      cell.top = (y(e.c) + y(e.d)) / 2;
      cell.area = width * height;
    }
  }
  b.grid_ = std::move(grid);
  b.vehicles_ = std::move(vehicles);
  b.contacts_ = std::move(contacts);
  return bounds;
}

int RectBounds::CellX(double x) const {
  return static_cast<int>(std::upper_bound(xs_.begin(), xs_.end(), x) - xs_.begin()) - 1;
}

int RectBounds::CellY(double y) const {
  return static_cast<int>(std::upper_bound(ys_.begin(), ys_.end(), y) - ys_.begin()) - 1;
}

RectBounds::OnGrid RectBounds::OnGridOf(double x0, double x1, double y0, double y1) const {
  // The crossing count along a ray towards -X changes only where a point crosses an edge or
  // passes the height of a corner (a point level with a corner may count an edge that ends
  // there, even beside the grid), so a rectangle that meets neither lies wholly on one side.
  const CornerPolygon& c = grid_->corners;
  for (int i = 1; i <= grid_->cornerCount; ++i) {
    const double cornerY = c.CornerY[i].Value();
    if (cornerY >= y0 - edgeSlack_ && cornerY <= y1 + edgeSlack_) return OnGrid::kMaybe;
    if (SegmentMeets(c.CornerX[i - 1].Value(), c.CornerY[i - 1].Value(), c.CornerX[i].Value(),
                     cornerY, x0 - edgeSlack_, x1 + edgeSlack_, y0 - edgeSlack_, y1 + edgeSlack_)) {
      return OnGrid::kMaybe;
    }
  }
  return InsideGrid(grid_->cornerCount, (x0 + x1) / 2, (y0 + y1) / 2, c.CornerX, c.CornerY)
             ? OnGrid::kOn
             : OnGrid::kOff;
}

bool RectBounds::OutsideNodes(double x, double y) const {
  // The outline's corners are nodes. Beyond every node in X, Y or both, a ray towards -X
  // crosses the outline an even number of times (none at all on three sides), unless it runs
  // level with a corner, where the crossing test counts an edge at its start only.
  if (x >= xs_.front() && x <= xs_.back() && y >= ys_.front() && y <= ys_.back()) return false;
  const CornerPolygon& c = grid_->corners;
  for (int i = 1; i <= grid_->cornerCount; ++i) {
    if (c.CornerY[i].Value() == y) return false;
  }
  return true;
}

bool RectBounds::MayStop(const SearchSpace& space, int parameter, int angle, int i, int j) const {
  // Patches are shared out afresh: a stop of the point loads tells nothing about them.
  if (SpreadsAt(contacts_, parameter)) return true;
  // The wheels placed exactly as the position analysis places them.
  const FactoredWheels& wheels = vehicles_[static_cast<std::size_t>(parameter)];
  const Real48 theta = space.angles[static_cast<std::size_t>(angle)] * kPi / 180;
  const Real48 s = std::sin(static_cast<long double>(theta));
  const Real48 c = std::cos(static_cast<long double>(theta));
  const long double x = space.X(i), y = space.Y(j);
  const CornerPolygon& corners = grid_->corners;
  const std::size_t columns = xs_.size() + 1;
  for (int w = 1; w <= wheels.count; ++w) {
    const long double u = wheels.u[w];
    const long double v = wheels.v[w];
    const Real48 xw = x + u * c - v * s;
    const Real48 yw = y + u * s + v * c;
    // A wheel in a cell whose element is sound never stops; in another only on the grid.
    const std::size_t index = static_cast<std::size_t>(CellY(yw.Value()) + 1) * columns +
                              static_cast<std::size_t>(CellX(xw.Value()) + 1);
    if (cells_[index].ok) continue;
    if (OutsideNodes(xw.Value(), yw.Value())) continue;
    if (InsideGrid(grid_->cornerCount, xw, yw, corners.CornerX, corners.CornerY)) return true;
  }
  return false;
}

BlockBounds::Outcome RectBounds::Bound(const SearchSpace& space, const SearchBlock& block,
                                       std::span<ValueRange> ranges) const {
  if (responses_ > kMostResponses) return Outcome::kNone;
  const FactoredWheels& wheels = vehicles_[static_cast<std::size_t>(block.parameter)];
  const std::optional<WheelContact> contact = BlockContact(contacts_, block);
  const BlockReach reaches(space, block, contact ? &*contact : nullptr);
  const std::size_t columns = xs_.size() + 1;
  for (std::size_t r = 0; r < responses_; ++r) ranges[r] = ValueRange{0, 0};
  double loads = 0;
  int reaching = 0;  // wheels that may stand on the grid
  // Per response: every wheel's ordinates at least 0 (at most 0), so that with loads of one
  // sign the value cannot be below 0 (above 0) whatever the rounding.
  std::array<bool, kMostResponses> atLeastZero, atMostZero;
  atLeastZero.fill(true);
  atMostZero.fill(true);
  bool loadsAtLeastZero = true;
  bool mayStop = false;
  for (Count w = 1; w <= wheels.count; ++w) {
    const auto [x0, x1, y0, y1] = reaches.Of(wheels, w);
    const OnGrid reach = OnGridOf(x0, x1, y0, y1);
    if (reach == OnGrid::kOff) continue;
    const int cx0 = CellX(x0), cx1 = CellX(x1), cy0 = CellY(y0), cy1 = CellY(y1);
    if (static_cast<long>(cx1 - cx0 + 1) * (cy1 - cy0 + 1) > 64) return Outcome::kNone;
    std::array<double, kMostResponses> low{}, high{};  // of this wheel, by response
    for (std::size_t r = 0; r < responses_; ++r) {
      low[r] = reach == OnGrid::kMaybe ? 0 : 1e300;
      high[r] = reach == OnGrid::kMaybe ? 0 : -1e300;
    }
    for (int cy = cy0; cy <= cy1; ++cy) {
      for (int cx = cx0; cx <= cx1; ++cx) {
        // The outline's corners are nodes, so the cells beyond the nodes' box meet the grid in
        // no area: a patch's load there is off the grid (0 is in the range, as the reach then
        // leaves the grid), whatever their elements.
        if (contact && (cx < 0 || cx + 1 >= static_cast<int>(xs_.size()) || cy < 0 ||
                        cy + 1 >= static_cast<int>(ys_.size()))) {
          continue;
        }
        const std::size_t index =
            static_cast<std::size_t>(cy + 1) * columns + static_cast<std::size_t>(cx + 1);
        // The part of the reach in this cell, its far sides included.
        const double px0 = std::max(x0, cx < 0 ? x0 : xs_[static_cast<std::size_t>(cx)]);
        const double px1 = std::min(
            x1, cx + 1 < static_cast<int>(xs_.size()) ? xs_[static_cast<std::size_t>(cx + 1)] : x1);
        const double py0 = std::max(y0, cy < 0 ? y0 : ys_[static_cast<std::size_t>(cy)]);
        const double py1 = std::min(
            y1, cy + 1 < static_cast<int>(ys_.size()) ? ys_[static_cast<std::size_t>(cy + 1)] : y1);
        if (reach == OnGrid::kMaybe && OnGridOf(px0, px1, py0, py1) == OnGrid::kOff) continue;
        const Cell& cell = cells_[index];
        if (!cell.ok) {
          // A wheel there on the grid stops the run; anywhere else in the cell it is off it.
          // A patch reaching it may stop the run, which only its analysis tells.
          if (contact) return Outcome::kNone;
          mayStop = true;
          continue;
        }
        // The shares are the bilinear weights of the idealised rectangle, so the wheel's value
        // over the part is the element's bilinear interpolation of its ordinates, whose
        // extremes over a rectangle lie at its corners.
        for (std::size_t r = 0; r < responses_; ++r) {
          const std::vector<double>& o = ordinates_[r];
          const double oa = o[cell.nodes[0] - 1u], ob = o[cell.nodes[1] - 1u];
          const double oc = o[cell.nodes[2] - 1u], od = o[cell.nodes[3] - 1u];
          for (const double px : {px0, px1}) {
            const double a1 = px - cell.left, a2 = cell.right - px;
            for (const double py : {py0, py1}) {
              const double b1 = py - cell.bottom, b2 = cell.top - py;
              const double f =
                  (oa * a2 * b2 + ob * a1 * b2 + oc * a1 * b1 + od * a2 * b1) / cell.area;
              low[r] = std::min(low[r], f);
              high[r] = std::max(high[r], f);
            }
          }
        }
      }
    }
    const double load = wheels.load[w].Value();
    loads += std::fabs(load);
    ++reaching;
    loadsAtLeastZero = loadsAtLeastZero && load >= 0;
    for (std::size_t r = 0; r < responses_; ++r) {
      if (low[r] > high[r]) continue;  // every cell of the reach off the grid
      atLeastZero[r] = atLeastZero[r] && low[r] >= 0;
      atMostZero[r] = atMostZero[r] && high[r] <= 0;
      const double a = load * low[r], b = load * high[r];
      ranges[r].low += std::min(a, b);
      ranges[r].high += std::max(a, b);
    }
  }
  // The shares and node loads are rounded to 6-byte reals and sum to the load within a few
  // parts in 2^39; node loads of 1e-10 or less are not counted (with patches, any node's).
  const double dropped = contact ? 1.0E-10 * grid_->nodes.NodeCount : 0;
  for (std::size_t r = 0; r < responses_; ++r) {
    const double margin = (1.0E-9 * loads + 1.0E-9 * reaching + dropped) * largest_[r];
    ranges[r].low -= margin;
    ranges[r].high += margin;
    // Shares are never negative, so with loads of one sign every node load is too.
    if (loadsAtLeastZero && atLeastZero[r]) ranges[r].low = std::max(ranges[r].low, 0.0);
    if (loadsAtLeastZero && atMostZero[r]) ranges[r].high = std::min(ranges[r].high, 0.0);
  }
  return mayStop ? Outcome::kMayStop : Outcome::kBounded;
}

}  // namespace meldoran
