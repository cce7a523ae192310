#pragma once
// The analysis of single positions for the search: the position analysis of a grid model, one
// result buffer per search thread, the node loads listed as a run lists them.
#include <memory>
#include <optional>
#include <vector>

#include "analysis/grid_model.h"
#include "analysis/influence_search.h"
#include "analysis/patch_loads.h"
#include "analysis/position_analysis.h"
#include "analysis/run_options.h"

namespace meldoran {

// Evaluates positions on a grid model with one vehicle per parameter value of the search (one
// vehicle when none is searched). The node loads listed are those a run lists: the nodes whose
// load exceeds kLoadedNode in magnitude, in slot order. Any stop of the position analysis is a
// position where the run would stop.
//
// With lane loads (one per vehicle, worked out as a run works it out), each position's lane is
// shared out at that position and added to the wheels' node loads as a run adds it, node by
// node in 6-byte reals, so the node loads are those of a run with the same lane load; a lane
// load a run would stop at makes the position one where the run stops.
//
// With adverse ordinates as well, the lane is loaded for each extreme of each response only
// where that response's ordinate has the extreme's sign (ShareAdverseLane), and each extreme's
// node loads are the wheels' with that part of the lane added (PositionLoads48::extremeLoads).
//
// With contact areas (one per vehicle, none where a run of that vehicle takes its wheels as
// point loads), the wheels of a position are spread over them as a run spreads them
// (SpreadWheels, after the position analysis placed them), and the node loads are the run's,
// with any lane load added; a wheel off the grid by any part of its patch makes the position one
// where not every wheel is on the grid.
class GridEvaluator : public PositionEvaluator {
 public:
  GridEvaluator(std::shared_ptr<const GridModel> grid, std::vector<FactoredWheels> vehicles,
                std::vector<LaneLoadFigures> lanes = {},
                std::shared_ptr<const Influence> adverse = nullptr,
                std::vector<std::optional<WheelContact>> contacts = {});
  std::unique_ptr<Worker> NewWorker() const override;

  const GridModel& grid() const { return *grid_; }
  const std::vector<FactoredWheels>& vehicles() const { return vehicles_; }
  // The lane load of each vehicle; empty: none.
  const std::vector<LaneLoadFigures>& lanes() const { return lanes_; }
  // The contact area of each vehicle; empty: none.
  const std::vector<std::optional<WheelContact>>& contacts() const { return contacts_; }
  // Whether any vehicle's wheels are spread over a contact area.
  bool SpreadsWheels() const;
  // With adverse ordinates: response r's largest value is side 2 r, its smallest 2 r + 1.
  const std::vector<AdverseSide>& sides() const { return sides_; }
  // With lane loads or contact areas on a TRIA grid, its regions worked out once for every
  // worker's patches.
  const TriaRegions* regions() const { return regions_.get(); }
  const std::shared_ptr<const TriaRegions>& sharedRegions() const { return regions_; }

 private:
  std::shared_ptr<const GridModel> grid_;
  std::vector<FactoredWheels> vehicles_;
  std::vector<LaneLoadFigures> lanes_;
  std::shared_ptr<const Influence> adverse_;
  std::vector<AdverseSide> sides_;
  std::vector<std::optional<WheelContact>> contacts_;
  std::shared_ptr<const TriaRegions> regions_;
};

}  // namespace meldoran
