// tarvik: the batch command. Runs one job file exactly as the screen run (or, with --disk, the
// disk run) of the desktop program does, and tells the outcome by its exit status.
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/adverse_lanes.h"
#include "analysis/analysis_run.h"
#include "analysis/load_plan.h"
#include "analysis/node_load_export.h"
#include "analysis/node_loads.h"
#include "analysis/run_job.h"
#include "analysis/sweep.h"
#include "cli/batch_platform.h"
#include "cli/tarvik_options.h"
#include "cli/tarvik_plot.h"
#include "cli/tarvik_search.h"
#include "common/errors.h"
#include "common/files.h"
#include "job/area_loads_file.h"
#include "job/job_data.h"
#include "job/job_file.h"
#include "vehicles/vehicle_library.h"

namespace meldoran {
namespace {

// One line of standard error: a control character (of a file name the text gives) is shown
// escaped.
void PrintLine(const std::string& text) {
  std::fputs(HeaderFileName(text).c_str(), stderr);
  std::fputc('\n', stderr);
}

void PrintUsageError(const std::string& error) {
  PrintLine("tarvik: " + error);
  PrintLine("Usage: tarvik [OPTIONS] JOBFILE (tarvik --help lists the options)");
}

// A --plot-position that is not one of the run's positions.
class PlotPositionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The pictures of the run, checked once its positions are known and before anything is
// written: a position that is not the run's throws PlotPositionError; a picture that would be
// written over a file of the run (its inputs, report, node-load file or exports), or cannot be
// written where it is named, IoError.
std::vector<PlotFile> CheckedPlotFiles(const TarvikOptions& o, const JobData& job,
                                       const RunRequest& request, std::size_t positions) {
  std::string error;
  std::vector<PlotFile> files =
      PlotFilesOf(positions, OutputPath(o.plotFile), o.plotPosition.value_or(1), error);
  if (!error.empty()) throw PlotPositionError(error);
  for (const PlotFile& file : files) {
    if (const auto own = FileOfTheRun(job, request, file.path)) {
      throw IoError("write", file.path, "it is " + *own + " of the run");
    }
    CheckOutputPath(file.path, "write");
  }
  return files;
}

// Adds the load plan pictures of a run that ended normally to the run's outputs, to be put in
// place with them; throws IoError when one cannot be written.
void AddPlots(const TarvikOptions& o, const JobData& job, const RunRequest& request,
              const LoadPlan& plan, OutputSet& outputs) {
  const std::vector<PlotFile> files = CheckedPlotFiles(o, job, request, plan.positions.size());
  const LoadPlanScale scale = ScaleOfRun(plan);
  for (const PlotFile& file : files) {
    outputs.Add(file.path, LoadPlanSvg(DrawLoadPlan(plan, scale, file.index,
                                                    kLoadPlanPictureWidth,
                                                    kLoadPlanPictureHeight)));
  }
}

// --vehicle: the library vehicle in place of the job's wheels, as the Wheel loads form's
// Library... would store it, so the report's vehicle block shows it.
void ChangeJob(const TarvikOptions& o, JobData& data) {
  if (o.vehicle != nullptr) FillLibraryVehicle(data, *o.vehicle, o.vehicleParameter);
}

// --sweep: each position of the job followed by its moved copies, numbered in run order. A
// copy's load case beyond 65535, or beyond 999 when the NODELOADS file starts its lines with
// the load case in three columns, throws SweepError before anything is written.
std::optional<std::vector<RunPosition>> SweptPositions(const TarvikOptions& o, const JobData& job) {
  if (!o.sweep) return std::nullopt;
  const bool loadCaseColumn = o.diskRun && o.loadCase;
  const Sweep& sweep = *o.sweep;
  {
    const std::vector<RunPosition> positions = SweepPositions(JobPositions(job), sweep);
    if (!loadCaseColumn || sweep.count < 2) return positions;
    const std::vector<RunPosition> originals = JobPositions(job);
    const long step = LoadCaseStep(originals);
    for (const RunPosition& p : originals) {
      const long last = p.loadCase + (sweep.count - 1) * step;
      if (last > kLoadCaseColumnMost) {
        throw SweepError("the copies of a position of load case " + std::to_string(p.loadCase) +
                         " reach load case " + std::to_string(last) +
                         ", more than the three columns of the NODELOADS load case hold"
                         " (--no-load-case leaves them out)");
      }
    }
    return positions;
  }
}

// The lane load and contact patches kept beside the job into kept; false, with the message
// printed and status set, when the side file cannot be read.
bool ReadKeptAreaLoads(const std::string& jobFile, std::optional<AreaLoadChoice>& kept,
                       int& status) {
  try {
    kept = ReadAreaLoads(jobFile);
    return true;
  } catch (const AreaLoadsError& e) {
    PrintLine(e.what());
    status = kJobFileNotRead;
  } catch (const IoError& e) {
    PrintLine(e.what());
    status = kRunError;
  }
  return false;
}

int RunTarvik(const TarvikOptions& o) {
  int status = 0;
  std::optional<AreaLoadChoice> kept;
  if (o.search) {
    // The search loads the lane as a run does, the one given or else the one kept beside the
    // job, and spreads the wheels over their contact areas when given or kept beside the job.
    TarvikOptions searched = o;
    if (!ReadKeptAreaLoads(o.jobFile, kept, status)) return status;
    if (kept) {
      if (kept->contactPatches) searched.contactPatches = true;
      if (!searched.laneLoad) searched.laneLoad = kept->lane;
    }
    if (searched.laneLoadAdverse && !searched.laneLoad) {
      PrintUsageError("--lane-load-adverse needs a lane load: --lane-load, or a LANE line in " +
                      AreaLoadsPath(o.jobFile));
      return kUsageError;
    }
    return RunTarvikSearch(searched);
  }
  if (o.search || !o.unitLoadDeck.empty()) return RunTarvikSearch(o);
  Job job;
  SetJobDefaults(job.data);
  job.state.JobFileName = o.jobFile;
  job.state.JobOpen = true;
  StderrMessages messages;
  NoFileDialogs dialogs;
  SystemClock systemClock;
  FixedClock fixedClock(o.runTime.value_or(DateTime{}));
  NoProgress progress;
  Clock& clock = o.runTime ? static_cast<Clock&>(fixedClock) : systemClock;
  const Platform platform{messages, dialogs, clock, progress};
  // The lane load and contact patches kept beside the job, unless the command line gives its
  // own lane load; --contact-patches adds to them.
  if (!ReadKeptAreaLoads(o.jobFile, kept, status)) return status;
  // The reader's boxes put their text on standard error.
  if (ReadJobFile(job, messages, o.jobFile).failed) return kJobFileNotRead;
  ChangeJob(o, job.data);
  LoadPlanWriter plan;
  std::vector<RunObserver*> writers;
  if (!o.plotFile.empty()) writers.push_back(&plan);
  std::vector<std::unique_ptr<NodeLoadExport>> exports;
  std::vector<std::string> exportPaths;
  for (const TarvikOptions::Export& e : o.exports) {
    exports.push_back(std::make_unique<NodeLoadExport>(
        *e.format, e.file, ExportOptions{.openSeesDof = o.exportDof, .sign = o.exportSign}));
    writers.push_back(exports.back().get());
    exportPaths.push_back(e.file);
  }
  RunRequest request{.jobPath = o.jobFile,
                     .jobFolder = FolderOf(o.jobFile),
                     .reportPath = o.reportFile,
                     .options = o.report,
                     .outputMode = o.diskRun ? kDiskOutput : kScreenOutput,
                     .disk = o.Disk(),
                     .diskPath = OutputPath(o.diskFile),
                     .diskName = o.diskFile,
                     .writers = writers,
                     .writerPaths = exportPaths,
                     .laneLoad = o.laneLoad ? o.laneLoad
                                 : kept     ? kept->lane
                                            : std::nullopt,
                     .contactPatches = o.contactPatches || (kept && kept->contactPatches)};
  // The report, the node-load file, the exports and the pictures are put in place together,
  // once every one of them is complete.
  OutputSet outputs;
  request.outputs = &outputs;
  if (!o.plotFile.empty()) {
    request.checkOutputs = [&o, &request](const JobData& job, const std::vector<RunPosition>& p) {
      CheckedPlotFiles(o, job, request, p.size());
    };
  }
  RunOutcome outcome;
  try {
    request.positions = SweptPositions(o, job.data);
    // The lane of each position the side file's ADVERSE lines name loaded where adverse.
    if (kept && !kept->adverse.empty() && request.laneLoad) {
      if (o.sweep) {
        PrintUsageError("--sweep cannot go with the ADVERSE lines of " + AreaLoadsPath(o.jobFile) +
                        ": they name the job's own positions");
        return kUsageError;
      }
      try {
        request.positions = PositionsWithAdverseLanes(
            job.data, ReadAdverseLanesOfJob(job.data, FolderOf(o.jobFile), kept->adverse,
                                            AreaLoadsPath(o.jobFile)));
      } catch (const AreaLoadsError& e) {
        PrintLine(e.what());
        return kJobFileNotRead;
      }
    }
    outcome = RunJob(job, request, platform);
  } catch (const SweepError& e) {
    PrintUsageError("--sweep: " + std::string(e.what()));
    return kUsageError;
  } catch (const PlotPositionError& e) {
    PrintLine("tarvik: " + std::string(e.what()));
    return kUsageError;
  }
  try {
    if (outcome.end == RunEnd::Normal && !o.plotFile.empty()) {
      AddPlots(o, job.data, request, plan.plan, outputs);
    }
    outputs.Commit();
  } catch (const IoError& e) {
    PrintLine(e.what());
    return kRunError;
  }
  switch (outcome.end) {
    case RunEnd::Normal:
      return kNormalTermination;
    case RunEnd::FatalStop:
      // The fatal-stop box has already put its text on standard error.
      return kFatalStop;
    case RunEnd::ReadFailure:
      // So have the reader's boxes.
      return kJobFileNotRead;
    case RunEnd::IoError:
      PrintLine(outcome.message);
      return kRunError;
    case RunEnd::Overflow:
      // A numerical stop: the job's values give a number too large to hold, a data error as a
      // fatal stop is.
      PrintLine(outcome.message);
      return kFatalStop;
  }
  return kRunError;
}

int Main(const std::vector<std::string>& arguments) {
  const ParsedCommandLine parsed = ParseTarvikArguments(arguments);
  switch (parsed.request) {
    case TarvikRequest::Help:
      std::fputs(TarvikUsageText().c_str(), stdout);
      return kNormalTermination;
    case TarvikRequest::Version:
      std::fputs(TarvikVersionText().c_str(), stdout);
      return kNormalTermination;
    case TarvikRequest::ListVehicles:
      std::fputs(TarvikVehicleListText().c_str(), stdout);
      return kNormalTermination;
    case TarvikRequest::UsageError:
      PrintUsageError(parsed.error);
      return kUsageError;
    case TarvikRequest::Run:
      break;
  }
  return RunTarvik(parsed.options);
}

}  // namespace
}  // namespace meldoran

int main(int argc, char** argv) {
  try {
    return meldoran::Main(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    // Anything else (memory exhausted) still ends with a message, as a run error.
    std::fprintf(stderr, "tarvik: %s\n", e.what());
    return meldoran::kRunError;
  }
}
