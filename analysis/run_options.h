#pragma once
// What a run is asked to do beside the job: the report's options, the node-load file's layout,
// where the results go, and the positions it analyses.
#include <memory>
#include <string>
#include <vector>

#include "common/real48.h"
#include "common/types.h"
#include "job/area_loads_file.h"

namespace meldoran {

struct ReportOptions {
  bool OutputNodeCoords = false;
  bool OutputWheelAllotment = false;
  bool OutputWheelOrdinates = false;
};

// DiskFormat: the item chosen in the disk options dialog's Type group.
inline constexpr Count kExponentFormat = 0;
inline constexpr Count kFloatingFormat = 1;

// OutputMode: where a run writes its results.
inline constexpr char kScreenOutput = 'S';  // the joint loads into the report
inline constexpr char kDiskOutput = 'D';    // the NODELOADS blocks into the disk file

// Stored by the disk options dialog's GO button; zero or false at program start.
struct DiskOptions {
  bool DiskCommas = false;
  bool DiskLoadCase = false;
  bool DiskMoments = false;
  bool DiskCaptions = false;
  Count DiskFormat = 0;  // kExponentFormat or kFloatingFormat
  Int16 DiskWidth = 0;
  Int16 DiskDecimals = 0;
};

// A position's lane load taken only where a response's ordinate has one sign (the side of
// its influence surface that increases the response's largest or smallest value).
struct AdverseLane {
  std::vector<double> ordinates;  // the response's, by node slot - 1
  int sign = 1;                   // 1: where the ordinate is above 0; -1: below 0
  std::string text;               // what the report says of it: "where MID's ordinate is above 0"
};

// One position of a run: where the vehicle stands, under which load case and title. A run
// analyses a list of them in order: the job's slots 1..PositionCount, or more (a sweep).
struct RunPosition {
  std::string title;
  Count loadCase = 0;
  Real48 x;
  Real48 y;
  Real48 angle;  // degrees, anticlockwise from the grid's X axis to the vehicle's U axis
  // With a lane load: its part loaded; none: the whole lane.
  std::shared_ptr<const AdverseLane> adverse;
};

// The lane load a run applies, worked out at its start.
struct LaneLoadFigures {
  double pressure = 0, width = 0;
  bool bounded = false;
  double from = 0, to = 0;
  std::string code;  // the code's lane load it comes from ("" when given as figures)
};

// A wheel's contact area, across and along the vehicle.
struct WheelContact {
  double across = 0, along = 0;
};

}  // namespace meldoran
