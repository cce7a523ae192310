#include "analysis/influence.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <string_view>

#include "common/files.h"

namespace meldoran {

namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string_view> Cells(std::string_view line) {
  std::vector<std::string_view> cells;
  for (std::size_t start = 0;;) {
    const std::size_t comma = line.find(',', start);
    cells.push_back(Trimmed(line.substr(start, comma - start)));
    if (comma == std::string_view::npos) return cells;
    start = comma + 1;
  }
}

bool ParseNumber(std::string_view text, double& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool ParseNode(std::string_view text, NodeNo& node) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < -32768 ||
      value > 32767) {
    return false;
  }
  node = static_cast<NodeNo>(value);
  return true;
}

class CsvFault {
 public:
  explicit CsvFault(const std::string& path) : path_(path) {}
  [[noreturn]] void At(int line, int column, const std::string& what) const {
    throw InfluenceError(path_ + ": line " + std::to_string(line) + ", column " +
                         std::to_string(column) + ": " + what);
  }

 private:
  const std::string& path_;
};

}  // namespace

std::vector<NodeNo> DistinctNodes(std::span<const NodeNo> nodeNumbers) {
  std::vector<NodeNo> nodes;
  std::set<NodeNo> seen;
  for (const NodeNo node : nodeNumbers) {
    if (seen.insert(node).second) nodes.push_back(node);
  }
  return nodes;
}

Influence ReadInfluenceCsv(const std::string& path, std::span<const NodeNo> nodeNumbers) {
  const std::string content = ReadWholeFile(path);
  const CsvFault fault(path);
  std::set<NodeNo> known(nodeNumbers.begin(), nodeNumbers.end());
  Influence influence;
  std::map<NodeNo, std::vector<double>> rows;
  int lineNo = 0;
  int lastLine = 0;
  bool header = true;
  for (std::size_t start = 0; start < content.size();) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string_view line(content.data() + start, end - start);
    start = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Trimmed(line).empty()) continue;
    lastLine = lineNo;
    const std::vector<std::string_view> cells = Cells(line);
    if (header) {
      header = false;
      if (cells.front() != "node") fault.At(lineNo, 1, "the header must start with \"node\"");
      if (cells.size() < 2) fault.At(lineNo, 2, "the header names no response");
      std::set<std::string_view> names;
      for (std::size_t c = 1; c < cells.size(); ++c) {
        const int column = static_cast<int>(c) + 1;
        if (cells[c].empty()) fault.At(lineNo, column, "a response without a name");
        if (!names.insert(cells[c]).second) {
          fault.At(lineNo, column, "the response " + std::string(cells[c]) + " is named twice");
        }
        influence.names.emplace_back(cells[c]);
      }
      continue;
    }
    NodeNo node = 0;
    if (!ParseNode(cells.front(), node)) {
      fault.At(lineNo, 1, "'" + std::string(cells.front()) + "' is not a node number");
    }
    if (!known.contains(node)) {
      fault.At(lineNo, 1, "node " + std::to_string(node) + " is not in the node data file");
    }
    if (rows.contains(node)) fault.At(lineNo, 1, "node " + std::to_string(node) + " twice");
    if (cells.size() != influence.names.size() + 1) {
      const int column = static_cast<int>(std::min(cells.size(), influence.names.size() + 1)) + 1;
      fault.At(lineNo, column,
               std::to_string(cells.size()) + " cells where the header has " +
                   std::to_string(influence.names.size() + 1));
    }
    std::vector<double>& values = rows[node];
    values.resize(influence.names.size());
    for (std::size_t c = 1; c < cells.size(); ++c) {
      if (!ParseNumber(cells[c], values[c - 1])) {
        fault.At(lineNo, static_cast<int>(c) + 1,
                 "'" + std::string(cells[c]) + "' is not a number");
      } else if (std::fabs(values[c - 1]) > kMaxOrdinate) {
        fault.At(lineNo, static_cast<int>(c) + 1,
                 "'" + std::string(cells[c]) + "' is beyond 1E250, too large for an ordinate");
      }
    }
  }
  if (header) fault.At(1, 1, "no header \"node,NAME,...\"");
  for (const NodeNo node : DistinctNodes(nodeNumbers)) {
    if (!rows.contains(node)) {
      fault.At(lastLine + 1, 1,
               "no row for node " + std::to_string(node) + " of the node data file");
    }
  }
  influence.ordinates.assign(influence.names.size(), std::vector<double>(nodeNumbers.size()));
  for (std::size_t s = 0; s < nodeNumbers.size(); ++s) {
    const std::vector<double>& values = rows[nodeNumbers[s]];
    for (std::size_t r = 0; r < values.size(); ++r) influence.ordinates[r][s] = values[r];
  }
  return influence;
}

}  // namespace meldoran
