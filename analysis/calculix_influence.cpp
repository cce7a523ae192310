#include "analysis/calculix_influence.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "analysis/node_file.h"
#include "common/files.h"
#include "common/text_case.h"

namespace meldoran {

namespace {

constexpr const char* kDisplacementSet = "MELDORAN_U";
constexpr const char* kForceSet = "MELDORAN_RF";
// CalculiX reads at most 16 entries on a data line.
constexpr int kSetEntriesPerLine = 16;

std::string Upper(std::string_view text) { return UpperCaseAscii(std::string(text)); }

[[noreturn]] void Refuse(std::string_view text, const std::string& what) {
  throw InfluenceError("response '" + std::string(text) + "': " + what);
}

// The nodes the responses read of one quantity, in increasing order.
std::set<NodeNo> NodesOf(const std::vector<CalculixResponse>& responses,
                         CalculixResponse::Quantity quantity) {
  std::set<NodeNo> nodes;
  for (const CalculixResponse& response : responses) {
    if (response.quantity == quantity) nodes.insert(response.nodes.begin(), response.nodes.end());
  }
  return nodes;
}

void AppendNodeSet(std::string& text, const char* name, const std::set<NodeNo>& nodes) {
  if (nodes.empty()) return;
  text += std::string("*NSET, NSET=") + name + "\n";
  int onLine = 0;
  for (const NodeNo node : nodes) {
    text += (onLine == 0 ? "" : ", ") + std::to_string(node);
    if (++onLine == kSetEntriesPerLine) {
      text += "\n";
      onLine = 0;
    }
  }
  if (onLine > 0) text += "\n";
}

// The values printed in one step: node -> its three components, per set.
using StepValues = std::map<NodeNo, std::array<double, 3>>;

struct PrintedBlocks {
  std::vector<StepValues> displacements, forces;
  std::vector<int> displacementLines, forceLines;  // the line of each block's heading
};

bool ParseRow(std::string_view line, NodeNo& node, std::array<double, 3>& values) {
  std::string text(line);
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || number < -32768 || number > 32767) return false;
  node = static_cast<NodeNo>(number);
  for (double& value : values) {
    char* start = end;
    value = std::strtod(start, &end);
    if (end == start) return false;
  }
  return text.find_first_not_of(" \t\r", static_cast<std::size_t>(end - text.c_str())) ==
         std::string::npos;
}

PrintedBlocks ReadPrintedBlocks(const std::string& content) {
  const std::string displacementHeading =
      std::string("displacements (vx,vy,vz) for set ") + kDisplacementSet + " and time";
  const std::string forceHeading =
      std::string("forces (fx,fy,fz) for set ") + kForceSet + " and time";
  PrintedBlocks blocks;
  StepValues* block = nullptr;
  bool rowsBegun = false;
  int lineNo = 0;
  for (std::size_t start = 0; start < content.size();) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    const std::string_view line(content.data() + start, end - start);
    start = end + 1;
    ++lineNo;
    if (line.find(displacementHeading) != std::string_view::npos) {
      block = &blocks.displacements.emplace_back();
      blocks.displacementLines.push_back(lineNo);
      rowsBegun = false;
      continue;
    }
    if (line.find(forceHeading) != std::string_view::npos) {
      block = &blocks.forces.emplace_back();
      blocks.forceLines.push_back(lineNo);
      rowsBegun = false;
      continue;
    }
    if (block == nullptr) continue;
    const bool blank = line.find_first_not_of(" \t\r") == std::string_view::npos;
    NodeNo node = 0;
    std::array<double, 3> values{};
    if (!blank && ParseRow(line, node, values)) {
      (*block)[node] = values;
      rowsBegun = true;
    } else if (!blank || rowsBegun) {
      block = nullptr;
    }
  }
  return blocks;
}

}  // namespace

double ExportedUnitLoad(const ExportOptions& options) {
  NodeLoadRun run{.verticalAxis = 'Z', .nodeNumbers = {1}};
  PositionLoads position{.number = 1, .title = "unit", .loadCase = 1, .wheelTotal = 1};
  position.loads.push_back(NodeLoadEntry{.slot = 1, .node = 1, .load = 1});
  run.positions.push_back(position);
  const std::string text = WriteCalculixNodeLoads(run, GroupLoadCases(run), options);
  // The keyword line, not a header comment that names it.
  const std::size_t loads = text.find("\n*CLOAD") + 1;
  const std::size_t line = text.find('\n', loads) + 1;
  const std::size_t value = text.rfind(',', text.find('\n', line)) + 1;
  return std::strtod(text.c_str() + value, nullptr);
}

CalculixResponse ParseCalculixResponse(std::string_view text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos || equals == 0) {
    Refuse(text, "expected NAME=U3@NODE or NAME=RF3@NODE+NODE...");
  }
  CalculixResponse response;
  response.name = std::string(text.substr(0, equals));
  if (response.name.find(',') != std::string::npos) Refuse(text, "a name holds no comma");
  const std::string what = Upper(text.substr(equals + 1));
  const std::size_t at = what.find('@');
  std::string_view quantity = std::string_view(what).substr(0, at);
  if (at == std::string::npos || quantity.size() < 2) {
    Refuse(text, "expected U1, U2, U3, RF1, RF2 or RF3 before '@' and the nodes after it");
  }
  const char component = quantity.back();
  quantity.remove_suffix(1);
  if (quantity != "U" && quantity != "RF") Refuse(text, "the quantity must be U or RF");
  if (component < '1' || component > '3') Refuse(text, "the component must be 1, 2 or 3");
  response.quantity = quantity == "U" ? CalculixResponse::kDisplacement : CalculixResponse::kForce;
  response.component = component - '0';
  std::string_view nodes = std::string_view(what).substr(at + 1);
  for (;;) {
    const std::size_t plus = nodes.find('+');
    const std::string_view item = nodes.substr(0, plus);
    int node = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), node);
    if (item.empty() || error != std::errc() || end != item.data() + item.size() || node < 1 ||
        node > 32767) {
      Refuse(text, "'" + std::string(item) + "' is not a node number from 1 to 32767");
    }
    response.nodes.push_back(static_cast<NodeNo>(node));
    if (plus == std::string_view::npos) break;
    nodes.remove_prefix(plus + 1);
  }
  return response;
}

std::string UnitLoadDeckText(std::span<const NodeNo> nodeNumbers, char verticalAxis,
                             std::string_view nodeFileTitle,
                             const std::vector<CalculixResponse>& responses, double unitLoad) {
  const int dof = VerticalDof(verticalAxis);
  if (dof == 0) {
    throw InfluenceError(std::string("the node data file's vertical axis '") + verticalAxis +
                         "' is none of X, Y and Z: no degree of freedom takes the unit loads");
  }
  if (responses.empty()) throw InfluenceError("the unit-load deck needs at least one response");
  const std::vector<NodeNo> nodes = DistinctNodes(nodeNumbers);
  for (const NodeNo node : nodes) {
    if (node < 1) {
      throw InfluenceError("node " + std::to_string(node) +
                           " of the node data file: CalculiX numbers nodes from 1");
    }
  }
  const std::set<NodeNo> known(nodes.begin(), nodes.end());
  for (const CalculixResponse& response : responses) {
    for (const NodeNo node : response.nodes) {
      if (!known.contains(node)) {
        throw InfluenceError("response " + response.name + ": node " + std::to_string(node) +
                             " is not in the node data file");
      }
    }
  }
  const std::set<NodeNo> displaced = NodesOf(responses, CalculixResponse::kDisplacement);
  const std::set<NodeNo> forced = NodesOf(responses, CalculixResponse::kForce);
  std::string text = "** Unit loads from Meldoran, for influence ordinates\n";
  std::string title;
  for (const char c : nodeFileTitle) title += (static_cast<unsigned char>(c) < 32 ? ' ' : c);
  text += "** Node file: " + title + ", vertical axis " + verticalAxis + "\n";
  const std::string load = LoadText(unitLoad);
  text += "** One static step per node of the node file, in its order (" +
          std::to_string(nodes.size()) + " steps): a load of " + load + " on DOF " +
          std::to_string(dof) + ",\n";
  text += "** as the CalculiX export writes a wheel's node load of 1; earlier point and\n";
  text += "** distributed loads are removed.\n";
  text += "** Include this file at the end of the model deck, run ccx, and give the .dat file\n";
  text += "** to tarvik --influence with the same --response options.\n";
  AppendNodeSet(text, kDisplacementSet, displaced);
  AppendNodeSet(text, kForceSet, forced);
  for (const NodeNo node : nodes) {
    text += "*STEP\n*STATIC\n*CLOAD, OP=NEW\n" + std::to_string(node) + ", " + std::to_string(dof) +
            ", " + load + "\n*DLOAD, OP=NEW\n";
    if (!displaced.empty()) text += std::string("*NODE PRINT, NSET=") + kDisplacementSet + "\nU\n";
    if (!forced.empty()) text += std::string("*NODE PRINT, NSET=") + kForceSet + "\nRF\n";
    text += "*END STEP\n";
  }
  return text;
}

Influence ReadCalculixInfluence(const std::string& path, std::span<const NodeNo> nodeNumbers,
                                const std::vector<CalculixResponse>& responses) {
  const PrintedBlocks blocks = ReadPrintedBlocks(ReadWholeFile(path));
  const std::vector<NodeNo> nodes = DistinctNodes(nodeNumbers);
  std::map<NodeNo, std::size_t> step;
  for (std::size_t k = 0; k < nodes.size(); ++k) step[nodes[k]] = k;
  const auto check = [&](const std::vector<StepValues>& printed, const char* set, bool needed) {
    if (!needed) return;
    if (printed.size() != nodes.size()) {
      throw InfluenceError(path + ": " + std::to_string(printed.size()) + " steps print the set " +
                           set + ", the node data file has " + std::to_string(nodes.size()) +
                           " nodes (a unit-load deck written for another node file?)");
    }
  };
  check(blocks.displacements, kDisplacementSet,
        !NodesOf(responses, CalculixResponse::kDisplacement).empty());
  check(blocks.forces, kForceSet, !NodesOf(responses, CalculixResponse::kForce).empty());
  Influence influence;
  for (const CalculixResponse& response : responses) {
    if (std::find(influence.names.begin(), influence.names.end(), response.name) !=
        influence.names.end()) {
      throw InfluenceError("the response " + response.name + " is named twice");
    }
    const bool displacement = response.quantity == CalculixResponse::kDisplacement;
    const std::vector<StepValues>& printed = displacement ? blocks.displacements : blocks.forces;
    const std::vector<int>& lines = displacement ? blocks.displacementLines : blocks.forceLines;
    std::vector<double> byStep(nodes.size());
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      for (const NodeNo node : response.nodes) {
        const auto value = printed[k].find(node);
        if (value == printed[k].end()) {
          throw InfluenceError(path + ": line " + std::to_string(lines[k]) + ", column 1: step " +
                               std::to_string(k + 1) + " prints no value of node " +
                               std::to_string(node) + " for the response " + response.name);
        }
        byStep[k] += value->second[static_cast<std::size_t>(response.component - 1)];
      }
      // CalculiX prints NaN for a model it could not solve.
      if (!std::isfinite(byStep[k]) || std::fabs(byStep[k]) > kMaxOrdinate) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.15G", byStep[k]);
        throw InfluenceError(path + ": line " + std::to_string(lines[k]) + ", column 1: step " +
                             std::to_string(k + 1) + " gives the response " + response.name +
                             (std::isfinite(byStep[k])
                                  ? " the value " + std::string(shown) + ", beyond 1E250"
                                  : std::string(" no finite value")));
      }
    }
    influence.names.push_back(response.name);
    std::vector<double>& ordinates = influence.ordinates.emplace_back(nodeNumbers.size());
    for (std::size_t s = 0; s < nodeNumbers.size(); ++s) {
      ordinates[s] = byStep[step[nodeNumbers[s]]];
    }
  }
  return influence;
}

}  // namespace meldoran
