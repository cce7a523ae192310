#include "analysis/report_writer.h"

#include <string>

#include "analysis/analysis_run.h"
#include "analysis/grid_corners.h"
#include "analysis/joint_loads.h"
#include "analysis/node_file.h"
#include "analysis/placement.h"
#include "analysis/tria_allocation.h"
#include "analysis/vehicle_echo.h"
#include "common/errors.h"
#include "common/fatal_stop.h"
#include "common/files.h"
#include "common/number_text.h"

namespace meldoran {

void ReportWriter::RunBegun(const RunContext& run) {
  report_.options = run.options;
  report_.RunStamp = run.runStamp;
  report_.ReportFile.Open(path_);
  WriteReportLine(report_, "");
  WriteReportLine(report_, kBanner);
  WriteReportLine(report_,
                  "File: " + HeaderFileName(run.jobFileName) + "  " + report_.RunStamp.str());
  WriteReportLine(report_, "");
  EndReportLine(report_);
  WriteReportLine(report_, run.job.JobTitle.str());
  WriteReportLine(report_, std::string(run.job.JobTitle.size(), '-'));
  EndReportLine(report_);
  WriteReportLine(report_, "Node Co-ordinates read from: " + HeaderFileName(run.nodeFileName));
}

void ReportWriter::NodesRead(const RunContext& run) {
  if (report_.options.OutputNodeCoords) WriteNodeBlock(report_, *run.nodes);
  EndReportLine(report_);
  WriteReportLine(report_, std::string("Grid Pattern ") + PatternKeyword(run.job.GridPattern));
  WriteCornerBlock(report_, run.job);
}

void ReportWriter::VehicleFactored(const RunContext& run) {
  WriteVehicleData(report_, run.job, *run.wheels, run.laneLoadAsked);
  for (const std::string& line : run.areaLines) WriteReportLine(report_, line);
}

void ReportWriter::PositionPlaced(const RunContext& run, const PositionEvent& position) {
  report_.CurrentPosition = position.number;
  report_.CurrentTitle = position.position.title;
  report_.CurrentLoadCase = position.position.loadCase;
  WritePositionBlock(report_, run.job, position.number, position.position.x, position.position.y,
                     position.position.angle, position.result.WheelX, position.result.WheelY);
}

void ReportWriter::WheelOffGrid(const RunContext&, const PositionEvent&, Count wheel) {
  WriteWheelOffGrid(report_, wheel);
}

void ReportWriter::WheelAllotted(const RunContext& run, const PositionEvent&, Count wheel,
                                 const AllotmentRow& row) {
  if (report_.options.OutputWheelAllotment) WriteAllotmentRow(report_, *run.nodes, wheel, row);
}

void ReportWriter::WheelLoadsDone(const RunContext& run, const PositionEvent& position) {
  if (run.outputMode != kDiskOutput) WriteJointLoads(report_, *run.nodes, position.result);
}

void ReportWriter::LaneLoaded(const RunContext& run, const PositionEvent&, const LaneEvent& lane) {
  WriteBlankLines(report_, 2);
  WriteReportLine(report_, "** LANE LOAD - EQUIVALENT JOINT LOADS ON GRID");
  WriteReportLine(report_, PositionLineText(report_, report_.CurrentPosition));
  if (lane.adverse != nullptr) {
    WriteReportLine(report_, "Lane loaded only " + lane.adverse->text);
  }
  WriteReportLine(report_, "Joint No.     Lane Load");
  const Real48 jointTotal = WriteLoadedNodes(report_, *run.nodes, lane.shares);
  WriteReportLine(report_, "Lane load                  =" + FixedText(lane.load, 12, 4));
  WriteReportLine(report_, "Lane area on grid          =" + FixedText(lane.areaOnGrid, 12, 4));
  WriteReportLine(report_, "Lane load outside grid     =" + FixedText(lane.outside, 12, 4));
  WriteReportLine(report_, "Total lane Joint load      =" + FixedText(jointTotal, 12, 4));
  report_.ReportFile.Write(kMargin);
  WriteReportLine(report_, "_________");
}

void ReportWriter::RunEnded(const RunContext& run) {
  WriteNormalTermination(report_);
  report_.ReportFile.Finish(run.outputs);
}

void ReportWriter::RunStopped(const RunContext& run, const AnalysisStop& stop) {
  if (OutputWriteFailed(run, stop)) {
    // An output could not be written: none replaces the last run's, which stay whole.
    report_.ReportFile.Discard();
    return;
  }
  // The run is abandoned either way: a report that cannot take its last lines is dropped.
  try {
    if (stop.kind == AnalysisStop::Kind::Fatal && report_.ReportFile.IsOpen()) {
      WritePrematureTermination(report_.ReportFile);
    }
    report_.ReportFile.Finish(run.outputs);
  } catch (const IoError&) {
    report_.ReportFile.Discard();
  }
}

}  // namespace meldoran
