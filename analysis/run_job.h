#pragma once
// The one way to run a job: the job in memory and a request that says where its outputs go and
// how they look. The desktop program, the batch command, the fuzz targets, the benchmarks and
// the tests all run jobs through it; each reads the job file itself, once per command.
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/run_observer.h"
#include "analysis/run_options.h"
#include "common/platform.h"
#include "job/job_data.h"

namespace meldoran {

struct RunRequest {
  std::string jobPath;     // the job file the job was read from (nothing is written over it)
  std::string jobFolder;   // a relative node file name is found here; empty: current directory
  std::string reportPath;  // the report file; empty: TARV2OUT.TXT in the current directory
  ReportOptions options;   // what the report shows
  char outputMode = kScreenOutput;
  DiskOptions disk;      // the layout of the node-load file of a disk run
  std::string diskPath;  // the node-load file of a disk run (kDiskOutput)
  std::string diskName;  // the name its header line shows; empty: diskPath (cut to 70)
  // Observers of the run beside its report and node-load file (the exports, the load plan),
  // told every event after the node-load file and before the report.
  std::vector<RunObserver*> writers;
  // The files those writers write (the exports): refused as the node-load file is, and over
  // the node-load file or one another.
  std::vector<std::string> writerPaths;
  // The positions to analyse; unset: the job's slots (JobPositions).
  std::optional<std::vector<RunPosition>> positions;
  // Area loads of every position beside the wheels' point loads: the lane load asked for and
  // the wheels spread over their code's contact area (tarvik --lane-load, --contact-patches).
  std::optional<LaneLoadRequest> laneLoad;
  bool contactPatches = false;
  // Checks the caller's own outputs (written after the run) once the positions are known,
  // before any file of the run is written; throws to refuse the run (an IoError ends it as
  // RunEnd::IoError, anything else leaves RunJob).
  std::function<void(const JobData& job, const std::vector<RunPosition>& positions)> checkOutputs;
  // Where the run leaves its files, complete, for the caller to put in place (Commit) together
  // with its own (tarvik's pictures); a run stopped by an output that could not be written
  // leaves none there. Unset: the run puts them in place itself when it ends.
  OutputSet* outputs = nullptr;
};

// How a run ended.
enum class RunEnd {
  Normal,       // normal termination
  FatalStop,    // a fatal stop during the analysis; its box has been shown
  ReadFailure,  // the job file did not read completely; nothing was run or written
  IoError,      // a file of the run could not be opened, read or written
  Overflow,     // a value too large for a 6-byte real was computed
};

// The ending in words: "normal termination", "fatal stop", "job file not read",
// "input/output error", "floating point overflow".
const char* RunEndName(RunEnd end);

struct RunOutcome {
  RunEnd end = RunEnd::Normal;
  // FatalStop: the box text; IoError and Overflow: the error's message; otherwise empty.
  std::string message;
  // The lines of the job file read completely (for ReadFailure: those before the failure).
  Count linesRead = 0;
  // The IoError or FloatOverflow itself, for a caller that shows it its own way.
  std::exception_ptr error;
};

// Runs the job as the request asks: the report (request.reportPath) with its options, for a
// disk run the node-load file, and the request's writers. Each file is written whole under a
// temporary name and all are put in place together at the end (OutputSet): at a normal
// termination, a fatal stop or an error of an input or a value every file the run wrote,
// at a failure to write (or a refusal of) any of them none, every last file kept; the node file is looked up in
// request.jobFolder, the report's header names job.state.JobFileName. A report that would be
// written over the job file or the node data file, a node-load file over either of them or
// over the report, or a writer's file over any of these files or another writer's, is refused
// as an IoError before anything is written, as is an output that cannot be written where it is
// named (CheckOutputPath). The job itself is not changed. Other exceptions
// (out of memory) leave RunJob.
RunOutcome RunJob(const Job& job, const RunRequest& request, Platform platform);

// Reads the job file at request.jobPath into job (its boxes going to the platform's messages),
// then, when it read completely, runs it: the work of a command that runs a job file.
RunOutcome ReadAndRunJob(Job& job, const RunRequest& request, Platform platform);

// Where the report of a request is written: its reportPath, else TARV2OUT.TXT in the current
// directory.
std::string ReportPath(const RunRequest& request);

// Which input of a run of job and request an existing file at path is: "the job file" (at
// request.jobPath), "the node data file" (or a name the node file's lookup ignoring case
// would take for it), "the lane-load side file" beside the job (JOB.lanes, there or not) or
// "the ordinate file of an ADVERSE line" of that side file; nothing when it is none of them.
// Writing output there would destroy the input (the node data file would be emptied before
// the run reads it) or take its place.
std::optional<std::string> InputFileOfTheRun(const JobData& job, const RunRequest& request,
                                             const std::string& path);
// The same, counting the report file too (which need not exist yet), for the node-load file of
// a disk run.
std::optional<std::string> OwnFileOfTheRun(const JobData& job, const RunRequest& request,
                                           const std::string& path);

// Which file of the run of request path names, for a file written after the run (a picture):
// "the job file", "the node data file", "the report file", "the node-load file" of a disk run
// or "an export"; nothing when it is none of them. The files need not exist yet.
std::optional<std::string> FileOfTheRun(const JobData& job, const RunRequest& request,
                                        const std::string& path);

}  // namespace meldoran
