#include "analysis/search_evaluation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "analysis/area_loads.h"
#include "analysis/node_load_writer.h"
#include "analysis/rect_allocation.h"
#include "analysis/tria_allocation.h"

namespace meldoran {

namespace {

// The allotment rows of the wheels a worker shared lately, by the wheel's point and load: a
// wheel's row is a function of those alone (and the grid), so a wheel that stands where one
// stood before, with the same load, takes the same row. A search that steps a vehicle's
// spacing or moves it by whole steps puts most wheels on points it has shared already.
class RowCache {
 public:
  // The row kept for the key, or null.
  const AllotmentRow* Find(double x, double y, double load) const {
    const Entry& e = entries_[Slot(x, y, load)];
    return e.used && e.x == x && e.y == y && e.load == load ? &e.row : nullptr;
  }
  const AllotmentRow& Keep(double x, double y, double load, const AllotmentRow& row) {
    Entry& e = entries_[Slot(x, y, load)];
    e = Entry{.used = true, .x = x, .y = y, .load = load, .row = row};
    return e.row;
  }

 private:
  static constexpr std::size_t kSize = std::size_t{1} << 12;
  struct Entry {
    bool used = false;
    double x = 0, y = 0, load = 0;
    AllotmentRow row;
  };
  static std::size_t Slot(double x, double y, double load) {
    std::uint64_t h = std::bit_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= std::bit_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full;
    h ^= std::bit_cast<std::uint64_t>(load) * 0x165667B19E3779F9ull;
    return static_cast<std::size_t>(h >> 52) & (kSize - 1);
  }
  std::vector<Entry> entries_ = std::vector<Entry>(kSize);
};

class GridWorker : public PositionEvaluator::Worker {
 public:
  explicit GridWorker(const GridEvaluator& evaluator)
      : evaluator_(evaluator), result_(std::make_unique<PositionResult>()) {}

  // As AnalysePosition: the wheels placed, each tested against the outline and, on the grid,
  // shared in wheel order, the shares added to the node loads each sum rounded. A wheel whose
  // sharing fails, or a value too large, sends the position to AnalysePosition itself, which
  // gives the stop as a run gives it.
  void Evaluate(int parameter, Real48 x, Real48 y, Real48 angle, PositionLoads48& loads) override {
    const GridModel& grid = evaluator_.grid();
    const FactoredWheels& wheels = evaluator_.vehicles()[static_cast<std::size_t>(parameter)];
    if (!evaluator_.contacts().empty()) {
      if (const std::optional<WheelContact>& contact =
              evaluator_.contacts()[static_cast<std::size_t>(parameter)]) {
        Spread(grid, wheels, *contact, parameter, x, y, angle, loads);
        return;
      }
    }
    touched_.clear();
    Real48 outside = 0;
    bool shared = grid.pattern == kTriaPattern || grid.pattern == kRectPattern;
    try {
      if (shared) PlaceWheels(wheels, x, y, angle, wheelX_, wheelY_);
      for (Count w = 1; shared && w <= wheels.count; ++w) {
        if (!InsideGrid(grid.cornerCount, wheelX_[w], wheelY_[w], grid.corners.CornerX,
                        grid.corners.CornerY)) {
          outside = outside + wheels.load[w];
          loads.allOnGrid = false;
          continue;
        }
        const double xw = wheelX_[w].Value(), yw = wheelY_[w].Value();
        const double load = wheels.load[w].Value();
        const AllotmentRow* row = cache_.Find(xw, yw, load);
        if (row == nullptr) {
          AllotmentRow fresh;
          shared = grid.pattern == kTriaPattern
                       ? AllocateTria(grid.nodes, grid.index, wheelX_[w], wheelY_[w],
                                      wheels.load[w], w, fresh, stop_)
                       : AllocateRect(grid.nodes, grid.index, grid.corners, wheelX_[w], wheelY_[w],
                                      wheels.load[w], w, fresh, stop_);
          if (!shared) break;
          row = &cache_.Keep(xw, yw, load, fresh);
        }
        for (int i = 0; i < row->count; ++i) {
          const Count s = row->nodeSlots[static_cast<std::size_t>(i)];
          if (!isTouched_[s]) {
            isTouched_[s] = true;
            touched_.push_back(s);
          }
          nodeLoad_[s] = nodeLoad_[s] + row->shares[static_cast<std::size_t>(i)];
        }
      }
    } catch (const FloatOverflow&) {
      shared = false;
    }
    if (!shared) {
      Clear();
      loads.Clear();
      Analyse(grid, wheels, x, y, angle, loads);
      if (loads.stopped) return;
      if (!evaluator_.sides().empty()) {
        std::vector<Count> slots;
        for (const auto& [slot, value] : loads.loads) slots.push_back(slot);
        AddAdverseLanes(parameter, x, y, angle, result_->NodeLoad, slots, loads);
      } else {
        AddLane(parameter, x, y, angle, loads);
      }
      return;
    }
    if (!evaluator_.sides().empty()) {
      loads.loadOffGrid = outside;
      AddAdverseLanes(parameter, x, y, angle, nodeLoad_, touched_, loads);
      Clear();
      return;
    }
    if (!evaluator_.lanes().empty()) {
      if (!ShareLane(parameter, x, y, angle, loads)) {
        Clear();
        return;
      }
      for (int n = 1; n <= grid.nodes.NodeCount; ++n) {
        const Count s = static_cast<Count>(n);
        if (lane_->shares[s].Value() == 0) continue;
        if (!isTouched_[s]) {
          isTouched_[s] = true;
          touched_.push_back(s);
        }
        if (!AddShare(nodeLoad_[s], lane_->shares[s], loads)) {
          Clear();
          return;
        }
      }
    }
    std::sort(touched_.begin(), touched_.end());
    loads.loadOffGrid = outside;
    for (const Count s : touched_) {
      const double value = nodeLoad_[s];
      if (std::fabs(static_cast<long double>(value)) > kLoadedNode)
        loads.loads.emplace_back(s, value);
    }
    Clear();
  }

 private:
  // The lane load of the vehicle at the position into lane_, false (and loads stopped) when a
  // run would stop at it.
  bool ShareLane(int parameter, Real48 x, Real48 y, Real48 angle, PositionLoads48& loads) {
    if (!lane_) lane_ = std::make_unique<LaneShares>();
    ShareLaneLoad(evaluator_.grid(), evaluator_.lanes()[static_cast<std::size_t>(parameter)], x, y,
                  angle, *lane_, evaluator_.regions());
    if (lane_->stopped) {
      loads.Clear();
      loads.stopped = true;
      loads.stopMessage = lane_->stop.BoxText();
      return false;
    }
    return true;
  }

  // load + share as a run adds them; false (and loads stopped) when the sum overflows.
  static bool AddShare(Real48& load, Real48 share, PositionLoads48& loads) {
    try {
      load = load + share;
      return true;
    } catch (const FloatOverflow& e) {
      loads.Clear();
      loads.stopped = true;
      loads.stopMessage = e.what();
      return false;
    }
  }

  // The lane load added to loads listed by Analyse: the run's sums node by node, listed again.
  void AddLane(int parameter, Real48 x, Real48 y, Real48 angle, PositionLoads48& loads) {
    if (evaluator_.lanes().empty()) return;
    if (!ShareLane(parameter, x, y, angle, loads)) return;
    const PositionResult& result = *result_;
    std::vector<Count> slots;
    for (const auto& [slot, value] : loads.loads) slots.push_back(slot);
    for (int n = 1; n <= evaluator_.grid().nodes.NodeCount; ++n) {
      if (lane_->shares[n].Value() != 0) slots.push_back(static_cast<Count>(n));
    }
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    loads.loads.clear();
    for (const Count s : slots) {
      Real48 value = result.NodeLoad[s];
      if (!AddShare(value, lane_->shares[s], loads)) return;
      if (std::fabs(static_cast<long double>(value.Value())) > kLoadedNode)
        loads.loads.emplace_back(s, value.Value());
    }
  }

  // For each side of the evaluator, the wheels' loads (base, at baseSlots and wherever the lane
  // loads) with that side's part of the lane added as a run adds it, listed as a run lists
  // them; loads stopped where a run would stop.
  void AddAdverseLanes(int parameter, Real48 x, Real48 y, Real48 angle,
                       const std::array<Real48, kMaxNodes + 1>& base,
                       std::span<const Count> baseSlots, PositionLoads48& loads) {
    const std::vector<AdverseSide>& sides = evaluator_.sides();
    ShareAdverseLane(evaluator_.grid(), evaluator_.lanes()[static_cast<std::size_t>(parameter)], x,
                     y, angle, sides, sideLanes_, evaluator_.regions());
    if (sideLanes_.front().stopped) {
      loads.Clear();
      loads.stopped = true;
      loads.stopMessage = sideLanes_.front().stop.BoxText();
      return;
    }
    const int count = evaluator_.grid().nodes.NodeCount;
    loads.extremeLoads.resize(sides.size());
    std::vector<Count> slots;
    for (std::size_t k = 0; k < sides.size(); ++k) {
      const LaneShares& lane = sideLanes_[k];
      slots.assign(baseSlots.begin(), baseSlots.end());
      for (int n = 1; n <= count; ++n) {
        if (lane.shares[n].Value() != 0) slots.push_back(static_cast<Count>(n));
      }
      std::sort(slots.begin(), slots.end());
      slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
      std::vector<std::pair<Count, double>>& list = loads.extremeLoads[k];
      list.clear();
      for (const Count s : slots) {
        Real48 value = base[s];
        if (!AddShare(value, lane.shares[s], loads)) return;
        if (std::fabs(static_cast<long double>(value.Value())) > kLoadedNode)
          list.emplace_back(s, value.Value());
      }
    }
  }

  // The wheels placed by the position analysis and spread over the contact area as a run
  // spreads them, any lane load added node by node, every node listed as a run lists it.
  void Spread(const GridModel& grid, const FactoredWheels& wheels, const WheelContact& contact,
              int parameter, Real48 x, Real48 y, Real48 angle, PositionLoads48& loads) {
    PositionResult& result = *result_;
    const auto stopAt = [&loads](std::string message) {
      loads.Clear();
      loads.stopped = true;
      loads.stopMessage = std::move(message);
    };
    AnalysePosition(grid, wheels, x, y, angle, result);
    // A stop of the point loads' sharing is no stop here: the patches are shared out afresh.
    if (result.stopped && !result.placed) return stopAt(result.stop.BoxText());
    try {
      AnalysisStop stop;
      if (SpreadWheels(grid, wheels, contact, angle.Value(), result, whollyOff_, stop,
                       evaluator_.regions()) < wheels.count) {
        return stopAt(stop.BoxText());
      }
    } catch (const FloatOverflow& e) {
      return stopAt(e.what());
    }
    loads.loadOffGrid = result.OutsideLoad.Value();
    loads.allOnGrid = result.OutsideLoad.Value() == 0;
    const int count = grid.nodes.NodeCount;
    std::vector<Count> slots;
    for (int n = 1; n <= count; ++n) {
      if (result.NodeLoad[n].Value() != 0) slots.push_back(static_cast<Count>(n));
    }
    if (!evaluator_.sides().empty()) {
      AddAdverseLanes(parameter, x, y, angle, result.NodeLoad, slots, loads);
      return;
    }
    const bool lane = !evaluator_.lanes().empty();
    if (lane && !ShareLane(parameter, x, y, angle, loads)) return;
    for (int n = 1; n <= count; ++n) {
      Real48 value = result.NodeLoad[n];
      if (lane && lane_->shares[n].Value() != 0 && !AddShare(value, lane_->shares[n], loads)) {
        return;
      }
      if (std::fabs(static_cast<long double>(value.Value())) > kLoadedNode)
        loads.loads.emplace_back(static_cast<Count>(n), value.Value());
    }
  }

  // Every node load back to 0.
  void Clear() {
    for (const Count s : touched_) {
      nodeLoad_[s] = 0;
      isTouched_[s] = false;
    }
    touched_.clear();
  }

  // The position through the position analysis.
  void Analyse(const GridModel& grid, const FactoredWheels& wheels, Real48 x, Real48 y,
               Real48 angle, PositionLoads48& loads) {
    PositionResult& result = *result_;
    AnalysePosition(grid, wheels, x, y, angle, result);
    if (result.stopped) {
      loads.stopped = true;
      loads.stopMessage = result.stop.BoxText();
      return;
    }
    std::vector<Count> slots;
    for (Count w = 1; w <= wheels.count; ++w) {
      if (result.offGrid[w]) {
        loads.allOnGrid = false;
        continue;
      }
      const AllotmentRow& row = result.rows[w];
      slots.insert(slots.end(), row.nodeSlots.begin(), row.nodeSlots.begin() + row.count);
    }
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    loads.loadOffGrid = result.OutsideLoad;
    for (const Count s : slots) {
      const double value = result.NodeLoad[s];
      if (std::fabs(static_cast<long double>(value)) > kLoadedNode)
        loads.loads.emplace_back(s, value);
    }
  }

  const GridEvaluator& evaluator_;
  std::unique_ptr<PositionResult> result_;
  std::array<Real48, kMaxWheels + 1> wheelX_{}, wheelY_{};
  std::array<Real48, kMaxNodes + 1> nodeLoad_{};
  std::array<bool, kMaxNodes + 1> isTouched_{};
  std::vector<Count> touched_;
  AnalysisStop stop_;
  RowCache cache_;
  std::unique_ptr<LaneShares> lane_;
  std::vector<LaneShares> sideLanes_;
  std::array<bool, kMaxWheels + 1> whollyOff_{};
};

}  // namespace

GridEvaluator::GridEvaluator(std::shared_ptr<const GridModel> grid,
                             std::vector<FactoredWheels> vehicles,
                             std::vector<LaneLoadFigures> lanes,
                             std::shared_ptr<const Influence> adverse,
                             std::vector<std::optional<WheelContact>> contacts)
    : grid_(std::move(grid)),
      vehicles_(std::move(vehicles)),
      lanes_(std::move(lanes)),
      adverse_(std::move(adverse)),
      contacts_(std::move(contacts)) {
  if (!lanes_.empty() || SpreadsWheels()) regions_ = AreaLoadRegions(*grid_);
  if (adverse_ == nullptr || lanes_.empty()) return;
  for (const std::vector<double>& ordinates : adverse_->ordinates) {
    sides_.push_back({ordinates, 1});
    sides_.push_back({ordinates, -1});
  }
}

bool GridEvaluator::SpreadsWheels() const {
  return std::any_of(contacts_.begin(), contacts_.end(),
                     [](const std::optional<WheelContact>& c) { return c.has_value(); });
}

std::unique_ptr<PositionEvaluator::Worker> GridEvaluator::NewWorker() const {
  return std::make_unique<GridWorker>(*this);
}

}  // namespace meldoran
