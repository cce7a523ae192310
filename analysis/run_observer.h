#pragma once
// The events of a run, in their order, and what listens to them. The run computes; the report,
// the node-load file, the exports and the load plan each listen and write their own file, so a
// run with no listeners writes nothing at all.
//
//   RunBegun                 the run has its stamp (nothing read yet)
//   NodesRead                the node table is read (run.nodes)
//   VehicleFactored          the grid is checked and the wheels factored (run.grid, run.wheels;
//                            after an overflow, the wheels factored before it)
//   PositionsBegin           the run is ready to place the vehicle
//   per position:  PositionPlaced, then per wheel taken WheelOffGrid or WheelAllotted,
//                  WheelLoadsDone, with a lane load LaneLoaded, then PositionDone
//   RunEnded                 after the last position
//   RunStopped               instead of whatever would have come next, when the run cannot go
//                            on: a fatal stop (its box already shown), a file that could not be
//                            read or written, or an overflow
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_stop.h"
#include "analysis/grid_model.h"
#include "analysis/node_table.h"
#include "analysis/position_analysis.h"
#include "analysis/run_options.h"
#include "common/files.h"
#include "job/job_data.h"

namespace meldoran {

// What a run is running, as far as it has got.
struct RunContext {
  const JobData& job;        // the job as run: its node file name upper-cased
  // Where every file of the run goes once it is complete (at the run's end, or at a stop that
  // keeps what was written), to be put in place together with the others: an observer never
  // replaces a file on its own.
  OutputSet& outputs;
  std::string jobFileName;   // the job file's name, as the report's header shows it
  std::string nodeFileName;  // the node file's name as the job gives it
  std::string jobFolder;     // where a relative node file name is found; empty: the current one
  std::string jobFilePath;   // the job file as the job names it: its side files are beside it
  std::string runStamp;
  ReportOptions options;
  char outputMode = kScreenOutput;
  DiskOptions disk;
  std::string diskName;    // the node-load file as its header names it (a disk run)
  std::string reportPath;  // where the report and the node-load file are written
  std::string diskPath;
  bool laneLoadAsked = false;  // a lane load is added to every position
  // Worked out once the wheels are factored: the lane load and contact area the run applies,
  // and the lines of the vehicle block that say so.
  std::optional<LaneLoadFigures> laneFigures;
  std::optional<WheelContact> contact;
  std::vector<std::string> areaLines;
  const NodeTable* nodes = nullptr;        // from NodesRead on
  const GridModel* grid = nullptr;         // from VehicleFactored on
  const FactoredWheels* wheels = nullptr;  // from VehicleFactored on
};

// One position of the run as it is analysed.
struct PositionEvent {
  int number = 0;  // in run order, 1 first
  const RunPosition& position;
  const PositionResult& result;
};

// The lane load of a position, added to its node loads after the wheels': its shares by node
// slot and its totals.
struct LaneEvent {
  const std::array<Real48, kMaxNodes + 1>& shares;
  Real48 load;  // on and off the grid
  Real48 areaOnGrid;
  Real48 outside;
  const AdverseLane* adverse = nullptr;  // the part of the lane loaded; null: all of it
};

// True when the run stopped because one of its outputs (the report, the node-load file, an
// export) could not be written, or refused what the run gave it: then none of them replaces its
// last file.
bool OutputWriteFailed(const RunContext& run, const AnalysisStop& stop);

class RunObserver {
 public:
  virtual ~RunObserver() = default;
  virtual void RunBegun(const RunContext&) {}
  virtual void NodesRead(const RunContext&) {}
  virtual void VehicleFactored(const RunContext&) {}
  virtual void PositionsBegin(const RunContext&) {}
  virtual void PositionPlaced(const RunContext&, const PositionEvent&) {}
  virtual void WheelOffGrid(const RunContext&, const PositionEvent&, Count /*wheel*/) {}
  virtual void WheelAllotted(const RunContext&, const PositionEvent&, Count /*wheel*/,
                             const AllotmentRow&) {}
  // The wheels' node loads of a position are final (the report's joint loads).
  virtual void WheelLoadsDone(const RunContext&, const PositionEvent&) {}
  // A lane load added to the position.
  virtual void LaneLoaded(const RunContext&, const PositionEvent&, const LaneEvent&) {}
  // Every load of the position is final.
  virtual void PositionDone(const RunContext&, const PositionEvent&) {}
  virtual void RunEnded(const RunContext&) {}
  virtual void RunStopped(const RunContext&, const AnalysisStop&) {}
};

}  // namespace meldoran
