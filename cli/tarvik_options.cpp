#include "cli/tarvik_options.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "analysis/calculix_influence.h"
#include "analysis/disk_layout.h"
#include "analysis/influence_search.h"
#include "cli/batch_platform.h"
#include "common/number_text.h"
#include "common/text_case.h"
#include "vehicles/vehicle_library.h"

#ifndef MELDORAN_VERSION
#define MELDORAN_VERSION "2.0"
#endif

namespace meldoran {

DiskOptions TarvikOptions::Disk() const {
  DiskOptions disk;
  disk.DiskCommas = commas;
  disk.DiskLoadCase = loadCase;
  disk.DiskMoments = moments;
  disk.DiskCaptions = captions;
  SetDiskLayout(disk, Format(), before, after);
  return disk;
}

namespace {

// A digit count of the disk layout: one or two decimal digits.
std::optional<int> DigitCount(const std::string& text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

ParsedCommandLine UsageError(std::string error) {
  ParsedCommandLine parsed;
  parsed.request = TarvikRequest::UsageError;
  parsed.error = std::move(error);
  return parsed;
}

// Sets the flag named by option; false when option is no flag.
bool SetFlag(TarvikOptions& o, const std::string& option) {
  if (option == "--nodes") {
    o.report.OutputNodeCoords = true;
  } else if (option == "--allotment") {
    o.report.OutputWheelAllotment = true;
  } else if (option == "--ordinates") {
    o.report.OutputWheelOrdinates = true;
  } else if (option == "--commas") {
    o.commas = true;
  } else if (option == "--no-load-case") {
    o.loadCase = false;
  } else if (option == "--moments") {
    o.moments = true;
  } else if (option == "--captions") {
    o.captions = true;
  } else if (option == "--exponent") {
    o.exponent = true;
  } else if (option == "--search-on-grid") {
    o.searchOnGrid = true;
  } else if (option == "--lane-load-adverse") {
    o.laneLoadAdverse = true;
  } else if (option == "--contact-patches") {
    o.contactPatches = true;
  } else {
    return false;
  }
  return true;
}

bool TakesValue(const std::string& option) {
  return option == "--disk" || option == "--before" || option == "--after" ||
         option == "--report" || option == "--run-time" || option == "--plot" ||
         option == "--plot-position" || option == "--vehicle" || option == "--export-dof" ||
         option == "--sweep" || option == "--influence" || option == "--response" ||
         option == "--unit-load-deck" || option == "--search" || option == "--search-angles" ||
         option == "--search-parameter" || option == "--search-result" ||
         option == "--search-job" || option == "--threads" || option == "--lane-load" ||
         option == "--export-sign";
}

// The comma-separated items of a value.
std::vector<std::string> Items(const std::string& value) {
  std::vector<std::string> items;
  for (std::size_t start = 0;;) {
    const std::size_t comma = value.find(',', start);
    items.push_back(value.substr(start, comma - start));
    if (comma == std::string::npos) return items;
    start = comma + 1;
  }
}

// The most co-ordinates along one axis of --search, and the most parameter values.
constexpr long long kMaxSearchSteps = 1000000;

// A real of the job file's number syntax that fits a 6-byte real.
bool SearchReal(const std::string& text, Real48& value) {
  long double real = 0;
  if (!ParseRealToken(text, real)) return false;
  try {
    value = real;
  } catch (const FloatOverflow&) {
    return false;
  }
  return true;
}

bool SearchCount(const std::string& text, int& count) {
  long long n = 0;
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(),
                   [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }) ||
      !ParseIntToken(text, n) || n < 1 || n > kMaxSearchSteps) {
    return false;
  }
  count = static_cast<int>(n);
  return true;
}

// --search X0,DX,NX,Y0,DY,NY.
std::optional<std::string> SetSearch(TarvikOptions& o, const std::string& value) {
  const std::vector<std::string> items = Items(value);
  TarvikOptions::Search search;
  if (items.size() != 6 || !SearchReal(items[0], search.x0) || !SearchReal(items[1], search.dx) ||
      !SearchReal(items[3], search.y0) || !SearchReal(items[4], search.dy)) {
    return "bad --search '" + value + "' (wanted X0,DX,NX,Y0,DY,NY)";
  }
  if (!SearchCount(items[2], search.nx) || !SearchCount(items[5], search.ny)) {
    return "NX and NY of --search must be 1 to " + std::to_string(kMaxSearchSteps) + ", not '" +
           value + "'";
  }
  for (const long double end :
       {static_cast<long double>(search.x0) + (search.nx - 1) * static_cast<long double>(search.dx),
        static_cast<long double>(search.y0) +
            (search.ny - 1) * static_cast<long double>(search.dy)}) {
    if (std::fabs(end) >= MaxReal48())
      return "--search '" + value + "' reaches beyond the largest 6-byte real";
  }
  o.search = search;
  return std::nullopt;
}

std::optional<std::string> SetSearchAngles(TarvikOptions& o, const std::string& value) {
  o.searchAngles.clear();
  for (const std::string& item : Items(value)) {
    Real48 angle;
    if (!SearchReal(item, angle)) return "bad angle '" + item + "' in --search-angles";
    o.searchAngles.push_back(angle);
  }
  return std::nullopt;
}

std::optional<std::string> SetSearchParameter(TarvikOptions& o, const std::string& value) {
  const std::vector<std::string> items = Items(value);
  TarvikOptions::ParameterRange range;
  if (items.size() != 3 || !SearchReal(items[0], range.p0) || !SearchReal(items[1], range.dp) ||
      !SearchCount(items[2], range.np)) {
    return "bad --search-parameter '" + value + "' (wanted P0,DP,NP, NP 1 to " +
           std::to_string(kMaxSearchSteps) + ")";
  }
  o.searchParameter = range;
  return std::nullopt;
}

// --lane-load PRESSURE,WIDTH[,FROM,TO] or code[,WIDTH]: numbers in the job file's syntax, the
// pressure and width above zero, FROM and TO different.
std::optional<std::string> SetLaneLoad(TarvikOptions& o, const std::string& value) {
  const std::string bad =
      "bad --lane-load '" + value + "' (wanted PRESSURE,WIDTH[,FROM,TO] or code[,WIDTH])";
  const std::vector<std::string> parts = Items(value);
  std::vector<double> numbers;
  const bool code = parts[0] == "code";
  for (std::size_t i = code ? 1 : 0; i < parts.size(); ++i) {
    long double v = 0;
    if (!ParseRealToken(parts[i], v)) return bad;
    numbers.push_back(static_cast<double>(v));
  }
  const LaneLoadMade made = MakeLaneLoad(code, numbers);
  if (made.wrongCount) return bad;
  if (!made.lane) return "--lane-load '" + value + "': " + made.fault;
  const LaneLoadRequest lane = *made.lane;
  o.laneLoad = lane;
  return std::nullopt;
}

// --sweep DX,DY,COUNT: DX and DY in the job file's number syntax (rounded to 6-byte reals, as
// the job file's are), COUNT a decimal integer 1 to kMaxSweepCount.
std::optional<std::string> SetSweep(TarvikOptions& o, const std::string& value) {
  const std::string bad = "bad --sweep '" + value + "' (wanted DX,DY,COUNT)";
  const std::size_t first = value.find(',');
  const std::size_t second = first == std::string::npos ? first : value.find(',', first + 1);
  if (second == std::string::npos) return bad;
  const std::string count = value.substr(second + 1);
  long double dx = 0, dy = 0;
  if (!ParseRealToken(value.substr(0, first), dx) ||
      !ParseRealToken(value.substr(first + 1, second - first - 1), dy) || count.empty() ||
      !std::all_of(count.begin(), count.end(),
                   [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
    return bad;
  }
  const std::string range =
      "COUNT of --sweep must be 1 to " + std::to_string(kMaxSweepCount) + ", not " + count;
  long long n = 0;
  if (!ParseIntToken(count, n) || n < 1 || n > kMaxSweepCount) return range;
  try {
    o.sweep = Sweep{.dx = dx, .dy = dy, .count = static_cast<int>(n)};
  } catch (const FloatOverflow&) {
    return "DX and DY of --sweep must fit a 6-byte real, not '" + value + "'";
  }
  return std::nullopt;
}

// A position number of --plot-position: 1 to 999999 in decimal digits (a sweep numbers up to
// 15 x 10000 positions), or "all" (any case), which is 0.
std::optional<int> PositionNumber(const std::string& text) {
  if (LowerCaseAscii(text) == "all") return 0;
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1) return std::nullopt;
  return value;
}

// --vehicle NAME[:PARAMETER]: a library vehicle by its name in any case, and its parameter in
// the job file's number syntax, within its range; without one, its standard value.
std::optional<std::string> SetVehicle(TarvikOptions& o, const std::string& value) {
  const std::size_t colon = value.find(':');
  const std::string name = value.substr(0, colon);
  const StandardVehicle* vehicle = FindLibraryVehicle(name);
  if (vehicle == nullptr) {
    return "unknown vehicle '" + name + "' for --vehicle (tarvik --list-vehicles lists them)";
  }
  o.vehicle = vehicle;
  o.vehicleParameter = vehicle->parameter ? vehicle->parameter->standard : 0;
  if (colon == std::string::npos) return std::nullopt;
  const std::string text = value.substr(colon + 1);
  const std::string option = "--vehicle " + std::string(vehicle->name);
  if (!vehicle->parameter) return option + " takes no parameter, not '" + text + "'";
  long double parameter = 0;
  if (!ParseRealToken(text, parameter)) return "bad number '" + text + "' for " + option;
  if (const std::optional<std::string> fault = ParameterFault(*vehicle->parameter, parameter)) {
    return option + ": " + *fault + ", not " + text;
  }
  o.vehicleParameter = parameter;
  return std::nullopt;
}

// The FORMAT words of --export, for its usage error.
std::string ExportFormatWords() {
  std::string words;
  for (const ExportFormat& format : ExportFormats()) {
    words += (words.empty() ? "" : ", ") + std::string(format.word);
  }
  return words;
}

// Stores --export FORMAT FILE; the error text when either is bad.
std::optional<std::string> AddExport(TarvikOptions& o, const std::string& word,
                                     const std::string& file) {
  const ExportFormat* format = FindExportFormat(word);
  if (format == nullptr) {
    return "unknown export format '" + word + "' for --export (" + ExportFormatWords() + ")";
  }
  if (file.empty()) return "empty file name for --export";
  o.exports.push_back({format, OutputPath(file)});
  return std::nullopt;
}

// Stores the value of an option that takes one; the error text when the value is bad.
std::optional<std::string> SetValue(TarvikOptions& o, const std::string& option,
                                    const std::string& value) {
  if (option == "--vehicle") return SetVehicle(o, value);
  if (option == "--sweep") return SetSweep(o, value);
  if (option == "--search") return SetSearch(o, value);
  if (option == "--search-angles") return SetSearchAngles(o, value);
  if (option == "--search-parameter") return SetSearchParameter(o, value);
  if (option == "--response") {
    o.responses.push_back(value);
    return std::nullopt;
  }
  if (option == "--threads") {
    int threads = 0;
    if (!SearchCount(value, threads) || threads > 1024) {
      return "bad --threads '" + value + "' (wanted 1 to 1024)";
    }
    o.threads = threads;
    return std::nullopt;
  }
  if (option == "--influence" || option == "--unit-load-deck" || option == "--search-result" ||
      option == "--search-job") {
    if (value.empty()) return "empty file name for " + option;
    (option == "--influence"        ? o.influenceFile
     : option == "--unit-load-deck" ? o.unitLoadDeck
     : option == "--search-result"  ? o.searchResult
                                    : o.searchJob) = value;
    return std::nullopt;
  }
  if (option == "--lane-load") return SetLaneLoad(o, value);
  if (option == "--disk") {
    o.diskRun = true;
    o.diskFile = value;
  } else if (option == "--report") {
    o.reportFile = OutputPath(value);
  } else if (option == "--plot") {
    o.plotFile = value;
    if (value.empty()) return "empty file name for --plot";
  } else if (option == "--plot-position") {
    const std::optional<int> number = PositionNumber(value);
    if (!number) return "bad --plot-position '" + value + "' (wanted a position number or all)";
    o.plotPosition = *number;
  } else if (option == "--run-time") {
    o.runTime = ParseRunTime(value);
    if (!o.runTime) return "bad --run-time '" + value + "' (wanted \"YYYY-MM-DD HH:MM:SS\")";
  } else if (option == "--export-dof") {
    if (value != "3" && value != "6") return "bad --export-dof '" + value + "' (3 or 6)";
    o.exportDof = value[0] - '0';
  } else if (option == "--export-sign") {
    if (value != "down" && value != "up") return "bad --export-sign '" + value + "' (down or up)";
    o.exportSign = value == "down" ? LoadSign::Down : LoadSign::Up;
  } else {
    const std::optional<int> count = DigitCount(value);
    if (!count) return "bad number '" + value + "' for " + option;
    (option == "--before" ? o.before : o.after) = *count;
  }
  if ((option == "--disk" || option == "--report") && value.empty()) {
    return "empty file name for " + option;
  }
  return std::nullopt;
}

// What does not go together among the search's options.
std::optional<std::string> SearchOptionsFault(const TarvikOptions& o) {
  std::vector<std::string> names;
  for (const std::string& text : o.responses) {
    try {
      const std::string name = ParseCalculixResponse(text).name;
      if (std::find(names.begin(), names.end(), name) != names.end()) {
        return "--response: the response " + name + " is named twice";
      }
      names.push_back(name);
    } catch (const InfluenceError& e) {
      return std::string("--response: ") + e.what();
    }
  }
  if (!o.unitLoadDeck.empty()) {
    if (o.responses.empty()) return "--unit-load-deck needs at least one --response";
    if (o.search || !o.influenceFile.empty()) {
      return "--unit-load-deck writes the deck only: no --search or --influence with it";
    }
    return std::nullopt;
  }
  if (!o.responses.empty() && o.influenceFile.empty()) {
    return "--response goes with --influence FILE.dat or --unit-load-deck FILE";
  }
  if (o.search && o.influenceFile.empty()) return "--search needs --influence FILE";
  if (!o.influenceFile.empty() && !o.search) return "--influence goes with --search";
  if (!o.search && (!o.searchAngles.empty() || o.searchParameter || o.searchOnGrid ||
                    !o.searchResult.empty() || !o.searchJob.empty() || o.threads != 0)) {
    return "--search-angles, --search-parameter, --search-on-grid, --search-result, "
           "--search-job and --threads go with --search";
  }
  if (o.laneLoadAdverse && !o.search) {
    return "--lane-load-adverse goes with --search: a run loads the lane where adverse as the "
           "ADVERSE lines of the job's .lanes side file ask (--search-job writes them)";
  }
  if (o.searchParameter) {
    if (o.vehicle == nullptr || !o.vehicle->parameter) {
      return "--search-parameter needs --vehicle with a library vehicle that takes a parameter";
    }
    const TarvikOptions::ParameterRange& r = *o.searchParameter;
    for (int k = 0; k < r.np; ++k) {
      const Real48 p = r.p0 + static_cast<long double>(k) * r.dp;
      if (const std::optional<std::string> fault = ParameterFault(*o.vehicle->parameter, p)) {
        return "--search-parameter: " + *fault + ", not " + GeneralRealText(p);
      }
    }
  }
  if (o.search) {
    const long long parameters = o.searchParameter ? o.searchParameter->np : 1;
    const long long angles =
        o.searchAngles.empty() ? 2 : static_cast<long long>(o.searchAngles.size());
    const long double positions =
        static_cast<long double>(o.search->nx) * o.search->ny * angles * parameters;
    if (positions > kMaxSearchPositions) {
      return "the search would place the vehicle at " + GeneralRealText(positions) +
             " positions, more than " + std::to_string(kMaxSearchPositions);
    }
  }
  if (o.search && (o.diskRun || !o.exports.empty() || !o.plotFile.empty() || o.sweep)) {
    return "--search writes its own results: no --disk, --export, --plot or --sweep with it";
  }
  return std::nullopt;
}

}  // namespace

ParsedCommandLine ParseTarvikArguments(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  TarvikOptions& o = parsed.options;
  bool haveJob = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    if (arg == "--help") {
      parsed.request = TarvikRequest::Help;
      return parsed;
    }
    if (arg == "--version") {
      parsed.request = TarvikRequest::Version;
      return parsed;
    }
    if (arg == "--list-vehicles") {
      parsed.request = TarvikRequest::ListVehicles;
      return parsed;
    }
    if (SetFlag(o, arg)) continue;
    if (arg == "--export") {
      if (i + 2 >= arguments.size()) return UsageError("option --export needs FORMAT and FILE");
      if (auto error = AddExport(o, arguments[i + 1], arguments[i + 2])) return UsageError(*error);
      i += 2;
      continue;
    }
    if (TakesValue(arg)) {
      if (i + 1 == arguments.size()) return UsageError("option " + arg + " needs a value");
      if (auto error = SetValue(o, arg, arguments[++i])) return UsageError(*error);
      continue;
    }
    if (arg.size() > 1 && arg[0] == '-') return UsageError("unknown option '" + arg + "'");
    if (haveJob) return UsageError("only one JOBFILE, not also '" + arg + "'");
    if (arg.empty()) return UsageError("empty JOBFILE");
    o.jobFile = arg;
    haveJob = true;
  }
  if (!haveJob) return UsageError("missing JOBFILE");
  if (o.plotPosition && o.plotFile.empty()) {
    return UsageError("--plot-position goes with --plot FILE");
  }
  if (o.plotFile == "-" && o.plotPosition == 0) {
    return UsageError("--plot - draws one picture to standard output, not --plot-position all");
  }
  if (auto error = SearchOptionsFault(o)) return UsageError(*error);
  if (o.before > kMaxDigitsBefore) {
    return UsageError("--before must be 0 to " + std::to_string(kMaxDigitsBefore));
  }
  const int maxAfter = MaxDigitsAfter(o.Format());
  if (o.after > maxAfter) {
    return UsageError("--after must be 0 to " + std::to_string(maxAfter) +
                      (o.exponent ? " with --exponent" : ""));
  }
  return parsed;
}

std::string TarvikUsageText() {
  return "Usage: tarvik [OPTIONS] JOBFILE\n"
         "Runs the analysis of one job file without a window: the report as Analyse >\n"
         "Output to Screen writes it, or with --disk also the node-load file as Analyse >\n"
         "Output to Disk writes it. A relative node file name is looked up in the folder\n"
         "of JOBFILE.\n"
         "\n"
         "Report:\n"
         "  --nodes              list the node co-ordinates\n"
         "  --allotment          list the wheel allotment to nodes\n"
         "  --ordinates          list the global ordinates of the wheels\n"
         "  --report FILE        write the report to FILE (default TARV2OUT.TXT here; -\n"
         "                       for standard output)\n"
         "  --run-time \"YYYY-MM-DD HH:MM:SS\"\n"
         "                       the moment of the run stamp (default: now)\n"
         "\n"
         "Disk run:\n"
         "  --disk FILE          write the node loads (NODELOADS blocks) to FILE (- for\n"
         "                       standard output)\n"
         "  --commas             a comma after each value\n"
         "  --no-load-case       no grillage load case number at the start of a line\n"
         "  --moments            node moments (0 values)\n"
         "  --captions           captions FX=, FY=, FZ= before the values\n"
         "  --exponent           exponent format (default: floating point)\n"
         "  --before N           digits before the point, 0 to 7 (default 5)\n"
         "  --after N            digits after the point, 0 to 7, with --exponent 0 to 14\n"
         "                       (default 3)\n"
         "\n"
         "Load plan:\n"
         "  --plot FILE          draw the load plan of a position (node loads, wheels on\n"
         "                       and off the grid, totals) as an SVG picture in FILE\n"
         "                       (- for standard output)\n"
         "  --plot-position N    the position drawn, in run order (default 1); all draws\n"
         "                       every position, position N into FILE with -N before\n"
         "                       its extension\n"
         "\n"
         "Vehicle:\n"
         "  --vehicle NAME[:PARAMETER]\n"
         "                       the run uses a library vehicle in place of the job's\n"
         "                       wheels: M1600 and S1600 (the gap G, default 6.25), W80,\n"
         "                       LM1 (the lane number, default 1), LM2, HL93-TRUCK (the\n"
         "                       rear spacing R, default 4.3), HL93-TANDEM; any case\n"
         "  --list-vehicles      list the library vehicles, their parameters and totals\n"
         "\n"
         "Lane load and contact areas:\n"
         "  --lane-load PRESSURE,WIDTH[,FROM,TO]\n"
         "                       add to every position a strip of PRESSURE, WIDTH wide,\n"
         "                       centred on the vehicle's centre line (V = 0), along the\n"
         "                       vehicle over the whole grid or from U = FROM to U = TO\n"
         "  --lane-load code[,WIDTH]\n"
         "                       the same with the code's lane load of the library\n"
         "                       vehicle (LM1 by its lane number); WIDTH for a code that\n"
         "                       gives a load per metre over a lane of unconfirmed width;\n"
         "                       with LM1 or HL-93 it takes the place of the code's width\n"
         "  --contact-patches    spread each library wheel over its code's contact area\n"
         "\n"
         "Sweep:\n"
         "  --sweep DX,DY,COUNT  follow each position by COUNT - 1 copies of itself, copy i\n"
         "                       moved by i x (DX, DY), with \" +i\" after the title and\n"
         "                       load case c + i x S (c the position's, S the largest minus\n"
         "                       the smallest load case of the job, plus 1), COUNT 1 to\n"
         "                       10000; the positions are numbered in run order\n"
         "\n"
         "Influence search (no analysis and no report; see the help, \"Finding the\n"
         "governing positions\"):\n"
         "  --influence FILE     the influence ordinates: a CSV file \"node,NAME,...\", one\n"
         "                       row per node, or with --response the .dat file CalculiX\n"
         "                       printed for the unit-load deck\n"
         "  --response NAME=U3@N[+N...]  or  NAME=RF3@N[+N...]\n"
         "                       a response of the CalculiX output: a displacement or force\n"
         "                       component (1, 2 or 3) at a node or summed over nodes\n"
         "  --unit-load-deck FILE\n"
         "                       write the CalculiX deck of unit loads for the responses\n"
         "  --search X0,DX,NX,Y0,DY,NY\n"
         "                       the reference point at X0 + i x DX, Y0 + j x DY (i < NX,\n"
         "                       j < NY): every response's largest and smallest value;\n"
         "                       with --lane-load (or the job's kept lane load) the lane at\n"
         "                       every position, as a run of it loads it\n"
         "  --search-angles A,...  the angles (default: the first position's and + 180)\n"
         "  --search-parameter P0,DP,NP\n"
         "                       the --vehicle parameter values P0 + k x DP, k < NP\n"
         "  --search-on-grid     only positions with every wheel on the grid count\n"
         "  --search-result FILE the table of extremes (CSV)\n"
         "  --lane-load-adverse  the lane loaded, for each response's largest (smallest)\n"
         "                       value, only where its ordinate is above (below) 0 (none\n"
         "                       where it is 0 or off the grid)\n"
         "  --search-job FILE    a job of the governing positions (with the lane load\n"
         "                       searched kept beside it, and with --lane-load-adverse a\n"
         "                       position for each extreme, its ADVERSE line beside it)\n"
         "  --threads N          threads of the search (default: every core)\n"
         "\n"
         "Export (with or without --disk; --export may be given several times):\n"
         "  --export FORMAT FILE also write the node loads of the run to FILE in FORMAT:\n"
         "                       " +
         ExportFormatList(false) +
         "\n"
         "                       (FILE - for standard output)\n"
         "  --export-dof N       values per node in the OpenSees formats, 3 or 6 (default 6);\n"
         "                       3 fits a three-dimensional model of three DOF a node\n"
         "  --export-sign down|up\n"
         "                       down (default): each load negated, acting downward in a\n"
         "                       model whose vertical axis points up; up: as the run gives\n"
         "                       it, for a model whose vertical axis points down\n"
         "\n"
         "  --help               show this text\n"
         "  --version            show the version\n"
         "\n"
         "Exit status: 0 normal termination; 1 fatal stop in the analysis (a floating point\n"
         "overflow included); 2 usage error; 3 the job file could not be read (no report\n"
         "written); 4 input/output error during the run.\n";
}

std::string OutputPath(const std::string& file) { return file == "-" ? "/dev/stdout" : file; }

std::string TarvikVersionText() { return "tarvik (Meldoran) " MELDORAN_VERSION "\n"; }

namespace {

// The totals of a vehicle over its parameter: one when it does not change them ("1440 kN"),
// else each whole value's ("600 kN (n = 1), 400 kN (n = 2), 200 kN (n = 3)").
std::string TotalsText(const StandardVehicle& vehicle) {
  auto total = [&](long double parameter) {
    JobData data;
    FillLibraryVehicle(data, vehicle, parameter);
    return WheelLoadTotal(data);
  };
  if (!vehicle.parameter) return GeneralRealText(total(0)) + " kN";
  const VehicleParameter& p = *vehicle.parameter;
  if (total(p.min) == total(p.max) || p.decimals != 0) {
    return GeneralRealText(total(p.standard)) + " kN";
  }
  std::string text;
  for (long double n = p.min; n <= p.max; n += 1) {
    if (!text.empty()) text += ", ";
    text +=
        GeneralRealText(total(n)) + " kN (" + std::string(p.name) + " = " + ParameterText(n) + ")";
  }
  return text;
}

}  // namespace

std::string TarvikVehicleListText() {
  std::string text = "Library vehicles for --vehicle NAME[:PARAMETER], wheel loads only (kN, m):\n";
  const std::string indent(14, ' ');
  for (const StandardVehicle* vehicle : LibraryVehicles()) {
    const std::string name(vehicle->name);
    text += "\n" + name +
            std::string(indent.size() - std::min(name.size(), indent.size() - 1), ' ') +
            std::string(vehicle->title) + ", " + std::string(vehicle->code) + "\n";
    if (const std::optional<VehicleParameter>& p = vehicle->parameter) {
      const std::string symbol(p->name);
      text += indent + name + ":" + symbol + " with " + symbol + " " + ParameterText(p->min) +
              " to " + ParameterText(p->max) + (p->unit.empty() ? "" : " " + std::string(p->unit)) +
              " (default " + ParameterText(p->standard) + "), " +
              (p->decimals == 0 ? "a whole number" : "to the millimetre") + ":\n" + indent +
              "  the " + std::string(p->meaning) + "\n";
    } else {
      text += indent + name + " (no parameter)\n";
    }
    JobData wheels;
    FillLibraryVehicle(wheels, *vehicle, vehicle->parameter ? vehicle->parameter->standard : 0);
    text += indent + "total " + TotalsText(*vehicle) + ", " + IntText(wheels.WheelCount) +
            (wheels.WheelCount == 1 ? " wheel\n" : " wheels\n");
    text += indent +
            (vehicle->laneLoad.empty() ? std::string("no lane load")
                                       : "lane load to apply: " + std::string(vehicle->laneLoad)) +
            "\n";
  }
  return text;
}

}  // namespace meldoran
