#include "analysis/joint_loads.h"

#include <cmath>
#include <string_view>

#include "analysis/placement.h"
#include "analysis/report.h"
#include "common/number_text.h"

namespace meldoran {

namespace {

// A node load counts as non-zero above this (a 10-byte extended constant, strict).
constexpr long double kListedLoad = 1.0E-10L;

void WriteMarginLine(Analysis& run, std::string_view text) {
  run.ReportFile.Write(kMargin);
  run.ReportFile.Write(text);
  EndReportLine(run);
}

}  // namespace

// Nodes are listed in slot order and only when loaded; the joint total sums every slot, listed
// or not, so the three totals still check against each other.
void WriteJointLoads(Analysis& run) {
  const NodeTable& nodes = run.nodes;
  WriteBlankLines(run, 2);
  WriteMarginLine(run, "** RESULTS - EQUIVALENT JOINT LOADS ON GRID");
  WriteMarginLine(run, PositionLineText(run, run.CurrentPosition));
  WriteMarginLine(run, "Joint No.    Point Load");
  Real48 jointLoadTotal = 0;
  int listed = 0;
  for (int n = 1; n <= nodes.NodeCount; ++n) {
    if (std::fabs(static_cast<long double>(run.NodeLoad[n])) > kListedLoad) {
      WriteMarginLine(run, IntText(nodes.NodeNumber[n], 8) + FixedText(run.NodeLoad[n], 15, 4));
      ++listed;
      if (listed % 5 == 0) {
        WriteBlankLines(run, 1);
      }
    }
    jointLoadTotal = jointLoadTotal + run.NodeLoad[n];
  }
  WriteMarginLine(run, "Total factored Wheel load  =" + FixedText(run.TotalWheelLoad, 12, 4));
  WriteMarginLine(run, "Factored Loads outside grid=" + FixedText(run.OutsideLoad, 12, 4));
  WriteMarginLine(run, "Total factored Joint load  =" + FixedText(jointLoadTotal, 12, 4));
  run.ReportFile.Write(kMargin);
  WriteMarginLine(run, "_________");
}

}  // namespace meldoran
