#include "analysis/run_job.h"

#include <optional>
#include <utility>

#include "analysis/adverse_lanes.h"
#include "analysis/analysis_run.h"
#include "analysis/node_file.h"
#include "analysis/node_loads.h"
#include "analysis/report.h"
#include "analysis/report_writer.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/real48.h"
#include "common/text_case.h"
#include "job/area_loads_file.h"
#include "job/job_file.h"

namespace meldoran {
namespace {

// Two names of one file (links included); the report need not exist yet.
bool SameFile(const std::string& a, const std::optional<std::string>& b) {
  return b && SameFilePath(a, *b);
}

// The outputs never overwrite the run's own files: the node data file would be emptied
// before it is read, the job file lost.
void RefuseOwnFiles(const JobData& job, const RunRequest& request) {
  const std::string report = ReportPath(request);
  if (const auto input = InputFileOfTheRun(job, request, report)) {
    throw IoError("write", report, "it is " + *input + " of the run");
  }
  std::vector<std::pair<std::string, std::string>> written;  // path, what it is
  if (request.outputMode == kDiskOutput) {
    if (const auto own = OwnFileOfTheRun(job, request, request.diskPath)) {
      throw IoError("write", request.diskPath, "it is " + *own + " of the run");
    }
    written.emplace_back(request.diskPath, "the node-load file");
  }
  for (const std::string& path : request.writerPaths) {
    std::optional<std::string> own = OwnFileOfTheRun(job, request, path);
    for (const auto& [file, what] : written) {
      if (!own && SameFilePath(file, path)) own = what;
    }
    if (own) throw IoError("write", path, "it is " + *own + " of the run");
    written.emplace_back(path, "another export");
  }
  // Each output can be written where it is named, checked before anything is: a missing or
  // read-only folder or a read-only file stops the run with every last file as it was.
  if (request.outputMode == kDiskOutput) CheckOutputPath(request.diskPath, "create");
  CheckOutputPath(report, "create");
  for (const std::string& path : request.writerPaths) CheckOutputPath(path, "write");
}

// The run itself: a fatal stop returned, an input/output error or overflow thrown.
std::optional<AnalysisStop> Run(const Job& job, const RunRequest& request, Platform platform) {
  const std::vector<RunPosition> positions =
      request.positions ? *request.positions : JobPositions(job.data);
  RefuseOwnFiles(job.data, request);
  if (request.outputMode == kDiskOutput) {
    RefuseWideLoadCases(request.disk, positions, request.diskPath);
  }
  if (request.checkOutputs) request.checkOutputs(job.data, positions);
  OutputSet ownOutputs;
  OutputSet& outputs = request.outputs != nullptr ? *request.outputs : ownOutputs;
  std::optional<NodeLoadsWriter> nodeLoads;
  if (request.outputMode == kDiskOutput) nodeLoads.emplace(request.diskPath);
  ReportWriter report(ReportPath(request));
  std::vector<RunObserver*> observers;
  if (nodeLoads) observers.push_back(&*nodeLoads);
  observers.insert(observers.end(), request.writers.begin(), request.writers.end());
  observers.push_back(&report);

  // The job as the run takes it: its node file named in upper case (ASCII a to z).
  JobData data = job.data;
  data.NodeFileName = UpperCaseAscii(job.data.NodeFileName.str());
  RunContext run{
      .job = data,
      .outputs = outputs,
      .jobFileName = job.state.JobFileName.str(),
      .nodeFileName = job.data.NodeFileName.str(),
      .jobFolder = request.jobFolder,
      .jobFilePath = JobFilePathOf(job.state),
      .runStamp = RunStampText(platform.clock.Now()),
      .options = request.options,
      .outputMode = request.outputMode,
      .disk = request.disk,
      .diskName =
          BoundedText<70>(request.diskName.empty() ? request.diskPath : request.diskName).str(),
      .reportPath = ReportPath(request),
      .diskPath = request.diskPath,
      .laneLoadAsked = request.laneLoad.has_value()};
  std::optional<AnalysisStop> stop;
  try {
    stop = RunAnalysis(run, positions, observers, platform, request.laneLoad,
                       request.contactPatches);
  } catch (const IoError& e) {
    // An output that could not be written takes every other with it; a file the run could
    // not read leaves what was written.
    if (e.writing()) outputs.Discard();
    if (request.outputs == nullptr) outputs.Commit();
    throw;
  } catch (const FloatOverflow&) {
    if (request.outputs == nullptr) outputs.Commit();
    throw;
  }
  if (request.outputs == nullptr) outputs.Commit();
  return stop;
}

}  // namespace

std::string ReportPath(const RunRequest& request) {
  return request.reportPath.empty() ? kReportFileName : request.reportPath;
}

std::optional<std::string> InputFileOfTheRun(const JobData& job, const RunRequest& request,
                                             const std::string& path) {
  if (SameFile(path, request.jobPath)) return "the job file";
  const std::string nodeFile = NodeFilePath(job.NodeFileName.str(), request.jobFolder);
  if (SameFile(path, FindFileIgnoringCase(nodeFile)) || FoundIgnoringCaseAs(path, nodeFile)) {
    return "the node data file";
  }
  // The side file beside the job, which every run of the job reads (one not there yet too: an
  // output there would be refused by every later run), and the ordinate files its ADVERSE
  // lines name.
  if (request.jobPath.empty()) return std::nullopt;
  const std::string side = AreaLoadsPath(request.jobPath);
  if (SameFilePath(path, side)) return "the lane-load side file";
  try {
    if (const std::optional<AreaLoadChoice> kept = ReadAreaLoads(request.jobPath)) {
      for (const AdverseLaneLine& a : kept->adverse) {
        if (SameFilePath(path, AdverseOrdinatePath(a, request.jobFolder))) {
          return "the ordinate file of an ADVERSE line";
        }
      }
    }
  } catch (const AreaLoadsError&) {
    // A side file that is refused, or cannot be read, names no file the run reads.
  } catch (const IoError&) {
  }
  return std::nullopt;
}

std::optional<std::string> OwnFileOfTheRun(const JobData& job, const RunRequest& request,
                                           const std::string& path) {
  if (auto input = InputFileOfTheRun(job, request, path)) return input;
  if (SameFile(path, ReportPath(request))) return "the report file";
  return std::nullopt;
}

std::optional<std::string> FileOfTheRun(const JobData& job, const RunRequest& request,
                                        const std::string& path) {
  if (auto own = OwnFileOfTheRun(job, request, path)) return own;
  if (request.outputMode == kDiskOutput && SameFilePath(path, request.diskPath)) {
    return "the node-load file";
  }
  for (const std::string& written : request.writerPaths) {
    if (SameFilePath(path, written)) return "an export";
  }
  return std::nullopt;
}

const char* RunEndName(RunEnd end) {
  switch (end) {
    case RunEnd::Normal:
      return "normal termination";
    case RunEnd::FatalStop:
      return "fatal stop";
    case RunEnd::ReadFailure:
      return "job file not read";
    case RunEnd::IoError:
      return "input/output error";
    case RunEnd::Overflow:
      return "floating point overflow";
  }
  return "";
}

RunOutcome RunJob(const Job& job, const RunRequest& request, Platform platform) {
  RunOutcome outcome;
  try {
    if (auto stop = Run(job, request, platform)) {
      outcome.end = RunEnd::FatalStop;
      outcome.message = stop->BoxText();
    }
  } catch (const IoError& e) {
    outcome.end = RunEnd::IoError;
    outcome.message = e.what();
    outcome.error = std::current_exception();
  } catch (const FloatOverflow& e) {
    outcome.end = RunEnd::Overflow;
    outcome.message = e.what();
    outcome.error = std::current_exception();
  }
  return outcome;
}

RunOutcome ReadAndRunJob(Job& job, const RunRequest& request, Platform platform) {
  const JobFileRead read = ReadJobFile(job, platform.messages, request.jobPath);
  if (read.failed) {
    RunOutcome outcome;
    outcome.end = RunEnd::ReadFailure;
    outcome.linesRead = read.lineCount;
    return outcome;
  }
  RunOutcome outcome = RunJob(job, request, platform);
  outcome.linesRead = read.lineCount;
  return outcome;
}

}  // namespace meldoran
