#pragma once
// Influence ordinates: for each response (a moment, a reaction, a deflection), the value it
// takes under a unit load at each node of the grid, the unit load acting as the run's node
// loads act. A position's response is then the sum over the nodes of ordinate x node load.
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/types.h"

namespace meldoran {

// The largest ordinate taken in magnitude: a response's value sums ordinate x node load over
// at most 750 nodes of 6-byte loads, which stays well within a double below it.
inline constexpr double kMaxOrdinate = 1e250;

struct Influence {
  std::vector<std::string> names;  // the responses, in the file's column order
  // ordinates[r][s]: response r under a unit load at node slot s + 1 (slots in node-file order).
  std::vector<std::vector<double>> ordinates;
};

// An ordinate file (or a response) that cannot be used; what() names the file, line and
// column where the fault lies: "FILE: line 7, column 3: 'x' is not a number".
class InfluenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads an ordinate file: a header "node,NAME,..." and one row per node of the node file
// (nodeNumbers: the node number of each slot, in slot order), the node number first and then
// one number per response; cells may be blank-padded, lines end LF or CR LF, blank lines are
// skipped. A node the node file holds several times takes its one row for every slot.
// Refused (InfluenceError): a header whose first cell is not "node" or that names no response,
// an empty or repeated name, a row with more or fewer cells than the header, a node number
// that is no integer, a node the node file does not hold, a node twice, a cell that is no
// finite number or is beyond kMaxOrdinate, and a node of the node file with no row. A file that cannot be read throws
// IoError.
Influence ReadInfluenceCsv(const std::string& path, std::span<const NodeNo> nodeNumbers);

// The distinct node numbers of the slots, in the order of their first slot.
std::vector<NodeNo> DistinctNodes(std::span<const NodeNo> nodeNumbers);

}  // namespace meldoran
