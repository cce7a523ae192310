#include "analysis/load_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <set>
#include <vector>

#include "analysis/adverse_lanes.h"
#include "analysis/analysis_run.h"
#include "analysis/area_loads.h"
#include "analysis/node_file.h"
#include "analysis/patch_loads.h"
#include "analysis/position_analysis.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/number_text.h"
#include "common/text_case.h"
#include "job/area_loads_file.h"
#include "job/job_file.h"
#include "vehicles/vehicle_library.h"
#include "vehicles/vehicles.h"

namespace meldoran {

namespace {

// Shares of the picture height taken by the title band (three lines) and the legend band.
constexpr long double kTitleBand = 0.14L;
constexpr long double kLegendBand = 0.09L;
// The grid fills this share of its area along the limiting axis.
constexpr long double kGridFill = 0.86L;
// Between the items of a title line: a middle dot (ISO 8859-1, as every job text), since an
// SVG viewer folds runs of blanks into one.
constexpr const char* kSeparator = "  \xB7  ";

std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first);
}

// A load or total as the report writes it: four decimals, without the padding.
std::string LoadText(long double value) { return Trimmed(FixedText(value, 1, 4)); }

// " kN" after a value, or nothing when the job's units are its own.
std::string UnitSuffix(const std::string& unit) { return unit.empty() ? "" : " " + unit; }

// The job title, then the units the numbers of the picture are in.
std::string HeadingText(const LoadPlan& plan) {
  const std::string units =
      plan.units.load.empty() ? "loads and lengths in the job's own units"
                              : "loads in " + plan.units.load + ", lengths in " + plan.units.length;
  const std::string title = Trimmed(plan.jobTitle);
  return title.empty() ? units : title + kSeparator + units;
}

// The scale bar takes at most this share of the picture's width.
constexpr long double kScaleBarShare = 0.15L;

// The largest of 1, 2, 5 times a power of ten that is at most most; 0 when most is not a
// positive finite length.
long double ScaleBarLength(long double most) {
  if (!(most > 0) || !std::isfinite(most)) return 0;
  long double power = std::pow(10.0L, std::floor(std::log10(most)));
  // log10 may land a hair beside a power of ten.
  if (power > most) power /= 10;
  if (power * 10 <= most) power *= 10;
  for (const long double step : {5.0L, 2.0L}) {
    if (step * power <= most) return step * power;
  }
  return power;
}

// A rectangle in picture units.
struct PlanBox {
  long double minX = 0, maxX = 0, minY = 0, maxY = 0;

  bool Overlaps(const PlanBox& o) const {
    return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY;
  }
  bool Inside(const PlanBox& o) const {
    return minX >= o.minX && maxX <= o.maxX && minY >= o.minY && maxY <= o.maxY;
  }
};

// The boxes placed so far, found by the square cells of the area they touch (a box beyond the
// area counts in the cells of its edge), so that a new box is tested against its neighbours
// only: a plan of hundreds of loaded nodes labels them in time proportional to their number.
class PlacedBoxes {
 public:
  PlacedBoxes(const PlanBox& area, long double cell)
      : area_(area),
        cell_(cell),
        columns_(CellsAlong(area.maxX - area.minX, cell)),
        rows_(CellsAlong(area.maxY - area.minY, cell)),
        cells_(static_cast<std::size_t>(columns_ * rows_)) {}

  void Add(const PlanBox& box) {
    boxes_.push_back(box);
    ForEachCell(box, [&](std::vector<std::size_t>& cell) {
      cell.push_back(boxes_.size() - 1);
      return false;
    });
  }

  bool Overlap(const PlanBox& box) {
    return ForEachCell(box, [&](const std::vector<std::size_t>& cell) {
      for (const std::size_t i : cell) {
        if (boxes_[i].Overlaps(box)) return true;
      }
      return false;
    });
  }

 private:
  // At least one cell, at most a few thousand along a side whatever the area.
  static long long CellsAlong(long double length, long double cell) {
    const long double cells = std::ceil(length / cell);
    return static_cast<long long>(std::clamp(cells, 1.0L, 4096.0L));
  }

  // In double: the cell of a box needs no extended precision, and is asked for often.
  long long Index(long double v, long double from, long long count) const {
    const double i = std::floor(static_cast<double>((v - from) / cell_));
    return static_cast<long long>(std::clamp(i, 0.0, static_cast<double>(count - 1)));
  }

  // Visits the cells box touches until visit returns true; whether one did.
  template <typename Visit>
  bool ForEachCell(const PlanBox& box, Visit visit) {
    const long long x0 = Index(box.minX, area_.minX, columns_);
    const long long x1 = Index(box.maxX, area_.minX, columns_);
    const long long y0 = Index(box.minY, area_.minY, rows_);
    const long long y1 = Index(box.maxY, area_.minY, rows_);
    for (long long y = y0; y <= y1; ++y) {
      for (long long x = x0; x <= x1; ++x) {
        if (visit(cells_[static_cast<std::size_t>(y * columns_ + x)])) return true;
      }
    }
    return false;
  }

  PlanBox area_;
  long double cell_;
  long long columns_;
  long long rows_;
  std::vector<PlanBox> boxes_;
  std::vector<std::vector<std::size_t>> cells_;
};

// The width of text in a sans-serif face of size fontSize, a little more than its digits and
// letters take, so that a label judged to fit does fit.
long double TextWidth(const std::string& text, long double fontSize) {
  return static_cast<long double>(text.size()) * fontSize * 0.6L;
}

// The labels of the discs: the largest loads first (in slot order among equals), each to the
// right of its disc, else to its left, above or below it, where it stays inside area and clear
// of every label placed before it, of the centre of every disc, of every wheel mark and of the
// boxes reserved (the labels of the pressure areas).
std::vector<PlanLabel> DiscLabels(const std::vector<PlanDisc>& discs,
                                  const std::vector<PlanMark>& wheels, long double fontSize,
                                  const PlanBox& area, const std::vector<PlanBox>& reserved) {
  std::vector<std::size_t> order(discs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::fabs(discs[a].load) > std::fabs(discs[b].load);
  });
  const long double gap = fontSize * 0.25L;
  const long double height = fontSize * 2.2L;
  PlacedBoxes taken(area, height);
  for (const PlanBox& box : reserved) taken.Add(box);
  for (const PlanDisc& disc : discs) {
    taken.Add({disc.cx - gap, disc.cx + gap, disc.cy - gap, disc.cy + gap});
  }
  for (const PlanMark& m : wheels) {
    taken.Add({m.cx - m.half - gap, m.cx + m.half + gap, m.cy - m.half - gap, m.cy + m.half + gap});
  }
  std::vector<PlanLabel> labels;
  for (const std::size_t i : order) {
    const PlanDisc& disc = discs[i];
    const std::string node = std::to_string(disc.node);
    const std::string load = LoadText(disc.load);
    const long double width = std::max(TextWidth(node, fontSize), TextWidth(load, fontSize));
    const long double reach = disc.r + gap;
    const PlanPoint corners[] = {// top-left corners: right, left, above, below
                                 {disc.cx + reach, disc.cy - fontSize * 1.05L},
                                 {disc.cx - reach - width, disc.cy - fontSize * 1.05L},
                                 {disc.cx - width / 2, disc.cy - reach - height},
                                 {disc.cx - width / 2, disc.cy + reach}};
    for (const PlanPoint& corner : corners) {
      const PlanBox box{corner.x, corner.x + width, corner.y, corner.y + height};
      if (!box.Inside(area) || taken.Overlap(box)) continue;
      taken.Add(box);
      labels.push_back({.node = {corner.x, corner.y + fontSize * 0.9L, node},
                        .load = {corner.x, corner.y + fontSize * 1.95L, load}});
      break;
    }
  }
  return labels;
}

// Grid co-ordinates to picture units: the extent's centre on the centre of the grid area,
// equal scales, y turned downwards.
struct PlanFrame {
  long double centreX = 0, centreY = 0;  // picture
  long double gridX = 0, gridY = 0;      // grid
  long double scale = 1;

  PlanPoint Map(PlanPoint p) const {
    return {centreX + (p.x - gridX) * scale, centreY - (p.y - gridY) * scale};
  }
};

PlanFrame FrameFor(const PlanExtent& e, long double left, long double top, long double width,
                   long double height) {
  PlanFrame f;
  f.centreX = left + width / 2;
  f.centreY = top + height / 2;
  f.gridX = (e.minX + e.maxX) / 2;
  f.gridY = (e.minY + e.maxY) / 2;
  const long double spanX = e.maxX - e.minX;
  const long double spanY = e.maxY - e.minY;
  long double scale = std::numeric_limits<long double>::infinity();
  if (spanX > 0) scale = kGridFill * width / spanX;
  if (spanY > 0) scale = std::min(scale, kGridFill * height / spanY);
  f.scale = std::isfinite(scale) ? scale : 1;
  return f;
}

// Twice the signed area of a polygon (positive anticlockwise).
long double DoubleArea(const std::vector<PlanPoint>& p) {
  long double sum = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const PlanPoint& a = p[i];
    const PlanPoint& b = p[(i + 1) % p.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

// The part of polygon p (convex or not) inside the convex polygon clip: p cut by the line of
// each of clip's edges in turn. Empty when less than a triangle is left.
std::vector<PlanPoint> ClipToConvex(std::vector<PlanPoint> p, const std::vector<PlanPoint>& clip) {
  const long double turn = DoubleArea(clip) >= 0 ? 1 : -1;
  for (std::size_t e = 0; e < clip.size() && p.size() >= 3; ++e) {
    const PlanPoint& a = clip[e];
    const PlanPoint& b = clip[(e + 1) % clip.size()];
    const auto side = [&](const PlanPoint& q) {
      return turn * ((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x));
    };
    std::vector<PlanPoint> out;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const PlanPoint& u = p[i];
      const PlanPoint& v = p[(i + 1) % p.size()];
      const long double fu = side(u), fv = side(v);
      if (fu >= 0) out.push_back(u);
      if ((fu >= 0) != (fv >= 0)) {
        const long double t = fu / (fu - fv);
        out.push_back({u.x + (v.x - u.x) * t, u.y + (v.y - u.y) * t});
      }
    }
    p = std::move(out);
  }
  if (p.size() < 3) p.clear();
  return p;
}

std::vector<PlanPoint> PlanPolygon(const std::vector<PlanePoint>& points) {
  std::vector<PlanPoint> out;
  for (const PlanePoint& q : points) out.push_back({q.x, q.y});
  return out;
}

PlanArea AreaOf(std::vector<PlanPoint> corners, long double pressure, Count wheel) {
  PlanArea a;
  a.area = std::fabs(DoubleArea(corners)) / 2;
  a.corners = std::move(corners);
  a.pressure = pressure;
  a.load = pressure * a.area;
  a.wheel = wheel;
  return a;
}

}  // namespace

PlanUnits UnitsOfJob(const JobData& job) {
  if (job.VehicleType != kPrescribed || RecognizeLibraryVehicle(job) != nullptr) return {"kN", "m"};
  return {};
}

LoadPlan StartLoadPlan(const JobData& job, const GridModel& grid) {
  LoadPlan plan;
  plan.jobTitle = job.JobTitle.str();
  plan.units = UnitsOfJob(job);
  for (int n = 1; n <= grid.nodes.NodeCount; ++n) {
    plan.nodes.push_back({grid.nodes.NodeX[n], grid.nodes.NodeY[n]});
  }
  for (int i = 0; i <= grid.cornerCount; ++i) {
    plan.outline.push_back({grid.corners.CornerX[i], grid.corners.CornerY[i]});
  }
  return plan;
}

void AddPlanPosition(LoadPlan& plan, const GridModel& grid, const PositionEvent& event) {
  const PositionResult& result = event.result;
  const PositionLoads loads = CollectPositionLoads(grid.nodes, event);
  PlanPosition position;
  position.number = loads.number;
  position.loadCase = loads.loadCase;
  position.title = loads.title;
  for (Count w = 1; w <= result.wheelCount; ++w) {
    const bool on = InsideGrid(grid.cornerCount, result.WheelX[w], result.WheelY[w],
                               grid.corners.CornerX, grid.corners.CornerY);
    position.wheels.push_back({{result.WheelX[w], result.WheelY[w]}, on});
  }
  for (const NodeLoadEntry& entry : loads.loads) {
    position.loads.push_back(
        {entry.node, {grid.nodes.NodeX[entry.slot], grid.nodes.NodeY[entry.slot]}, entry.load});
  }
  // The joint total as the report sums it: every slot, each step stored as a 6-byte real.
  Real48 jointTotal = 0;
  for (int n = 1; n <= grid.nodes.NodeCount; ++n) jointTotal = jointTotal + result.NodeLoad[n];
  position.wheelTotal = loads.wheelTotal;
  position.outsideLoad = loads.outsideLoad;
  position.jointTotal = jointTotal;
  position.laneOnGrid = loads.laneOnGrid;
  position.laneOutside = loads.laneOutside;
  plan.positions.push_back(std::move(position));
}

void AddPlanAreas(LoadPlan& plan, const RunContext& run, const PositionEvent& event) {
  if (plan.positions.empty() || run.grid == nullptr) return;
  PlanPosition& position = plan.positions.back();
  const GridModel& grid = *run.grid;
  const double x = event.position.x.Value(), y = event.position.y.Value();
  const double angle = event.position.angle.Value();
  // A lane loaded only where adverse is not the strip: its loads are in the discs alone.
  if (run.laneFigures && !event.position.adverse) {
    const std::vector<PlanPoint> strip = PlanPolygon(
        LaneStrip(*run.laneFigures, x, y, angle, grid.corners, grid.cornerCount));
    std::vector<PlanPoint> outline;
    for (int i = 0; i < grid.cornerCount; ++i) {
      outline.push_back({grid.corners.CornerX[i], grid.corners.CornerY[i]});
    }
    std::vector<PlanPoint> part = ClipToConvex(std::move(outline), strip);
    if (!part.empty()) {
      position.laneParts.push_back(AreaOf(std::move(part), run.laneFigures->pressure, 0));
    }
  }
  if (run.contact && run.wheels != nullptr && run.contact->along > 0 && run.contact->across > 0) {
    const PositionResult& result = event.result;
    for (Count w = 1; w <= result.wheelCount && w <= run.wheels->count; ++w) {
      const long double load = static_cast<long double>(run.wheels->load[w]);
      position.patches.push_back(
          AreaOf(PlanPolygon(RectanglePatch(result.WheelX[w].Value(), result.WheelY[w].Value(),
                                            run.contact->along, run.contact->across, angle)),
                 load / (run.contact->along * run.contact->across), w));
    }
  }
}

namespace {

// The bytes of a file, with a mark that tells a file that is there from one that is not (or
// cannot be read).
std::string FileBytesText(const std::optional<std::string>& path) {
  if (path) {
    try {
      return "+" + ReadWholeFile(*path);
    } catch (const IoError&) {
    }
  }
  return "-";
}

}  // namespace

std::string RunInputsText(const JobData& job, const std::string& jobFolder,
                          const std::string& jobFilePath) {
  JobData data = job;
  data.NodeFileName = UpperCaseAscii(data.NodeFileName.str());
  std::string text = JobFileText(data);
  text += '\0';
  // The node file as a run finds it: by its name, else by a case-insensitive match.
  const std::string wanted = NodeFilePath(data.NodeFileName.str(), jobFolder);
  text += FileBytesText(FindFileIgnoringCase(wanted));
  text += '\0';
  // The lane load and contact patches kept beside the job, which a run of the job reads.
  std::optional<std::string> areaLoads;
  if (!jobFilePath.empty()) {
    std::error_code error;
    if (std::filesystem::exists(AreaLoadsPath(jobFilePath), error)) {
      areaLoads = AreaLoadsPath(jobFilePath);
    }
  }
  text += FileBytesText(areaLoads);
  // The ordinate files its ADVERSE lines name, which give those positions' lanes.
  if (areaLoads) {
    try {
      const std::optional<AreaLoadChoice> kept = ReadAreaLoads(jobFilePath);
      std::set<std::string> named;
      for (const AdverseLaneLine& a : kept ? kept->adverse : std::vector<AdverseLaneLine>{}) {
        const std::string path = AdverseOrdinatePath(a, jobFolder);
        if (!named.insert(path).second) continue;
        text += '\0';
        text += FileBytesText(path);
      }
    } catch (const AreaLoadsError&) {
      // A side file the run refuses: its bytes above tell it apart.
    } catch (const IoError&) {
    }
  }
  return text;
}

void LoadPlanWriter::PositionsBegin(const RunContext& run) {
  plan = StartLoadPlan(run.job, *run.grid);
  plan.inputs = RunInputsText(run.job, run.jobFolder, run.jobFilePath);
  complete = false;
}

void LoadPlanWriter::PositionDone(const RunContext& run, const PositionEvent& position) {
  AddPlanPosition(plan, *run.grid, position);
  AddPlanAreas(plan, run, position);
}

void LoadPlanWriter::RunEnded(const RunContext&) { complete = true; }

bool LoadPlanIsCurrent(const LoadPlanWriter& writer, const JobData& job,
                       const std::string& jobFolder, const std::string& jobFilePath) {
  return writer.complete && writer.plan.inputs == RunInputsText(job, jobFolder, jobFilePath);
}

void PlanExtent::Add(const PlanPoint& p) {
  if (empty) {
    minX = maxX = p.x;
    minY = maxY = p.y;
    empty = false;
    return;
  }
  minX = std::min(minX, p.x);
  maxX = std::max(maxX, p.x);
  minY = std::min(minY, p.y);
  maxY = std::max(maxY, p.y);
}

LoadPlanScale ScaleOfRun(const LoadPlan& plan) {
  LoadPlanScale scale;
  for (const PlanPoint& p : plan.nodes) scale.extent.Add(p);
  for (const PlanPosition& position : plan.positions) {
    for (const PlanWheel& w : position.wheels) scale.extent.Add(w.at);
  }
  scale.largest = LargestLoadOf(plan);
  return scale;
}

LargestLoad LargestLoadOf(const LoadPlan& plan) {
  LargestLoad largest;
  for (const PlanPosition& position : plan.positions) {
    for (const PlanNodeLoad& l : position.loads) {
      if (std::fabs(l.load) > largest.load) largest = {std::fabs(l.load), l.node, position.number};
    }
  }
  return largest;
}

PlanDrawing DrawLoadPlan(const LoadPlan& plan, std::size_t index, long double width,
                         long double height) {
  return DrawLoadPlan(plan, ScaleOfRun(plan), index, width, height);
}

PlanDrawing DrawLoadPlan(const LoadPlan& plan, const LoadPlanScale& scale, std::size_t index,
                         long double width, long double height) {
  PlanDrawing d;
  d.width = width;
  d.height = height;
  // Text grows with the picture, but no faster than its width allows the legend's lines, so a
  // tall page (a printed portrait page) keeps every line on it.
  d.fontSize = std::max(8.0L, std::min(height * 0.026L, width * 0.016L));
  d.labelFontSize = std::max(7.0L, d.fontSize * 0.72L);
  const long double titleBand = height * kTitleBand;
  const long double legendBand = height * kLegendBand;
  const long double areaHeight = std::max(1.0L, height - titleBand - legendBand);
  // One frame for every position of the run: the nodes and every wheel, on the grid or off it.
  const PlanFrame frame = FrameFor(scale.extent, 0, titleBand, width, areaHeight);

  for (const PlanPoint& p : plan.outline) d.outline.push_back(frame.Map(p));
  for (const PlanPoint& p : plan.nodes) d.nodeMarks.push_back(frame.Map(p));

  const LargestLoad& largest = scale.largest;
  const long double largestRadius = kLargestDiscShare * std::min(width, areaHeight);
  const auto radiusOf = [&](long double load) {
    return largest.load > 0 ? largestRadius * std::sqrt(std::fabs(load) / largest.load) : 0;
  };
  const long double wheelHalf = std::max(2.0L, 0.008L * std::min(width, height));
  const std::string loadUnit = UnitSuffix(plan.units.load);

  const long double line = d.fontSize * 1.4L;
  d.heading = {d.fontSize * 0.8L, line, HeadingText(plan)};
  if (index < plan.positions.size()) {
    const PlanPosition& position = plan.positions[index];
    const std::string pressureUnit =
        plan.units.load.empty() ? "" : " " + plan.units.load + "/" + plan.units.length + "\xB2";
    std::vector<PlanBox> areaLabels;
    const auto shape = [&](const PlanArea& a, const std::string& text) {
      PlanAreaShape s;
      PlanExtent box;
      long double cx = 0, cy = 0;
      for (const PlanPoint& p : a.corners) {
        s.corners.push_back(frame.Map(p));
        box.Add(s.corners.back());
        cx += s.corners.back().x;
        cy += s.corners.back().y;
      }
      if (!s.corners.empty()) s.corners.push_back(s.corners.front());
      s.pressure = a.pressure;
      s.area = a.area;
      s.load = a.load;
      s.wheel = a.wheel;
      const long double n = static_cast<long double>(a.corners.size());
      const long double textWidth = TextWidth(text, d.labelFontSize);
      // Labelled only where the text fits within the area's box, about its corners' mean.
      if (n > 0 && textWidth <= box.maxX - box.minX && d.labelFontSize * 1.2L <= box.maxY - box.minY) {
        s.label = {cx / n - textWidth / 2, cy / n + d.labelFontSize * 0.35L, text};
        areaLabels.push_back({cx / n - textWidth / 2, cx / n + textWidth / 2,
                              cy / n - d.labelFontSize * 0.7L, cy / n + d.labelFontSize * 0.5L});
      }
      return s;
    };
    for (const PlanArea& a : position.laneParts) {
      d.laneParts.push_back(shape(a, "Lane " + LoadText(a.pressure) + pressureUnit + kSeparator +
                                         LoadText(a.load) + loadUnit + " on the grid"));
    }
    for (const PlanArea& a : position.patches) {
      d.patches.push_back(shape(a, LoadText(a.pressure) + pressureUnit + kSeparator +
                                       LoadText(a.load) + loadUnit));
    }
    for (const PlanNodeLoad& l : position.loads) {
      const PlanPoint c = frame.Map(l.at);
      d.discs.push_back({l.node, l.load, c.x, c.y, radiusOf(l.load)});
    }
    for (const PlanWheel& w : position.wheels) {
      const PlanPoint c = frame.Map(w.at);
      d.wheels.push_back({c.x, c.y, wheelHalf, w.onGrid});
    }
    d.title = {d.fontSize * 0.8L, 2 * line,
               "Position " + std::to_string(position.number) + kSeparator + "Load case " +
                   std::to_string(position.loadCase) + kSeparator + Trimmed(position.title)};
    d.totals = {d.fontSize * 0.8L, 3 * line,
                "Wheel total " + LoadText(position.wheelTotal) + loadUnit + kSeparator +
                    "Off the grid " + LoadText(position.outsideLoad) + loadUnit + kSeparator +
                    (position.laneOnGrid + position.laneOutside > 0
                         ? "Lane load " + LoadText(position.laneOnGrid + position.laneOutside) +
                               loadUnit + " (off the grid " + LoadText(position.laneOutside) +
                               loadUnit + ")" + kSeparator
                         : std::string()) +
                    "Sum of node loads " + LoadText(position.jointTotal) + loadUnit};
    d.labels =
        DiscLabels(d.discs, d.wheels, d.labelFontSize,
                   {.minX = 0, .maxX = width, .minY = titleBand, .maxY = height - legendBand},
                   areaLabels);
  }

  const long double legendCentreY = height - legendBand / 2;
  const long double baseline = d.fontSize * 0.35L;
  d.legendDisc = {largest.node, largest.load, d.fontSize * 0.8L + largestRadius, legendCentreY,
                  largest.load > 0 ? largestRadius : 0};
  std::string legend = "No node loads in this run";
  if (largest.load > 0) {
    legend = "Disc area proportional to the node load; this disc: " + LoadText(largest.load) +
             loadUnit + ", the largest of the run (node " + std::to_string(largest.node) +
             ", position " + std::to_string(largest.position) + ")";
  }
  const long double legendLeft = d.fontSize * 1.6L + 2 * largestRadius;
  d.legend = {legendLeft, legendCentreY - d.fontSize * 0.5L + baseline, legend};
  const long double marksY = legendCentreY + d.fontSize * 0.9L;
  d.legendWheelOn = {legendLeft + wheelHalf, marksY, wheelHalf, true};
  d.legendWheelOnText = {legendLeft + 3 * wheelHalf + d.fontSize * 0.4L, marksY + baseline,
                         "wheel on the grid"};
  const long double offLeft = legendLeft + d.fontSize * 12;
  d.legendWheelOff = {offLeft + wheelHalf, marksY, wheelHalf, false};
  d.legendWheelOffText = {offLeft + 3 * wheelHalf + d.fontSize * 0.4L, marksY + baseline,
                          "wheel off the grid"};

  // The bar: the longest length of 1, 2 or 5 times a power of ten that takes at most
  // kScaleBarShare of the picture's width.
  const long double barLeft = offLeft + d.fontSize * 13;
  const long double length = ScaleBarLength(kScaleBarShare * width / frame.scale);
  if (length > 0 && std::isfinite(length)) {
    const long double barRight = barLeft + length * frame.scale;
    const long double tick = d.fontSize * 0.4L;
    d.scaleBar = {
        {barLeft, marksY - tick}, {barLeft, marksY}, {barRight, marksY}, {barRight, marksY - tick}};
    d.scaleText = {barRight + d.fontSize * 0.5L, marksY + baseline,
                   GeneralRealText(length) + UnitSuffix(plan.units.length)};
  }
  return d;
}

}  // namespace meldoran
