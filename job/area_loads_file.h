#pragma once
// The side file of a job that holds its lane load and contact-patch choice, beside the job file
// (JOB.GRD -> JOB.lanes), so the job file itself keeps the layout every reader of it knows.
//
// Text, one choice a line, blank lines ignored, LF or CR LF line ends (written with CR LF):
//
//   MELDORAN AREA LOADS 1
//   LANE PRESSURE WIDTH               a strip of PRESSURE and WIDTH over the whole grid
//   LANE PRESSURE WIDTH FROM TO       the same from U = FROM to U = TO
//   LANE CODE                         the code's lane load of the job's library vehicle
//   LANE CODE WIDTH                   the same over WIDTH (a code load per metre of lane)
//   CONTACT PATCHES                   the library wheels spread over their contact areas
//   ADVERSE N MAX|MIN RESPONSE FILE   the lane of the job's position N loaded only where the
//                                     ordinate of RESPONSE is above 0 (MAX) or below 0 (MIN):
//                                     RESPONSE a column of the ordinate file FILE (CSV), or
//                                     NAME=QC@N[+N...] for a .dat file CalculiX printed for the
//                                     unit-load deck; FILE the rest of the line, relative to
//                                     the job's folder unless absolute
//
// Keywords in any case, numbers in the job file's syntax, at most one LANE and one CONTACT line,
// one ADVERSE line a position (1 to 15), ADVERSE only with LANE.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace meldoran {

// The lane load a run adds to every position, as asked for: a strip centred on the vehicle's
// centre line (V = 0) along the vehicle, over the whole grid or from U = from to U = to.
struct LaneLoadRequest {
  bool code = false;    // the code's own figures for the library vehicle the job holds
  double pressure = 0;  // load per unit area (not with code)
  double width = 0;     // the strip's width (with code: for a code that gives a load per metre)
  bool bounded = false;
  double from = 0, to = 0;
};

// The lane of one position of the job loaded only where a response's ordinate has the sign
// that increases that response's largest (or smallest) value: an ADVERSE line.
struct AdverseLaneLine {
  int position = 0;      // the job's position, 1 to 15
  bool largest = true;   // MAX: where the ordinate is above 0; MIN: below 0
  std::string response;  // a column of the ordinate CSV file, or NAME=QC@N[+N...] (CalculiX)
  std::string file;      // the ordinate file as written: relative to the job's folder or absolute
  int line = 0;          // the side file's line it was read from (0: not read from a file)
};

struct AreaLoadChoice {
  std::optional<LaneLoadRequest> lane;
  bool contactPatches = false;
  std::vector<AdverseLaneLine> adverse;  // in the file's order
};

// Why a lane load's figures are refused ("the PRESSURE and WIDTH must be above 0"), or nothing.
std::optional<std::string> LaneLoadFault(const LaneLoadRequest& lane);

// The lane load of the numbers after LANE (code: after LANE CODE): PRESSURE WIDTH [FROM TO], or
// [WIDTH] with code. wrongCount when there are not as many numbers, else fault when the figures
// are refused (LaneLoadFault; a WIDTH given with code must be above 0), else lane.
struct LaneLoadMade {
  std::optional<LaneLoadRequest> lane;
  bool wrongCount = false;
  std::string fault;
};
LaneLoadMade MakeLaneLoad(bool code, const std::vector<double>& numbers);

// The side file of the job file at jobPath: its name with the extension (after the last dot
// of the file name, if any) replaced by ".lanes".
std::string AreaLoadsPath(const std::string& jobPath);

// The text of a choice; a choice of nothing gives the header line alone.
std::string AreaLoadsText(const AreaLoadChoice& choice);

// Reads a side file's text; a refusal names the file (as shown) and the line:
// "JOB.lanes line 3: unknown keyword 'LANES'". Throws AreaLoadsError.
AreaLoadChoice ParseAreaLoads(const std::string& text, const std::string& shownName);

// The choice kept beside the job at jobPath: nothing when there is no side file (nor for a job
// whose own name ends in .lanes). Throws AreaLoadsError for a side file that is refused,
// IoError for one that cannot be read.
std::optional<AreaLoadChoice> ReadAreaLoads(const std::string& jobPath);

// Writes the choice beside the job (whole or not at all); a choice of nothing removes the side
// file. Throws IoError, also for a job whose own name ends in .lanes (its side file would be
// the job file).
void WriteAreaLoads(const std::string& jobPath, const AreaLoadChoice& choice);

class AreaLoadsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace meldoran
