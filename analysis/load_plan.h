#pragma once
// The load plan: what a run put on the grid, kept for checking it by eye. For every analysed
// position it holds where the wheels stood (on or off the grid) and the node loads the run
// gave; the drawing of one position is worked out here once, in picture units, and both the
// plot window (through Qt) and the batch command (as SVG text) draw that same geometry.
#include <string>
#include <vector>

#include "analysis/grid_model.h"
#include "analysis/node_load_writer.h"
#include "analysis/run_observer.h"
#include "common/real48.h"
#include "common/types.h"

namespace meldoran {

struct PlanPoint {
  long double x = 0;
  long double y = 0;
};

struct PlanWheel {
  PlanPoint at;
  bool onGrid = true;
};

// A uniform pressure over a polygon of the grid: the part of a lane strip inside the grid
// outline, or one wheel's contact patch.
struct PlanArea {
  std::vector<PlanPoint> corners;  // in order, not closed
  long double pressure = 0;
  long double area = 0;  // of the polygon
  long double load = 0;  // pressure x area
  Count wheel = 0;       // the wheel of a contact patch; 0 for a lane strip
};

struct PlanNodeLoad {
  NodeNo node = 0;
  PlanPoint at;
  long double load = 0;
};

// One analysed position, in run order.
struct PlanPosition {
  int number = 0;  // 1, 2, 3 ... in run order
  Count loadCase = 0;
  std::string title;
  std::vector<PlanWheel> wheels;
  // The loaded nodes (|load| > 1.0E-10), in node-slot order, as the report lists them.
  std::vector<PlanNodeLoad> loads;
  // The report's three totals of the position.
  long double wheelTotal = 0;
  long double outsideLoad = 0;
  long double jointTotal = 0;
  // The lane load added to the position, on the grid and off it (0 without one).
  long double laneOnGrid = 0;
  long double laneOutside = 0;
  // The lane strip's parts on the grid (none without a lane load) and the wheels' contact
  // patches, whole, on the grid or off it (none for wheels as point loads).
  std::vector<PlanArea> laneParts;
  std::vector<PlanArea> patches;
};

// The units of a job's loads and lengths: kN and m for a standard or library vehicle, whose
// wheels are given in those; empty for wheels typed by hand, which are in the job's own units
// (those of the wheel loads and of the node co-ordinates).
struct PlanUnits {
  std::string load;
  std::string length;
};
PlanUnits UnitsOfJob(const JobData& job);

// What one run leaves for the load plan: the grid and every position.
struct LoadPlan {
  std::string jobTitle;
  PlanUnits units;
  std::vector<PlanPoint> nodes;
  // The grid outline in corner order, closed (the first corner again at the end).
  std::vector<PlanPoint> outline;
  std::vector<PlanPosition> positions;
  // The inputs the run read (RunInputsText), to tell a plan from a job changed since.
  std::string inputs;
};

// The job as its file would hold it, with the node file name upper-cased as a run reads it,
// followed by the bytes of the node data file (found in jobFolder; none when it cannot be
// read), of the lane loads kept beside the job file at jobFilePath (JOB.lanes; none when
// there is no such file) and of the ordinate file each of its ADVERSE lines names: equal texts
// mean an equal run.
std::string RunInputsText(const JobData& job, const std::string& jobFolder,
                          const std::string& jobFilePath);

// Starts a load plan of a job on its grid: the grid part.
LoadPlan StartLoadPlan(const JobData& job, const GridModel& grid);
// Adds a position just analysed on that grid (its wheels placed, its node loads final).
void AddPlanPosition(LoadPlan& plan, const GridModel& grid, const PositionEvent& position);

// Adds the lane strip and the contact patches the run applies to the position just added.
void AddPlanAreas(LoadPlan& plan, const RunContext& run, const PositionEvent& event);

// The observer that builds a run's load plan as the run goes.
class LoadPlanWriter final : public RunObserver {
 public:
  void PositionsBegin(const RunContext& run) override;
  void PositionDone(const RunContext& run, const PositionEvent& position) override;
  void RunEnded(const RunContext& run) override;

  LoadPlan plan;
  bool complete = false;  // the run reached its end
};

// True when writer holds the plan of a run that reached its end on the inputs run has now.
bool LoadPlanIsCurrent(const LoadPlanWriter& writer, const JobData& job,
                       const std::string& jobFolder, const std::string& jobFilePath);

// The largest |load| of the whole run and where it stands; 0 and no node when nothing is
// loaded. One scale for the whole run, so the positions can be compared with each other.
struct LargestLoad {
  long double load = 0;
  NodeNo node = 0;
  int position = 0;
};
LargestLoad LargestLoadOf(const LoadPlan& plan);

// The smallest rectangle of the grid that holds the points it has been given.
struct PlanExtent {
  bool empty = true;
  long double minX = 0, maxX = 0, minY = 0, maxY = 0;

  void Add(const PlanPoint& p);
};

// What every picture of one run shares, worked out once for all of them: the extent of the
// nodes and of every wheel of the run, on the grid or off it, which the frame holds, and the
// largest load, which sets the scale of the discs.
struct LoadPlanScale {
  PlanExtent extent;
  LargestLoad largest;
};
LoadPlanScale ScaleOfRun(const LoadPlan& plan);

// ---- The drawing of one position, in picture units (y downwards) ----

struct PlanDisc {
  NodeNo node = 0;
  long double load = 0;
  long double cx = 0, cy = 0, r = 0;
};

struct PlanMark {
  long double cx = 0, cy = 0;
  long double half = 0;  // half the side of a wheel's square, half the arm of its cross
  bool onGrid = true;
};

struct PlanText {
  long double x = 0, y = 0;  // the text's baseline start
  std::string text;
};

// A disc's node number above its load, beside the disc.
struct PlanLabel {
  PlanText node;
  PlanText load;
};

// A pressure area as drawn: its polygon (closed) and the text of its pressure and load, placed
// at its centroid.
struct PlanAreaShape {
  std::vector<PlanPoint> corners;
  long double pressure = 0, area = 0, load = 0;
  Count wheel = 0;
  PlanText label;  // no text when the area is too small to hold it
};

struct PlanDrawing {
  long double width = 0, height = 0;
  long double fontSize = 0;
  long double labelFontSize = 0;   // of the disc labels
  std::vector<PlanPoint> outline;  // closed polyline
  std::vector<PlanPoint> nodeMarks;
  // Drawn under the discs: the lane strip's parts on the grid, then the contact patches.
  std::vector<PlanAreaShape> laneParts;
  std::vector<PlanAreaShape> patches;
  std::vector<PlanDisc> discs;  // one per loaded node
  // One per disc whose label fits beside it (right, left, above or below), clear of the bands,
  // of the labels of larger loads, of every disc's centre and of every wheel mark; the largest
  // loads are labelled first.
  std::vector<PlanLabel> labels;
  std::vector<PlanMark> wheels;
  PlanText heading;  // the job title and the units
  PlanText title;    // position, load case, title
  PlanText totals;   // wheel total, load off the grid, sum of the node loads
  // A length of the grid as a bar with end ticks (an open polyline of four points) and its
  // text; no points when the picture has no scale to show.
  std::vector<PlanPoint> scaleBar;
  PlanText scaleText;
  PlanDisc legendDisc;     // the disc of the largest load of the run
  PlanText legend;         // its load, node and position, and the scale
  PlanMark legendWheelOn;  // the two wheel marks, each with its meaning
  PlanText legendWheelOnText;
  PlanMark legendWheelOff;
  PlanText legendWheelOffText;
};

// Size of a saved load plan picture, whatever the size of a window showing it.
inline constexpr int kLoadPlanPictureWidth = 1600;
inline constexpr int kLoadPlanPictureHeight = 1000;

// Radius of the disc of the run's largest load, as a share of the smaller side of the grid
// area; every other disc has the area of this one times its load over the largest.
inline constexpr long double kLargestDiscShare = 0.045L;

// The drawing of position index (0-based in plan.positions) on a picture of width x height
// units: the grid and every wheel of the run fitted into the area between a title band at the
// top and a legend band at the bottom, the same for every position, equal scales on both axes,
// grid X to the right and grid Y upwards.
// The scale is ScaleOfRun(plan): a caller drawing many positions passes it, so that each
// picture takes the time of its own position only.
PlanDrawing DrawLoadPlan(const LoadPlan& plan, const LoadPlanScale& scale, std::size_t index,
                         long double width, long double height);
PlanDrawing DrawLoadPlan(const LoadPlan& plan, std::size_t index, long double width,
                         long double height);

// The SVG text of a drawing (UTF-8; the job's Latin-1 texts converted, markup characters
// escaped). Co-ordinates and radii are written with 9 significant digits.
std::string LoadPlanSvg(const PlanDrawing& drawing);

}  // namespace meldoran
