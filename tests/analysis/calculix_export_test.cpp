// The CalculiX export solved by CalculiX itself (ccx, Debian calculix-ccx): a grillage deck of
// beams on the node grid, simply supported along its two ends, with a step of its own that
// loads it by its weight, ends with *INCLUDE of the exported file; for every load case the
// reactions must equal the statics of the wheels that stand on the deck (total, the reaction
// of each support line, the moment about the X axis), pushing up against wheels that push down,
// with no weight left in them, and every free node must carry the exported load.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis_run.h"
#include "analysis/node_load_export.h"
#include "analysis/run_job.h"
#include "job/job_data.h"
#include "job/job_file.h"
#include "tests/support/calculix_grillage.h"
#include "tests/support/run_program.h"
#include "tests/support/scripted_platform.h"
#include "tests/support/temp_folder.h"

namespace meldoran {
namespace {

// The deck (tests/support/calculix_grillage.h): 9 x 5 nodes, span 20 m, 8 m wide.
using calculix_grillage::kColumns;
using calculix_grillage::kDx;
using calculix_grillage::kDy;
using calculix_grillage::kRows;
using calculix_grillage::NodeNumber;
constexpr double kSpan = (kColumns - 1) * kDx;
constexpr double kWidth = (kRows - 1) * kDy;

std::string NodeFile() { return calculix_grillage::NodeFile("Grillage deck, 20 m span, 8 m wide"); }

struct Wheel {
  double load, u, v;
};
constexpr double kFactor = 1.5;
const std::vector<Wheel> kWheels = {{30, 0, 0.9},    {30, 0, -0.9},  {60, 3.6, 0.9},
                                    {60, 3.6, -0.9}, {45, 7.2, 0.9}, {45, 7.2, -0.9}};

struct Placed {
  std::string title;
  int loadCase;
  double x, y, angle;
};
// Two lanes side by side in case 1, a skewed position, one with its rear axle off the span, and
// one wholly off the deck (a case that loads nothing).
const std::vector<Placed> kPositions = {
    {"Lane 1", 1, 3.0, 2.1, 0},
    {"Lane 2 \"B\"; {x} [exit 1] $y", 1, 6.3, 5.7, 12},
    {"Skewed at 30 degrees", 2, 5.1, 3.3, 30},
    {"Rear axle off the span", 3, 16.0, 4.1, 0},
    {"Off the deck", 4, 30.0, 30.0, 0},
};

std::string JobFile(const std::string& pattern) {
  std::ostringstream job;
  job << "CalculiX check deck\r\nGRILLAGE.NOD\r\n"
      << pattern << "\r\n"
      << NodeNumber(0, 0) << " " << NodeNumber(kColumns - 1, 0) << " "
      << NodeNumber(kColumns - 1, kRows - 1) << " " << NodeNumber(0, kRows - 1) << " 0\r\n"
      << "THREE AXLES\r\n    0   0.0   " << kFactor << "   " << kWheels.size() << "\r\n";
  for (const Wheel& w : kWheels) job << "  " << w.load << "  " << w.u << "  " << w.v << "\r\n";
  for (const Placed& p : kPositions) {
    job << p.title << "\r\n  " << p.loadCase << "  " << p.x << "  " << p.y << "  " << p.angle
        << "\r\n";
  }
  job << "STOP\r\n";
  return job.str();
}

// The model deck, with a step of the deck's own weight which the exported steps must not keep.
std::string ModelDeck(const std::string& include) {
  return calculix_grillage::ModelDeck(include, true);
}

// The statics of one case's wheels that stand on the deck: total W, first moments about the
// Y axis (sum W x) and the X axis (sum W y), computed from the wheels as the job gives them.
struct Statics {
  double total = 0, momentX = 0, momentY = 0;
};

std::vector<std::pair<int, Statics>> WheelStatics() {
  std::vector<std::pair<int, Statics>> cases;
  for (const Placed& p : kPositions) {
    std::size_t c = 0;
    while (c < cases.size() && cases[c].first != p.loadCase) ++c;
    if (c == cases.size()) cases.push_back({p.loadCase, Statics{}});
    const double a = p.angle * std::numbers::pi / 180;
    for (const Wheel& w : kWheels) {
      const double x = p.x + w.u * std::cos(a) - w.v * std::sin(a);
      const double y = p.y + w.u * std::sin(a) + w.v * std::cos(a);
      if (x <= 0 || x >= kSpan || y <= 0 || y >= kWidth) continue;
      const double load = w.load * kFactor;
      cases[c].second.total += load;
      cases[c].second.momentY += load * x;
      cases[c].second.momentX += load * y;
    }
  }
  return cases;
}

// The *CLOAD lines of each step of the exported file: node -> load (on DOF 3).
std::vector<std::map<int, double>> ExportedLoads(const std::string& text) {
  std::vector<std::map<int, double>> steps;
  bool inLoads = false;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("*STEP", 0) == 0) steps.emplace_back();
    if (line.rfind("*", 0) == 0) {
      inLoads = line.rfind("*CLOAD", 0) == 0;
      continue;
    }
    if (!inLoads) continue;
    int node = 0, dof = 0;
    double value = 0;
    char comma1 = 0, comma2 = 0;
    std::istringstream fields(line);
    fields >> node >> comma1 >> dof >> comma2 >> value;
    EXPECT_TRUE(fields && comma1 == ',' && comma2 == ',' && dof == 3) << line;
    steps.back()[node] += value;
  }
  return steps;
}

// The vertical external force (RF, the reaction plus the applied load) of every node in each
// step's block "forces (fx,fy,fz) for set SET" of the .dat file.
std::vector<std::map<int, double>> PrintedForces(const std::string& dat,
                                                 const std::string& set = "MELDORAN_NODES") {
  std::vector<std::map<int, double>> steps;
  bool inForces = false;
  std::istringstream lines(dat);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("forces (fx,fy,fz) for set " + set) != std::string::npos) {
      steps.emplace_back();
      inForces = true;
      continue;
    }
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    std::istringstream fields(line);
    int node = 0;
    double fx = 0, fy = 0, fz = 0;
    if (inForces && (fields >> node >> fx >> fy >> fz)) {
      steps.back()[node] = fz;
    } else {
      inForces = false;
    }
  }
  return steps;
}

// A lane load with every position: 4 per unit area over a strip 3 wide along the vehicle's
// centre line, over the grid's length along the vehicle (its corners' smallest to largest U).
constexpr double kLanePressure = 4;
constexpr double kLaneWidth = 3;

// The statics of each position's strip on the deck: the strip clipped to the deck rectangle.
void AddLaneStatics(std::vector<std::pair<int, Statics>>& cases) {
  for (const Placed& p : kPositions) {
    std::size_t c = 0;
    while (cases[c].first != p.loadCase) ++c;
    const double a = p.angle * std::numbers::pi / 180;
    const double ca = std::cos(a), sa = std::sin(a);
    double from = 1e30, to = -1e30;
    for (double cx : {0.0, kSpan}) {
      for (double cy : {0.0, kWidth}) {
        const double u = (cx - p.x) * ca + (cy - p.y) * sa;
        from = std::min(from, u);
        to = std::max(to, u);
      }
    }
    std::vector<std::array<double, 2>> poly;
    for (const auto& [u, v] : std::vector<std::array<double, 2>>{{from, -kLaneWidth / 2},
                                                                 {to, -kLaneWidth / 2},
                                                                 {to, kLaneWidth / 2},
                                                                 {from, kLaneWidth / 2}}) {
      poly.push_back({p.x + u * ca - v * sa, p.y + u * sa + v * ca});
    }
    // Clipped by x >= 0, x <= span, y >= 0, y <= width.
    const auto clip = [&](int axis, double bound, double sign) {
      std::vector<std::array<double, 2>> out;
      for (std::size_t i = 0; i < poly.size(); ++i) {
        const auto& q = poly[i];
        const auto& r = poly[(i + 1) % poly.size()];
        const double fq = sign * (q[axis] - bound), fr = sign * (r[axis] - bound);
        if (fq >= 0) out.push_back(q);
        if ((fq >= 0) != (fr >= 0)) {
          const double t = fq / (fq - fr);
          out.push_back({q[0] + (r[0] - q[0]) * t, q[1] + (r[1] - q[1]) * t});
        }
      }
      poly = out;
    };
    clip(0, 0, 1);
    clip(0, kSpan, -1);
    clip(1, 0, 1);
    clip(1, kWidth, -1);
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
      const auto& o = poly[0];
      const auto& b = poly[i];
      const auto& d = poly[i + 1];
      const double area = ((b[0] - o[0]) * (d[1] - o[1]) - (b[1] - o[1]) * (d[0] - o[0])) / 2;
      const double load = kLanePressure * area;
      cases[c].second.total += load;
      cases[c].second.momentY += load * (o[0] + b[0] + d[0]) / 3;
      cases[c].second.momentX += load * (o[1] + b[1] + d[1]) / 3;
    }
  }
}

// Runs the deck's job with its CalculiX export and solves it with ccx; for every case the
// reactions must be the statics of the loads on the deck (the wheels, and with lane the lane
// load's strips).
void CheckReactions(const std::string& pattern, bool lane) {
  TempFolder folder;
  folder.Write("GRILLAGE.NOD", NodeFile());
  const std::string jobPath = folder.Write("deck.grd", JobFile(pattern));
  Job job;
  ScriptedPlatform platform;
  ASSERT_FALSE(ReadJobFile(job, platform, jobPath).failed) << platform.shown.front().text;
  NodeLoadExport calculix(*FindExportFormat("calculix"), folder.PathOf("loads.inp"),
                          ExportOptions{});
  RunRequest request{.jobFolder = folder.dir().string(),
                     .reportPath = folder.PathOf("TARV2OUT.TXT"),
                     .writers = {&calculix}};
  if (lane) request.laneLoad = LaneLoadRequest{.pressure = kLanePressure, .width = kLaneWidth};
  const RunOutcome outcome = RunJob(job, request, platform.platform());
  ASSERT_EQ(outcome.end, RunEnd::Normal) << outcome.message;
  folder.Write("grillage.inp", ModelDeck("loads.inp"));

  const ProgramOutcome ccx = RunProgram(folder.dir(), {"ccx", "-i", "grillage"}, 120);
  ASSERT_EQ(ccx.status, 0) << ccx.out << ccx.err;
  ASSERT_EQ(ccx.out.find("ERROR"), std::string::npos) << ccx.out;
  const std::vector<std::map<int, double>> loads = ExportedLoads(folder.Read("loads.inp"));
  const std::vector<std::map<int, double>> forces = PrintedForces(folder.Read("grillage.dat"));
  std::vector<std::pair<int, Statics>> statics = WheelStatics();
  if (lane) AddLaneStatics(statics);
  ASSERT_EQ(loads.size(), statics.size());
  ASSERT_EQ(forces.size(), statics.size());
  // The model's own step carried the deck's weight: girders 5 x 20 m x 0.5 m2 and crossbeams
  // 9 x 8 m x 0.25 m2 of 2.5 t/m3 at 9.81 m/s2, 1667.25 kN, taken up by the two support lines
  // (less the weight that stands on them, which RF there leaves out: about 251 kN).
  const std::vector<std::map<int, double>> weight =
      PrintedForces(folder.Read("grillage.dat"), "DECK");
  ASSERT_EQ(weight.size(), 1U);
  double weightReaction = 0;
  for (const auto& [node, rf] : weight[0]) {
    const int i = node % 100 - 1;
    if (i == 0 || i == kColumns - 1) weightReaction += rf;
  }
  EXPECT_GT(weightReaction, 1400.0);
  EXPECT_LT(weightReaction, 1667.25);

  double largest = 0;  // the largest difference, relative to the case's wheel total
  for (std::size_t c = 0; c < statics.size(); ++c) {
    const Statics& wheels = statics[c].second;
    Statics reactions;  // of the support nodes: R = RF - applied load
    double lineB = 0;
    double freeMismatch = 0;
    ASSERT_EQ(forces[c].size(), static_cast<std::size_t>(kColumns * kRows));
    for (const auto& [node, rf] : forces[c]) {
      const auto at = loads[c].find(node);
      const double applied = at == loads[c].end() ? 0.0 : at->second;
      const int i = node % 100 - 1;
      const int j = node / 100 - 1;
      if (i != 0 && i != kColumns - 1) {
        freeMismatch = std::max(freeMismatch, std::fabs(rf - applied));
        continue;
      }
      const double r = rf - applied;
      reactions.total += r;
      reactions.momentX += r * j * kDy;
      if (i == kColumns - 1) lineB += r;
    }
    const double scale = std::max(wheels.total, 1.0);
    // The wheels push down (-Z), the supports push up.
    const double expectedB = wheels.momentY / kSpan;
    const std::vector<std::pair<const char*, double>> differences = {
        {"total", std::fabs(reactions.total - wheels.total) / scale},
        {"line X = 0", std::fabs(reactions.total - lineB - (wheels.total - expectedB)) / scale},
        {"line X = 20", std::fabs(lineB - expectedB) / scale},
        {"moment about X", std::fabs(reactions.momentX - wheels.momentX) / (scale * kWidth)},
        {"free nodes", freeMismatch / scale},
    };
    for (const auto& [what, difference] : differences) {
      EXPECT_LT(difference, 1e-6) << pattern << " case " << statics[c].first << " " << what;
      largest = std::max(largest, difference);
    }
  }
  EXPECT_EQ(statics.back().second.total, 0.0) << "the last case loads nothing";
  std::printf("%s%s: %zu cases, largest relative difference %.3g\n", pattern.c_str(),
              lane ? " with a lane load" : "", statics.size(), largest);
}

class CalculixExportTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CalculixExportTest, ReactionsOfEveryCaseAreTheStaticsOfItsWheels) {
  CheckReactions(GetParam(), false);
}

TEST_P(CalculixExportTest, ReactionsOfALaneLoadedCaseAreTheStaticsOfWheelsAndLane) {
  CheckReactions(GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(Patterns, CalculixExportTest, ::testing::Values("TRIA", "RECT"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace meldoran
