#include "cli/tarvik_search.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analysis/adverse_lanes.h"
#include "analysis/analysis_run.h"
#include "analysis/area_loads.h"
#include "analysis/calculix_influence.h"
#include "analysis/influence.h"
#include "analysis/influence_search.h"
#include "analysis/lane_bounds.h"
#include "analysis/node_file.h"
#include "analysis/run_job.h"
#include "analysis/search_bounds.h"
#include "analysis/search_evaluation.h"
#include "analysis/search_results.h"
#include "cli/batch_platform.h"
#include "cli/tarvik_plot.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/number_text.h"
#include "common/text_case.h"
#include "job/job_data.h"
#include "job/area_loads_file.h"
#include "job/job_file.h"
#include "vehicles/vehicle_library.h"

namespace meldoran {

namespace {

// One line of standard error, a control character of a file name it gives shown escaped, as
// every other message of tarvik shows it.
void PrintLine(const std::string& text) {
  std::fputs(HeaderFileName(text).c_str(), stderr);
  std::fputc('\n', stderr);
}

// The parameter values searched: --search-parameter's, else the one of --vehicle; none for a
// vehicle without a parameter or the job's own wheels.
std::vector<Real48> SearchedParameters(const TarvikOptions& o) {
  std::vector<Real48> values;
  if (o.vehicle == nullptr || !o.vehicle->parameter) return values;
  if (!o.searchParameter) return {Real48(o.vehicleParameter)};
  const TarvikOptions::ParameterRange& r = *o.searchParameter;
  for (int k = 0; k < r.np; ++k) values.push_back(r.p0 + static_cast<long double>(k) * r.dp);
  return values;
}

// The job with the vehicle of parameter value p (an index of parameters) in place of its own.
JobData WithVehicle(JobData data, const TarvikOptions& o, const std::vector<Real48>& parameters,
                    int p) {
  if (o.vehicle != nullptr) {
    FillLibraryVehicle(data, *o.vehicle,
                       parameters.empty() ? Real48(0) : parameters[static_cast<std::size_t>(p)]);
  }
  return data;
}

std::vector<CalculixResponse> Responses(const TarvikOptions& o) {
  std::vector<CalculixResponse> responses;
  for (const std::string& text : o.responses) responses.push_back(ParseCalculixResponse(text));
  return responses;
}

// The files the command writes (the governing job's side file among them), each refused when
// it would go over an input of the run (the job file, its side file, the node data file, the
// ordinate file) or over another of them.
std::optional<std::string> OutputFault(const JobData& job, const TarvikOptions& o) {
  const std::string nodeFile =
      NodeFilePath(UpperCaseAscii(job.NodeFileName.str()), FolderOf(o.jobFile));
  std::vector<std::string> files = {o.unitLoadDeck, o.searchResult, o.searchJob};
  // The governing job's side file is written beside it.
  if (!o.searchJob.empty()) {
    if (SameFilePath(o.searchJob, AreaLoadsPath(o.searchJob))) {
      return "Cannot write file " + o.searchJob +
             ": it is the governing job, whose side file takes its name with .lanes";
    }
    files.push_back(AreaLoadsPath(o.searchJob));
  }
  std::vector<std::string> outputs;
  for (const std::string& file : files) {
    if (file.empty()) continue;
    if (SameFilePath(file, o.jobFile)) {
      return "Cannot write file " + file + ": it is the job file of the run";
    }
    if (SameFilePath(file, AreaLoadsPath(o.jobFile))) {
      return "Cannot write file " + file + ": it is the lane-load side file of the run";
    }
    const std::optional<std::string> found = FindFileIgnoringCase(nodeFile);
    if ((found && SameFilePath(file, *found)) || FoundIgnoringCaseAs(file, nodeFile)) {
      return "Cannot write file " + file + ": it is the node data file of the run";
    }
    if (!o.influenceFile.empty() && SameFilePath(file, o.influenceFile)) {
      return "Cannot write file " + file + ": it is the ordinate file of the search";
    }
    for (const std::string& other : outputs) {
      if (SameFilePath(file, other)) return "Cannot write file " + file + " twice";
    }
    outputs.push_back(file);
  }
  return std::nullopt;
}

// --search-job: the governing positions of each parameter value in a job of its own, the
// first value's in FILE, the next ones' in FILE with -2, -3, ... before its extension.
void WriteGoverningJobs(const TarvikOptions& o, const JobData& asRead, const SearchSpace& space,
                        const Influence& influence, const SearchResult& result) {
  // A lane loaded where adverse is another load for each extreme: each governs a position.
  const bool adverse = o.laneLoadAdverse && o.laneLoad;
  const std::vector<GoverningPosition> governing = GoverningPositions(influence, result, adverse);
  std::vector<int> order;
  std::map<int, std::vector<GoverningPosition>> byParameter;
  for (const GoverningPosition& g : governing) {
    if (!byParameter.contains(g.where.parameter)) order.push_back(g.where.parameter);
    byParameter[g.where.parameter].push_back(g);
  }
  if (order.empty()) order.push_back(0);
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::string file =
        k == 0 ? o.searchJob : PlotFileOfPosition(o.searchJob, static_cast<int>(k + 1));
    const std::vector<GoverningPosition>& positions = byParameter[order[k]];
    AtomicWriteFile(file, GoverningJobText(WithVehicle(asRead, o, space.parameters, order[k]),
                                           space, positions));
    // The lane load and contact patches searched kept beside the governing job, so a run of it
    // loads the same; without either, a side file left there from before is taken away.
    AreaLoadChoice kept{.lane = o.laneLoad, .contactPatches = o.contactPatches};
    if (adverse) {
      // Each position's lane loaded where adverse to the extreme it governs, the response
      // named as the search read it.
      const std::string ordinates = OrdinateFileForSideFile(o.influenceFile, file);
      for (std::size_t p = 0; p < positions.size() && p < static_cast<std::size_t>(kMaxPositions);
           ++p) {
        const GoverningPosition& g = positions[p];
        kept.adverse.push_back(AdverseLaneLine{
            .position = static_cast<int>(p + 1),
            .largest = g.largest,
            .response = o.responses.empty() ? influence.names[g.response] : o.responses[g.response],
            .file = ordinates});
      }
    }
    WriteAreaLoads(file, kept);
    const std::size_t written = std::min<std::size_t>(positions.size(), kMaxPositions);
    std::string line = "Governing job: " + file + ", " + std::to_string(written) +
                       (written == 1 ? " position" : " positions");
    if (!space.parameters.empty()) {
      line +=
          ", parameter " + GeneralRealText(space.parameters[static_cast<std::size_t>(order[k])]);
    }
    if (positions.size() > static_cast<std::size_t>(kMaxPositions)) {
      line += "; " + std::to_string(positions.size()) + " positions govern, a job holds " +
              std::to_string(kMaxPositions) + ": the first " + std::to_string(kMaxPositions) +
              " in the table's order are written";
    }
    std::printf("%s\n", line.c_str());
  }
}

}  // namespace

int RunTarvikSearch(const TarvikOptions& o) {
  StderrMessages messages;
  Job asRead;
  if (ReadJobFile(asRead, messages, o.jobFile).failed) return kJobFileNotRead;
  const std::vector<Real48> parameters = SearchedParameters(o);
  const JobData job = WithVehicle(asRead.data, o, parameters, 0);
  const GridModelLoad load = LoadGridModel(job, FolderOf(o.jobFile));
  if (!load.model) {
    PrintLine(load.stop->BoxText());
    return load.stop->kind == AnalysisStop::Kind::Io ? kRunError : kFatalStop;
  }
  const GridModel& grid = *load.model;
  if (const std::optional<std::string> fault = OutputFault(asRead.data, o)) {
    PrintLine(*fault);
    return kRunError;
  }
  const std::vector<NodeNo> nodes(grid.nodes.NodeNumber.begin() + 1,
                                  grid.nodes.NodeNumber.begin() + 1 + grid.nodes.NodeCount);
  try {
    if (!o.unitLoadDeck.empty()) {
      AtomicWriteFile(
          o.unitLoadDeck,
          UnitLoadDeckText(nodes, grid.nodes.VerticalAxis, grid.nodes.NodeFileTitle.str(),
                           Responses(o), ExportedUnitLoad(ExportOptions{.sign = o.exportSign})));
      return kNormalTermination;
    }
    const Influence influence = o.responses.empty()
                                    ? ReadInfluenceCsv(o.influenceFile, nodes)
                                    : ReadCalculixInfluence(o.influenceFile, nodes, Responses(o));
    SearchSpace space{.x0 = o.search->x0,
                      .dx = o.search->dx,
                      .nx = o.search->nx,
                      .y0 = o.search->y0,
                      .dy = o.search->dy,
                      .ny = o.search->ny,
                      .angles = o.searchAngles,
                      .parameters = parameters,
                      .onGridOnly = o.searchOnGrid};
    if (space.angles.empty()) {
      const Real48 first = job.PositionCount > 0 ? job.PosAngle[1] : Real48(0);
      space.angles = {first, Real48(static_cast<long double>(first) + 180)};
    }
    std::vector<FactoredWheels> vehicles;
    std::vector<LaneLoadFigures> lanes;
    std::vector<std::optional<WheelContact>> contacts;
    for (int p = 0; p < space.ParameterCount(); ++p) {
      const JobData withVehicle = WithVehicle(job, o, parameters, p);
      vehicles.push_back(FactorWheels(withVehicle));
      if (!o.laneLoad && !o.contactPatches) continue;
      // The lane load's figures and the wheels' contact area as a run of this vehicle works
      // them out (a code's lane load can depend on the vehicle's parameter).
      const AreaLoadSetup areas = PrepareAreaLoads(withVehicle, o.laneLoad, o.contactPatches);
      if (areas.stop) {
        PrintLine(areas.stop->BoxText());
        return kFatalStop;
      }
      if (o.laneLoad) lanes.push_back(*areas.lane);
      if (o.contactPatches) contacts.push_back(areas.contact);
    }
    // Blanks, or '=' in a CSV column's name, would not read back from an ADVERSE line.
    if (o.laneLoadAdverse && !o.searchJob.empty()) {
      for (std::size_t r = 0; r < influence.names.size(); ++r) {
        const std::string& name = o.responses.empty() ? influence.names[r] : o.responses[r];
        if (name.find_first_of(" \t") != std::string::npos ||
            (o.responses.empty() && name.find('=') != std::string::npos)) {
          PrintLine("--search-job with --lane-load-adverse: the response '" + name +
                    "' cannot be named in an ADVERSE line of the side file (no blanks, and no '='"
                    " in a column's name)");
          return kRunError;
        }
      }
    }
    const GridEvaluator evaluator(
        load.model, vehicles, lanes,
        o.laneLoadAdverse ? std::make_shared<const Influence>(influence) : nullptr, contacts);
    const int threads = o.threads > 0 ? o.threads : DefaultSearchThreads();
    const auto start = std::chrono::steady_clock::now();
    // The wheels' block bounds (their reach grown by any contact patches), widened by what a
    // lane load can add.
    const std::unique_ptr<BlockBounds> bounds =
        LaneBounds::Make(MakeBlockBounds(load.model, vehicles, influence, threads, contacts),
                         load.model, vehicles, lanes, influence, o.laneLoadAdverse,
                         evaluator.sharedRegions());
    const SearchResult result = SearchGoverningPositions(space, influence, evaluator, bounds.get(),
                                                         SearchOptions{.threads = threads});
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!o.searchResult.empty()) {
      AtomicWriteFile(o.searchResult, SearchResultCsv(space, influence, result));
    }
    std::fputs(SearchSummaryText(space, influence, result, seconds, threads).c_str(), stdout);
    if (!o.searchJob.empty()) WriteGoverningJobs(o, asRead.data, space, influence, result);
  } catch (const InfluenceError& e) {
    PrintLine(e.what());
    return kRunError;
  } catch (const IoError& e) {
    PrintLine(e.what());
    return kRunError;
  } catch (const FloatOverflow& e) {
    PrintLine(e.what());
    return kFatalStop;
  }
  return kNormalTermination;
}

}  // namespace meldoran
