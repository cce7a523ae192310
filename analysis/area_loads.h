#pragma once
// The run's area loads: the lane load added to each position and the wheels spread over their
// code's contact area, both shared out by the patch integration of analysis/patch_loads.h.
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/analysis_stop.h"
#include "analysis/grid_model.h"
#include "analysis/patch_loads.h"
#include "analysis/position_analysis.h"
#include "analysis/run_options.h"
#include "job/job_data.h"

namespace meldoran {

// The strip of a lane load for a vehicle standing at (x, y) at angle degrees: U from the
// figures' from to to (either order), or over the grid's corners (their smallest to largest U),
// V from -width/2 to width/2.
std::vector<PlanePoint> LaneStrip(const LaneLoadFigures& lane, double x, double y, double angle,
                                  const CornerPolygon& corners, int cornerCount);

// What a run applies beside the wheels' point loads, worked out at its start.
struct AreaLoadSetup {
  std::optional<LaneLoadFigures> lane;
  std::optional<WheelContact> contact;
  std::vector<std::string> lines;  // the vehicle block's lines that say what the run applies
  std::optional<AnalysisStop> stop;
};

// The lane load figures and contact area asked for, for the job's vehicle. A lane load the code
// does not give is the fatal stop naming why.
AreaLoadSetup PrepareAreaLoads(const JobData& job, const std::optional<LaneLoadRequest>& laneLoad,
                               bool contactPatches);

// The lane load of one position: its shares by node slot and its totals, or a stop.
struct LaneShares {
  std::array<Real48, kMaxNodes + 1> shares{};
  Real48 onGrid;      // the load on the grid
  Real48 outside;     // the load off the grid
  Real48 load;        // on and off the grid
  Real48 areaOnGrid;  // the strip's area on the grid
  bool stopped = false;
  AnalysisStop stop;
};

// The regions of a TRIA grid worked out once for all its lane loads and contact patches
// (BuildTriaRegions); null for another pattern. Without them each patch works out the regions
// it needs, to the same loads.
std::shared_ptr<const TriaRegions> AreaLoadRegions(const GridModel& grid);
// The same for the squares a run's area loads touch at those positions: the lane strips (with
// lane) and the wheels' contact patches (with contact, the wheels placed as the position
// analysis places them). A patch that touches other squares works those out on the spot.
std::shared_ptr<const TriaRegions> RunRegions(const GridModel& grid,
                                              const std::optional<LaneLoadFigures>& lane,
                                              const std::optional<WheelContact>& contact,
                                              const FactoredWheels& wheels,
                                              std::span<const RunPosition> positions);

// Shares the lane load of the vehicle at (x, y, angle) out over the grid into lane; regions:
// the grid's AreaLoadRegions or null.
void ShareLaneLoad(const GridModel& grid, const LaneLoadFigures& figures, Real48 x, Real48 y,
                   Real48 angle, LaneShares& lane, const TriaRegions* regions = nullptr);

// The lane load of the vehicle at (x, y, angle) loaded only where each side given holds
// (IntegrateAdversePatch): lanes[k] (resized to the sides) the shares and totals of side k's
// part, which has nothing off the grid. A stop stops every entry. regions: the grid's
// AreaLoadRegions or null.
void ShareAdverseLane(const GridModel& grid, const LaneLoadFigures& figures, Real48 x, Real48 y,
                      Real48 angle, std::span<const AdverseSide> sides,
                      std::vector<LaneShares>& lanes, const TriaRegions* regions = nullptr);

// The wheels of a placed position (result.WheelX, WheelY), each spread over the contact area
// turned to the vehicle's angle: result.NodeLoad and OutsideLoad made afresh, each wheel's
// on-grid part shared out and the rest off the grid. whollyOff tells the wheels with no part on
// the grid. Returns the wheels taken before a stop (all of them without one). regions: the
// grid's AreaLoadRegions or null.
Count SpreadWheels(const GridModel& grid, const FactoredWheels& wheels, const WheelContact& contact,
                   double angle, PositionResult& result,
                   std::array<bool, kMaxWheels + 1>& whollyOff, AnalysisStop& stop,
                   const TriaRegions* regions = nullptr);

}  // namespace meldoran
