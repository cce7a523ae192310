#include "analysis/adverse_lanes.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

#include "analysis/analysis_run.h"
#include "analysis/calculix_influence.h"
#include "analysis/influence.h"
#include "analysis/node_file.h"
#include "analysis/node_table.h"
#include "common/errors.h"
#include "common/text_case.h"

namespace meldoran {

std::string AdverseOrdinatePath(const AdverseLaneLine& line, const std::string& jobFolder) {
  const std::filesystem::path given(line.file);
  return given.is_absolute() || jobFolder.empty()
             ? line.file
             : (std::filesystem::path(jobFolder) / given).string();
}

AdverseLanes ReadAdverseLanes(std::span<const AdverseLaneLine> lines, const std::string& shownName,
                              const std::string& jobFolder, std::span<const NodeNo> nodeNumbers,
                              Count positionCount) {
  AdverseLanes lanes(static_cast<std::size_t>(positionCount));
  // Each CSV file read once.
  std::map<std::string, Influence> csvFiles;
  for (const AdverseLaneLine& a : lines) {
    const auto refuse = [&](const std::string& why) {
      throw AreaLoadsError(shownName + " line " + std::to_string(a.line) + ": " + why);
    };
    if (a.position < 1 || a.position > positionCount) {
      refuse("position " + std::to_string(a.position) + " is not a position of the job (it has " +
             std::to_string(positionCount) + ")");
    }
    const std::string path = AdverseOrdinatePath(a, jobFolder);
    auto lane = std::make_shared<AdverseLane>();
    lane->sign = a.largest ? 1 : -1;
    std::string name;
    try {
      if (a.response.find('=') != std::string::npos) {
        const CalculixResponse response = ParseCalculixResponse(a.response);
        name = response.name;
        lane->ordinates = ReadCalculixInfluence(path, nodeNumbers, {response}).ordinates.front();
      } else {
        name = a.response;
        auto found = csvFiles.find(path);
        if (found == csvFiles.end()) {
          found = csvFiles.emplace(path, ReadInfluenceCsv(path, nodeNumbers)).first;
        }
        const Influence& influence = found->second;
        const auto column = std::find(influence.names.begin(), influence.names.end(), a.response);
        if (column == influence.names.end()) {
          refuse("the ordinate file " + path + " has no response " + a.response);
        }
        lane->ordinates = influence.ordinates[static_cast<std::size_t>(column - influence.names.begin())];
      }
    } catch (const InfluenceError& e) {
      refuse(e.what());
    } catch (const IoError& e) {
      refuse(std::string("the ordinate file cannot be read: ") + e.what());
    }
    lane->text = "where " + name + "'s ordinate is " + (a.largest ? "above" : "below") + " 0";
    lanes[static_cast<std::size_t>(a.position - 1)] = std::move(lane);
  }
  return lanes;
}

AdverseLanes ReadAdverseLanesOfJob(const JobData& job, const std::string& jobFolder,
                                   std::span<const AdverseLaneLine> lines,
                                   const std::string& shownName) {
  if (lines.empty()) return {};
  auto nodes = std::make_unique<NodeTable>();
  if (ReadNodeTable(NodeFilePath(UpperCaseAscii(job.NodeFileName.str()), jobFolder), *nodes)) {
    return {};
  }
  const std::vector<NodeNo> numbers(nodes->NodeNumber.begin() + 1,
                                    nodes->NodeNumber.begin() + 1 + nodes->NodeCount);
  return ReadAdverseLanes(lines, shownName, jobFolder, numbers,
                          std::min<Count>(job.PositionCount, kMaxPositions));
}

std::vector<RunPosition> PositionsWithAdverseLanes(const JobData& job, const AdverseLanes& lanes) {
  std::vector<RunPosition> positions = JobPositions(job);
  for (std::size_t p = 0; p < positions.size() && p < lanes.size(); ++p) {
    positions[p].adverse = lanes[p];
  }
  return positions;
}

std::string OrdinateFileForSideFile(const std::string& ordinateFile, const std::string& jobFile) {
  std::error_code error;
  const std::filesystem::path file = std::filesystem::absolute(ordinateFile, error).lexically_normal();
  if (error) return ordinateFile;
  const std::filesystem::path folder =
      std::filesystem::absolute(jobFile, error).lexically_normal().parent_path();
  if (error) return file.string();
  const std::filesystem::path relative = file.lexically_relative(folder);
  return relative.empty() ? file.string() : relative.string();
}

}  // namespace meldoran
