#pragma once
// The analysis run: report header, grid check, vehicle echo, the position and wheel loop with
// its progress, the results, normal termination.
#include "analysis/analysis_data.h"

namespace meldoran {

// Opens the report (run.ReportFileName) and writes its header; reads the node file.
void WriteReportHeader(Analysis& run);

// Runs one analysis in run.OutputMode ('S' screen, 'D' disk; the disk file must be open).
// Returns after NormalTermination; a fatal stop throws RunAbort, an input/output error
// IoError, a value too large for a 6-byte real FloatOverflow. On every exit the report and
// disk files are closed with what was written.
void RunAnalysis(Analysis& run);

// The progress percentage of step of total, rounded to the nearest integer, halves to even.
int ProgressPercent(long step, long total);

}  // namespace meldoran
