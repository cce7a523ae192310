// tarvik: the batch command. Runs one job file exactly as the screen run (or, with --disk, the
// disk run) of the desktop program does, and tells the outcome by its exit status.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "analysis/analysis_data.h"
#include "analysis/analysis_run.h"
#include "cli/batch_platform.h"
#include "cli/tarvik_options.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/real48.h"
#include "job/job_data.h"
#include "job/job_file.h"

namespace meldoran {
namespace {

enum ExitStatus {
  kNormalTermination = 0,
  kFatalStop = 1,
  kUsageError = 2,
  kJobFileNotRead = 3,
  kRunError = 4,
};

void PrintLine(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  std::fputc('\n', stderr);
}

// Reads the job as the analysis menu does; false when the reader showed any message, since
// it reports every failure that way and never outward.
bool ReadJob(Job& job, StderrMessages& messages, const std::string& path) {
  ReadJobFile(job, messages, path);
  return messages.shownCount() == 0;
}

int RunJob(const TarvikOptions& o) {
  Job job;
  SetJobDefaults(job.data);
  job.state.JobFileName = o.jobFile;
  job.state.JobOpen = true;
  StderrMessages messages;
  if (!ReadJob(job, messages, o.jobFile)) return kJobFileNotRead;

  NoFileDialogs dialogs;
  SystemClock systemClock;
  FixedClock fixedClock(o.runTime.value_or(DateTime{}));
  NoProgress progress;
  Clock& clock = o.runTime ? static_cast<Clock&>(fixedClock) : systemClock;
  Analysis run(job, Platform{messages, dialogs, clock, progress});
  run.options = o.report;
  run.disk = o.Disk();
  run.nodeFileFolder = FolderOf(o.jobFile);
  run.reportPath = o.reportFile;
  try {
    // The outputs never overwrite the run's own files: the node data file would be emptied
    // before it is read, the job file lost.
    if (const auto input = InputFileOfTheRun(run, o.jobFile, ReportPath(run))) {
      PrintLine("Cannot write file " + ReportPath(run) + ": it is " + *input + " of the run");
      return kRunError;
    }
    if (o.diskRun) {
      if (const auto own = OwnFileOfTheRun(run, o.jobFile, o.diskFile)) {
        PrintLine("Cannot write file " + o.diskFile + ": it is " + *own + " of the run");
        return kRunError;
      }
      DiskRun(run, o.diskFile);
    } else {
      ScreenRun(run);
    }
  } catch (const RunAbort&) {
    // The fatal-stop box has already put its text on standard error.
    return kFatalStop;
  } catch (const IoError& e) {
    PrintLine(e.what());
    return kRunError;
  } catch (const FloatOverflow& e) {
    PrintLine(e.what());
    return kRunError;
  }
  return kNormalTermination;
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
    case TarvikRequest::UsageError:
      PrintLine("tarvik: " + parsed.error);
      PrintLine("Usage: tarvik [OPTIONS] JOBFILE (tarvik --help lists the options)");
      return kUsageError;
    case TarvikRequest::Run:
      break;
  }
  return RunJob(parsed.options);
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
