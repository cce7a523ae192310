#include "analysis/analysis_run.h"

#include <exception>
#include <memory>
#include <string>

#include "analysis/area_loads.h"
#include "analysis/grid_model.h"
#include "analysis/node_file.h"
#include "analysis/position_analysis.h"
#include "common/errors.h"
#include "common/real48.h"

namespace meldoran {

namespace {

// One run's steps and the state it keeps while it goes: the node table, the grid model, the
// factored wheels, the result of the position being analysed.
class RunSteps {
 public:
  RunSteps(RunContext& run, std::span<RunObserver* const> observers, Platform platform,
           const std::optional<LaneLoadRequest>& laneLoad, bool contactPatches)
      : run_(run),
        observers_(observers),
        platform_(platform),
        laneLoad_(laneLoad),
        contactPatches_(contactPatches) {}

  // Returns a fatal stop of the data; throws IoError and FloatOverflow.
  std::optional<AnalysisStop> Run(std::span<const RunPosition> positions) {
    Tell([&](RunObserver& o) { o.RunBegun(run_); });
    if (auto stop =
            ReadNodeTable(NodeFilePath(run_.job.NodeFileName.str(), run_.jobFolder), nodes_)) {
      return stop;
    }
    WarnOfRepeatedNodes(platform_.messages, nodes_, run_.job.NodeFileName.str());
    run_.nodes = &nodes_;
    Tell([&](RunObserver& o) { o.NodesRead(run_); });
    GridModelLoad grid = BuildGridModel(nodes_, run_.job);
    if (grid.stop) return grid.stop;
    grid_ = std::move(grid.model);
    const bool factored = FactorWheels(run_.job, wheels_);
    run_.grid = grid_.get();
    run_.wheels = &wheels_;
    AreaLoadSetup areas;
    if (factored) areas = PrepareAreaLoads(run_.job, laneLoad_, contactPatches_);
    run_.laneFigures = areas.lane;
    run_.contact = areas.contact;
    run_.areaLines = areas.lines;
    Tell([&](RunObserver& o) { o.VehicleFactored(run_); });
    if (!factored) throw FloatOverflow();
    if (areas.stop) return areas.stop;
    // Every position's lane and contact patches share one working out of the TRIA regions they
    // touch.
    if (run_.laneFigures || run_.contact) {
      regions_ = RunRegions(*grid_, run_.laneFigures, run_.contact, wheels_, positions);
    }
    Tell([&](RunObserver& o) { o.PositionsBegin(run_); });
    platform_.progress.ShowProgress();
    totalSteps_ = static_cast<long>(run_.job.WheelCount) * static_cast<long>(positions.size());
    result_ = std::make_unique<PositionResult>();
    int number = 0;
    for (const RunPosition& position : positions) {
      if (auto stop = Analyse(++number, position)) return stop;
    }
    Tell([&](RunObserver& o) { o.RunEnded(run_); });
    return std::nullopt;
  }

  template <class Event>
  void Tell(Event&& event) {
    for (RunObserver* observer : observers_) event(*observer);
  }

 private:
  void Step() {
    ++progressStep_;
    platform_.progress.SetProgress(ProgressPercent(progressStep_, totalSteps_));
  }

  // Position number (in run order): placed, its wheels taken in turn, its wheel loads done,
  // a lane load added, done.
  std::optional<AnalysisStop> Analyse(int number, const RunPosition& position) {
    PositionResult& result = *result_;
    AnalysePosition(*grid_, wheels_, position.x, position.y, position.angle, result);
    const PositionEvent event{number, position, result};
    if (result.placed) {
      Tell([&](RunObserver& o) { o.PositionPlaced(run_, event); });
      if (!run_.contact) TellWheels(event);
    }
    // Wheels spread over contact areas are shared out afresh, so a wheel whose point the
    // triangle search misses can still stand on the grid by its patch.
    if (result.stopped && (!run_.contact || !result.placed)) {
      if (result.stop.kind == AnalysisStop::Kind::Overflow) throw FloatOverflow();
      return result.stop;
    }
    if (run_.contact) {
      if (auto stop = Spread(event)) return stop;
    }
    Tell([&](RunObserver& o) { o.WheelLoadsDone(run_, event); });
    if (run_.laneFigures) {
      if (const AdverseLane* adverse = position.adverse.get()) {
        const AdverseSide side{adverse->ordinates, adverse->sign};
        ShareAdverseLane(*grid_, *run_.laneFigures, position.x, position.y, position.angle,
                         std::span(&side, 1), adverseLane_, regions_.get());
        lane_ = adverseLane_.front();
      } else {
        ShareLaneLoad(*grid_, *run_.laneFigures, position.x, position.y, position.angle, lane_,
                      regions_.get());
      }
      if (lane_.stopped) return lane_.stop;
      for (int n = 1; n <= grid_->nodes.NodeCount; ++n) {
        result.NodeLoad[n] = result.NodeLoad[n] + lane_.shares[n];
      }
      result.LaneLoadOnGrid = lane_.onGrid;
      result.LaneLoadOutside = lane_.outside;
      const LaneEvent laneEvent{lane_.shares, lane_.load, lane_.areaOnGrid, lane_.outside,
                                position.adverse.get()};
      Tell([&](RunObserver& o) { o.LaneLoaded(run_, event, laneEvent); });
    }
    Tell([&](RunObserver& o) { o.PositionDone(run_, event); });
    return std::nullopt;
  }

  // The wheels the position analysis took, the gauge advancing by wheel.
  void TellWheels(const PositionEvent& event) {
    const PositionResult& result = event.result;
    for (Count w = 1; w <= result.wheelsDone; ++w) {
      Step();
      if (result.offGrid[w]) {
        Tell([&](RunObserver& o) { o.WheelOffGrid(run_, event, w); });
      } else {
        Tell([&](RunObserver& o) { o.WheelAllotted(run_, event, w, result.rows[w]); });
      }
    }
    if (result.stopped) Step();
  }

  // The wheels spread over their contact areas; a wheel wholly off the grid is told as off it.
  std::optional<AnalysisStop> Spread(const PositionEvent& event) {
    AnalysisStop stop;
    PositionResult& result = *result_;
    const Count taken = SpreadWheels(*grid_, wheels_, *run_.contact, event.position.angle.Value(),
                                     result, whollyOff_, stop, regions_.get());
    for (Count w = 1; w <= taken; ++w) {
      Step();
      if (whollyOff_[w]) Tell([&](RunObserver& o) { o.WheelOffGrid(run_, event, w); });
    }
    if (taken == wheels_.count) return std::nullopt;
    Step();
    return stop;
  }

  RunContext& run_;
  std::span<RunObserver* const> observers_;
  Platform platform_;
  const std::optional<LaneLoadRequest>& laneLoad_;
  bool contactPatches_;
  LaneShares lane_;
  std::vector<LaneShares> adverseLane_;
  std::array<bool, kMaxWheels + 1> whollyOff_{};
  NodeTable nodes_;
  std::shared_ptr<const GridModel> grid_;
  std::shared_ptr<const TriaRegions> regions_;  // with area loads on a TRIA grid
  FactoredWheels wheels_;
  std::unique_ptr<PositionResult> result_;
  long totalSteps_ = 0;
  long progressStep_ = 0;
};

}  // namespace

bool OutputWriteFailed(const RunContext&, const AnalysisStop& stop) {
  // The run reads its inputs and writes only its outputs.
  return stop.kind == AnalysisStop::Kind::Io && stop.writing;
}

int ProgressPercent(long step, long total) {
  if (total <= 0) return 0;
  const long scaled = step * 100;
  long quotient = scaled / total;
  const long twiceRest = 2 * (scaled % total);
  if (twiceRest > total || (twiceRest == total && quotient % 2 != 0)) ++quotient;
  return static_cast<int>(quotient);
}

std::vector<RunPosition> JobPositions(const JobData& job) {
  std::vector<RunPosition> positions;
  for (Count p = 1; p <= job.PositionCount && p <= kMaxPositions; ++p) {
    positions.push_back({.title = job.LoadTitle[p].str(),
                         .loadCase = job.LoadCaseNo[p],
                         .x = job.PosX[p],
                         .y = job.PosY[p],
                         .angle = job.PosAngle[p]});
  }
  return positions;
}

std::optional<AnalysisStop> RunAnalysis(RunContext& run, std::span<const RunPosition> positions,
                                        std::span<RunObserver* const> observers, Platform platform,
                                        const std::optional<LaneLoadRequest>& laneLoad,
                                        bool contactPatches) {
  RunSteps steps(run, observers, platform, laneLoad, contactPatches);
  std::optional<AnalysisStop> stop;
  try {
    stop = steps.Run(positions);
  } catch (const IoError& e) {
    const AnalysisStop io{AnalysisStop::Kind::Io, e.what(), 0, e.fileName(), e.writing()};
    steps.Tell([&](RunObserver& o) { o.RunStopped(run, io); });
    throw;
  } catch (const FloatOverflow& e) {
    const AnalysisStop overflow{AnalysisStop::Kind::Overflow, e.what(), 0};
    steps.Tell([&](RunObserver& o) { o.RunStopped(run, overflow); });
    throw;
  }
  if (stop) {
    platform.messages.AbortBox(stop->BoxText());
    steps.Tell([&](RunObserver& o) { o.RunStopped(run, *stop); });
  }
  return stop;
}

}  // namespace meldoran
