#pragma once
// The command line of tarvik: what it asks for, parsed without running anything.
#include <optional>
#include <string>
#include <vector>

#include "analysis/disk_layout.h"
#include "analysis/node_load_export.h"
#include "analysis/run_options.h"
#include "analysis/sweep.h"
#include "common/platform.h"
#include "vehicles/standard_vehicles.h"

namespace meldoran {

// The exit statuses of tarvik.
enum ExitStatus {
  kNormalTermination = 0,
  kFatalStop = 1,  // also a numerical stop: a value too large for a 6-byte real
  kUsageError = 2,
  kJobFileNotRead = 3,
  kRunError = 4,
};

struct TarvikOptions {
  std::string jobFile;
  ReportOptions report;
  // The disk options as the disk options dialog opens: floating point, 5 before and 3 after
  // the point, load case on.
  bool diskRun = false;
  std::string diskFile;  // as given: the node-load file names it so (OutputPath opens it)
  bool commas = false;
  bool loadCase = true;
  bool moments = false;
  bool captions = false;
  bool exponent = false;
  int before = kDefaultDigitsBefore;
  int after = kDefaultDigitsAfter;
  std::string reportFile;           // empty: TARV2OUT.TXT in the current directory
  std::optional<DateTime> runTime;  // empty: the current local time
  // The load plan picture (SVG) and which position it draws: 0 for every position (one file
  // each), else the position's number in run order; unset: position 1.
  std::string plotFile;
  std::optional<int> plotPosition;
  // --vehicle: the library vehicle that replaces the job's wheels for the run (nullptr: the
  // job's own vehicle), and its parameter (taken; the vehicle's standard value when none is
  // given).
  const StandardVehicle* vehicle = nullptr;
  long double vehicleParameter = 0;
  // --export FORMAT FILE, in the order given; the OpenSees formats take exportDof values a node.
  struct Export {
    const ExportFormat* format = nullptr;
    std::string file;
  };
  std::vector<Export> exports;
  int exportDof = 6;
  // --export-sign down|up: the loads negated (acting downward, the default) or as the run
  // gives them.
  LoadSign exportSign = LoadSign::Down;
  // --sweep DX,DY,COUNT: every position of the job followed by COUNT - 1 moved copies.
  std::optional<Sweep> sweep;
  // --lane-load PRESSURE,WIDTH[,FROM,TO] or code[,WIDTH]; --contact-patches.
  std::optional<LaneLoadRequest> laneLoad;
  bool contactPatches = false;

  // --influence FILE: the ordinates (a CSV file, or with --response the .dat file ccx printed
  // for the unit-load deck); --response NAME=..., in the order given.
  std::string influenceFile;
  std::vector<std::string> responses;
  // --unit-load-deck FILE: write the CalculiX deck of unit loads for the responses instead of
  // running the analysis.
  std::string unitLoadDeck;
  // --search X0,DX,NX,Y0,DY,NY and what goes with it: the search runs instead of the analysis.
  struct Search {
    Real48 x0, dx;
    int nx = 0;
    Real48 y0, dy;
    int ny = 0;
  };
  std::optional<Search> search;
  std::vector<Real48> searchAngles;  // empty: the job's first position's angle and that + 180
  struct ParameterRange {
    Real48 p0, dp;
    int np = 0;
  };
  std::optional<ParameterRange> searchParameter;
  bool searchOnGrid = false;
  // --lane-load-adverse: for each extreme of each response the lane is loaded only where the
  // response's ordinate has the extreme's sign.
  bool laneLoadAdverse = false;
  std::string searchResult;
  std::string searchJob;
  int threads = 0;  // 0: every core

  // kExponentFormat with --exponent, else kFloatingFormat.
  Count Format() const { return exponent ? kExponentFormat : kFloatingFormat; }
  // The disk options stored as the dialog's GO button stores them, widths included.
  DiskOptions Disk() const;
};

enum class TarvikRequest { Run, Help, Version, ListVehicles, UsageError };

struct ParsedCommandLine {
  TarvikRequest request = TarvikRequest::Run;
  TarvikOptions options;
  std::string error;  // for UsageError: what is wrong, in one line
};

// Options in any order, before or after JOBFILE; --help, --version and --list-vehicles answer
// at once.
ParsedCommandLine ParseTarvikArguments(const std::vector<std::string>& arguments);

// The text of --help and the line of --version.
std::string TarvikUsageText();
std::string TarvikVersionText();
// The text of --list-vehicles: each library vehicle with its code, parameter and range, total
// and the lane load its code adds.
std::string TarvikVehicleListText();

// Where an output named file on the command line goes: "-" is standard output
// (/dev/stdout, written in place as every descriptor is), any other name itself.
std::string OutputPath(const std::string& file);

}  // namespace meldoran
