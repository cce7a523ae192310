#include "analysis/area_loads.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/number_text.h"
#include "vehicles/code_loads.h"
#include "vehicles/vehicle_library.h"

namespace meldoran {

namespace {

constexpr double kPi = 3.141592653589793238462643383279502884;

PatchGrid GridOf(const GridModel& grid, const TriaRegions* regions = nullptr) {
  return {.nodes = grid.nodes,
          .index = grid.index,
          .corners = grid.corners,
          .cornerCount = grid.cornerCount,
          .pattern = grid.pattern,
          .regions = regions};
}

AnalysisStop Fatal(const std::string& message, Int16 number) {
  return {AnalysisStop::Kind::Fatal, message, number};
}

// A patch that cannot be shared out stops the run as a wheel there would.
std::optional<AnalysisStop> StopFor(const GridModel& grid, const PatchLoads& loads,
                                    const std::string& what) {
  switch (loads.stop) {
    case PatchStop::kNone:
      return std::nullopt;
    case PatchStop::kNonRectElement:
      return Fatal(kNonRectMessage, grid.nodes.NodeNumber[loads.stopSlot]);
    case PatchStop::kZeroRectArea:
      return Fatal("Zero rect element area under " + what, 0);
    case PatchStop::kNoTriangle:
      return Fatal("Require slight change in position of " + what, 0);
  }
  return std::nullopt;
}

std::string Figure(double value) { return GeneralRealText(value); }

}  // namespace

std::vector<PlanePoint> LaneStrip(const LaneLoadFigures& lane, double x, double y, double angle,
                                  const CornerPolygon& corners, int cornerCount) {
  const double a = angle * kPi / 180;
  const double c = std::cos(a), s = std::sin(a);
  double from = lane.from, to = lane.to;
  if (!lane.bounded) {
    from = to = 0;
    for (int i = 1; i <= cornerCount; ++i) {
      const double u = (corners.CornerX[i].Value() - x) * c + (corners.CornerY[i].Value() - y) * s;
      if (i == 1 || u < from) from = u;
      if (i == 1 || u > to) to = u;
    }
  }
  if (from > to) std::swap(from, to);
  const double h = lane.width / 2;
  const auto at = [&](double u, double v) {
    return PlanePoint{x + u * c - v * s, y + u * s + v * c};
  };
  return {at(from, -h), at(to, -h), at(to, h), at(from, h)};
}

AreaLoadSetup PrepareAreaLoads(const JobData& job, const std::optional<LaneLoadRequest>& laneLoad,
                               bool contactPatches) {
  AreaLoadSetup setup;
  if (!laneLoad && !contactPatches) return setup;
  const auto stopped = [&](AnalysisStop stop) {
    setup.stop = std::move(stop);
    return setup;
  };
  if (job.GridPattern != kTriaPattern && job.GridPattern != kRectPattern) {
    return stopped(Fatal("Pattern TRIA or RECT required", 0));
  }
  const std::optional<LibraryChoice> choice = RecognizeLibraryChoice(job);
  const CodeFigures* figures = choice ? FiguresOf(*choice->vehicle) : nullptr;
  if (const std::optional<LaneLoadRequest>& asked = laneLoad) {
    LaneLoadFigures lane{.pressure = asked->pressure,
                         .width = asked->width,
                         .bounded = asked->bounded,
                         .from = asked->from,
                         .to = asked->to};
    if (asked->code) {
      if (figures == nullptr) return stopped(Fatal("Lane load code needs a library vehicle", 0));
      const std::optional<CodeLaneLoad> code = figures->laneLoad(choice->parameter);
      if (!code) {
        return stopped(
            Fatal("The code gives no lane load with " + std::string(figures->vehicle), 0));
      }
      if (code->width > 0 && asked->width <= 0) lane.width = code->width;
      if (lane.width <= 0) {
        return stopped(Fatal("Lane width unconfirmed: give --lane-load code,WIDTH", 0));
      }
      lane.pressure = code->pressure > 0 ? code->pressure : code->lineLoad / lane.width;
      lane.code = std::string(code->text);
    }
    std::string line = "Lane load applied: pressure " + Figure(lane.pressure) + " over width " +
                       Figure(lane.width) + ", ";
    line += lane.bounded ? "U = " + Figure(lane.from) + " to " + Figure(lane.to)
                         : std::string("along the whole grid");
    if (!lane.code.empty()) line += " (" + lane.code + ")";
    setup.lines.push_back(line);
    setup.lane = lane;
  }
  if (contactPatches) {
    if (figures != nullptr && figures->contact) {
      setup.contact =
          WheelContact{.across = figures->contact->across, .along = figures->contact->along};
      setup.lines.push_back("Wheels spread over contact areas " + Figure(setup.contact->across) +
                            " across x " + Figure(setup.contact->along) + " along");
    } else {
      const std::string why =
          figures != nullptr ? std::string(figures->contactNote) : "no library vehicle";
      setup.lines.push_back("Wheels as point loads: " + why);
    }
  }
  return setup;
}

std::shared_ptr<const TriaRegions> AreaLoadRegions(const GridModel& grid) {
  return BuildTriaRegions(GridOf(grid));
}

std::shared_ptr<const TriaRegions> RunRegions(const GridModel& grid,
                                              const std::optional<LaneLoadFigures>& lane,
                                              const std::optional<WheelContact>& contact,
                                              const FactoredWheels& wheels,
                                              std::span<const RunPosition> positions) {
  if (grid.pattern != kTriaPattern) return nullptr;
  std::vector<std::vector<PlanePoint>> patches;
  std::array<Real48, kMaxWheels + 1> wheelX{}, wheelY{};
  for (const RunPosition& p : positions) {
    if (lane) {
      patches.push_back(LaneStrip(*lane, p.x.Value(), p.y.Value(), p.angle.Value(), grid.corners,
                                  grid.cornerCount));
    }
    if (!contact) continue;
    try {
      PlaceWheels(wheels, p.x, p.y, p.angle, wheelX, wheelY);
    } catch (const FloatOverflow&) {
      continue;  // the position analysis stops there
    }
    for (Count w = 1; w <= wheels.count; ++w) {
      patches.push_back(RectanglePatch(wheelX[w].Value(), wheelY[w].Value(), contact->along,
                                       contact->across, p.angle.Value()));
    }
  }
  return BuildTriaRegions(GridOf(grid), patches);
}

void ShareLaneLoad(const GridModel& grid, const LaneLoadFigures& figures, Real48 x, Real48 y,
                   Real48 angle, LaneShares& lane, const TriaRegions* regions) {
  lane.stopped = false;
  const std::vector<PlanePoint> strip =
      LaneStrip(figures, x.Value(), y.Value(), angle.Value(), grid.corners, grid.cornerCount);
  const PatchLoads loads = IntegratePatch(GridOf(grid, regions), strip, figures.pressure);
  if (auto stop = StopFor(grid, loads, "lane load")) {
    lane.stopped = true;
    lane.stop = std::move(*stop);
    return;
  }
  for (int n = 1; n <= grid.nodes.NodeCount; ++n) lane.shares[n] = loads.nodeLoad[n];
  lane.onGrid = loads.onGridLoad;
  lane.outside = loads.offGridLoad;
  lane.load = loads.onGridLoad + loads.offGridLoad;
  lane.areaOnGrid = loads.onGridArea;
}

void ShareAdverseLane(const GridModel& grid, const LaneLoadFigures& figures, Real48 x, Real48 y,
                      Real48 angle, std::span<const AdverseSide> sides,
                      std::vector<LaneShares>& lanes, const TriaRegions* regions) {
  lanes.resize(sides.size());
  const std::vector<PlanePoint> strip =
      LaneStrip(figures, x.Value(), y.Value(), angle.Value(), grid.corners, grid.cornerCount);
  const std::vector<PatchLoads> loads =
      IntegrateAdversePatch(GridOf(grid, regions), strip, figures.pressure, sides);
  for (std::size_t k = 0; k < sides.size(); ++k) {
    LaneShares& lane = lanes[k];
    lane.stopped = false;
    if (auto stop = StopFor(grid, loads[k], "lane load")) {
      lane.stopped = true;
      lane.stop = std::move(*stop);
      continue;
    }
    for (int n = 1; n <= grid.nodes.NodeCount; ++n) lane.shares[n] = loads[k].nodeLoad[n];
    lane.onGrid = loads[k].onGridLoad;
    lane.outside = 0;
    lane.load = loads[k].onGridLoad;
    lane.areaOnGrid = loads[k].onGridArea;
  }
}

Count SpreadWheels(const GridModel& grid, const FactoredWheels& wheels, const WheelContact& area,
                   double angle, PositionResult& result,
                   std::array<bool, kMaxWheels + 1>& whollyOff, AnalysisStop& stop,
                   const TriaRegions* regions) {
  result.NodeLoad.fill(Real48());
  result.OutsideLoad = 0;
  for (Count w = 1; w <= wheels.count; ++w) {
    const std::vector<PlanePoint> patch = RectanglePatch(
        result.WheelX[w].Value(), result.WheelY[w].Value(), area.along, area.across, angle);
    const double load = static_cast<long double>(wheels.load[w]);
    const PatchLoads loads =
        IntegratePatch(GridOf(grid, regions), patch, load / (area.along * area.across));
    if (auto stopped = StopFor(grid, loads, "wheel " + std::to_string(w))) {
      stop = std::move(*stopped);
      return w - 1;
    }
    for (int n = 1; n <= grid.nodes.NodeCount; ++n) {
      if (loads.nodeLoad[n] != 0)
        result.NodeLoad[n] = result.NodeLoad[n] + Real48(loads.nodeLoad[n]);
    }
    whollyOff[w] = loads.onGridArea <= 0;
    if (whollyOff[w]) {
      result.OutsideLoad = result.OutsideLoad + wheels.load[w];
    } else if (loads.offGridLoad > 0) {
      result.OutsideLoad = result.OutsideLoad + Real48(loads.offGridLoad);
    }
  }
  return wheels.count;
}

}  // namespace meldoran
