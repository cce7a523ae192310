#include "analysis/area_loads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "analysis/load_plan.h"
#include "analysis/run_job.h"
#include "job/job_file.h"
#include "tests/analysis/analysis_fixture.h"
#include "vehicles/vehicle_library.h"

namespace meldoran {
namespace {

// A deck 30 m long and 12 m wide, nodes every 2.5 m along X and 2 m across (13 x 7), saved as
// deck.grd with one position: the vehicle's first axle at X = 2.5 on the line Y = 6, along X.
class AreaLoadsTest : public ::testing::Test, public AnalysisFixture {
 protected:
  void SetUp() override {
    SetJobDefaults(job.data);
    std::string nodes = "Deck\r\nZ\r\n";
    int number = 0;
    for (int j = 0; j < 7; ++j) {
      for (int i = 0; i < 13; ++i) {
        nodes += std::to_string(++number) + " " + std::to_string(2.5 * i) + " " +
                 std::to_string(2.0 * j) + " 0\r\n";
      }
    }
    WriteFile("DECK.NOD", nodes);
    JobData& d = job.data;
    d.JobTitle = "Deck";
    d.NodeFileName = "DECK.NOD";
    SetCorners({1, 13, 91, 79});
    d.LoadFactor = 1;
    d.PositionCount = 1;
    d.LoadTitle[1] = "Along the deck";
    d.LoadCaseNo[1] = 1;
    d.PosX[1] = 2.5L;
    d.PosY[1] = 6;
    d.PosAngle[1] = 0;
    request.jobPath = PathOf("deck.grd");
    request.jobFolder = dir.string();
    request.reportPath = PathOf("TARV2OUT.TXT");
  }

  RunOutcome Run(const char* vehicle, long double parameter, Count pattern) {
    FillLibraryVehicle(job.data, *FindLibraryVehicle(vehicle), parameter);
    job.data.GridPattern = pattern;
    job.state.JobFileName = PathOf("deck.grd");
    WriteJobFile(job);
    return RunJob(run, request);
  }

  // The value after "=" on the report's line starting (after the margin) with label.
  double ReportValue(const std::string& label) {
    for (const std::string& line : ReportLines()) {
      if (line.find(label) != std::string::npos) {
        return std::stod(line.substr(line.find('=') + 1));
      }
    }
    ADD_FAILURE() << "no line " << label;
    return 0;
  }

  double NodeLoadSum() const {
    double sum = 0;
    for (int n = 1; n <= run.nodes.NodeCount; ++n) sum += run.NodeLoad[n].Value();
    return sum;
  }

  RunRequest request;
};

// Each code's lane load across the deck, on both patterns: the pressure times the width times
// the 30 m of grid along the lane, all of it on the grid, added to the wheels' node loads.
TEST_F(AreaLoadsTest, CodeLaneLoadsTotalPressureTimesWidthTimesLength) {
  struct Case {
    const char* vehicle;
    long double parameter;
    double width;  // given (0: the code's own)
    double perMetre;
  };
  const Case cases[] = {
      {"M1600", 6.25L, 3.2, 6},   {"S1600", 6.25L, 3.2, 24}, {"LM1", 1, 0, 27},
      {"LM1", 2, 0, 7.5},         {"LM1", 3, 0, 7.5},        {"HL93-TRUCK", 4.3L, 0, 9.3},
      {"HL93-TANDEM", 0, 0, 9.3},
  };
  for (const Case& c : cases) {
    for (Count pattern : {kRectPattern, kTriaPattern}) {
      SCOPED_TRACE(std::string(c.vehicle) + " " + std::to_string(static_cast<int>(c.parameter)) +
                   (pattern == kRectPattern ? " RECT" : " TRIA"));
      run.laneLoad = LaneLoadRequest{.code = true, .width = c.width};
      const RunOutcome outcome = Run(c.vehicle, c.parameter, pattern);
      ASSERT_EQ(outcome.end, RunEnd::Normal) << outcome.message;
      const double lane = c.perMetre * 30;
      EXPECT_NEAR(run.LaneLoadOnGrid.Value(), lane, 1e-9 * lane);
      EXPECT_EQ(run.LaneLoadOutside.Value(), 0);
      EXPECT_NEAR(NodeLoadSum(), run.TotalWheelLoad.Value() - run.OutsideLoad.Value() + lane,
                  1e-6);
      EXPECT_NEAR(ReportValue("Total lane Joint load"), lane, 1e-4);
    }
  }
}

// A lane from U = -5 to U = 10 starts 2.5 m before the deck: that part is off the grid. One
// across the deck's edge hangs over it by the part of its width beyond Y = 12.
TEST_F(AreaLoadsTest, LaneBeyondTheGridIsLoadOffIt) {
  job.data.PosY[1] = 11;
  run.laneLoad = LaneLoadRequest{.pressure = 2, .width = 3, .bounded = true, .from = -5, .to = 10};
  ASSERT_EQ(Run("W80", 0, kTriaPattern).end, RunEnd::Normal);
  // On the grid: X from 0 to 12.5, Y from 9.5 to 12.
  EXPECT_NEAR(run.LaneLoadOnGrid.Value(), 2 * 12.5 * 2.5, 1e-9);
  EXPECT_NEAR(run.LaneLoadOutside.Value(), 2 * 15 * 3 - 2 * 12.5 * 2.5, 1e-9);
  EXPECT_NEAR(ReportValue("Lane area on grid"), 12.5 * 2.5, 1e-4);
}

// The load plan draws the lane strip's part on the grid and each wheel's contact patch: a lane
// turned 30 degrees across the deck's corner, so the part drawn is the strip cut by the outline,
// and its area, read back from the SVG's points, is the report's.
TEST_F(AreaLoadsTest, TheLoadPlanDrawsTheLaneOnTheGridAndEveryContactPatch) {
  job.data.PosY[1] = 10;
  job.data.PosAngle[1] = 30;
  run.laneLoad = LaneLoadRequest{.pressure = 2, .width = 3, .bounded = true, .from = -5, .to = 20};
  run.contactPatches = true;
  LoadPlanWriter plan;
  run.writers.push_back(&plan);
  ASSERT_EQ(Run("HL93-TANDEM", 0, kTriaPattern).end, RunEnd::Normal);
  const double reported = ReportValue("Lane area on grid");
  ASSERT_GT(reported, 1);
  EXPECT_LT(reported, 25 * 3 - 1);  // some of the strip is off the grid

  const PlanDrawing d = DrawLoadPlan(plan.plan, 0, 1600, 1000);
  const std::string svg = LoadPlanSvg(d);
  // Picture units per metre, from the nodes 1 and 13 (X = 0 and X = 30).
  const double scale = static_cast<double>(d.nodeMarks[12].x - d.nodeMarks[0].x) / 30;
  const auto polygons = [&](const std::string& cssClass) {
    std::vector<std::vector<std::pair<double, double>>> found;
    const std::regex element("<polygon class=\"" + cssClass + "\" points=\"([^\"]*)\"");
    const std::regex point("([-0-9.e]+),([-0-9.e]+)");
    for (auto e = std::sregex_iterator(svg.begin(), svg.end(), element);
         e != std::sregex_iterator(); ++e) {
      const std::string points = (*e)[1];
      std::vector<std::pair<double, double>> corners;
      for (auto p = std::sregex_iterator(points.begin(), points.end(), point);
           p != std::sregex_iterator(); ++p) {
        corners.emplace_back(std::stod((*p)[1]), std::stod((*p)[2]));
      }
      found.push_back(corners);
    }
    return found;
  };
  const auto area = [&](const std::vector<std::pair<double, double>>& c) {
    double sum = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
      const auto& [ax, ay] = c[i];
      const auto& [bx, by] = c[(i + 1) % c.size()];
      sum += ax * by - bx * ay;
    }
    return std::fabs(sum) / 2 / (scale * scale);
  };
  const auto lanes = polygons("lane-load");
  ASSERT_EQ(lanes.size(), 1u);
  EXPECT_NEAR(area(lanes[0]), reported, 1e-4);
  EXPECT_NE(svg.find("data-pressure=\"2\""), std::string::npos);
  EXPECT_NEAR(static_cast<double>(d.laneParts[0].load), 2 * reported, 1e-3);

  const auto patches = polygons("contact-patch");
  ASSERT_EQ(patches.size(), 4u);  // the tandem's four wheels
  for (const auto& patch : patches) {
    EXPECT_EQ(patch.size(), 4u);
    EXPECT_NEAR(area(patch), 0.51 * 0.25, 1e-6);
  }
  long double patchLoads = 0;
  for (const PlanAreaShape& a : d.patches) patchLoads += a.load;
  EXPECT_NEAR(static_cast<double>(patchLoads), 220, 1e-9);

  // Without lane or patches the picture has neither.
  run.laneLoad.reset();
  run.contactPatches = false;
  ASSERT_EQ(Run("HL93-TANDEM", 0, kTriaPattern).end, RunEnd::Normal);
  const std::string plain = LoadPlanSvg(DrawLoadPlan(plan.plan, 0, 1600, 1000));
  EXPECT_EQ(plain.find("lane-load"), std::string::npos);
  EXPECT_EQ(plain.find("contact-patch"), std::string::npos);
}

// A position's lane loaded where adverse, with ordinates x - 15 on the 30 m deck: the lane over
// the whole grid is loaded from x = 15 on, pressure x width x 15 on both patterns; the report
// says what is loaded, and the load plan draws no strip for it.
TEST_F(AreaLoadsTest, ALaneLoadedWhereAdverseLoadsTheSideOfItsOrdinate) {
  run.laneLoad = LaneLoadRequest{.pressure = 2, .width = 3};
  LoadPlanWriter plan;
  run.writers.push_back(&plan);
  FillLibraryVehicle(job.data, *FindLibraryVehicle("W80"), 0);
  std::vector<RunPosition> positions = JobPositions(job.data);
  auto adverse = std::make_shared<AdverseLane>();
  for (int j = 0; j < 7; ++j) {
    for (int i = 0; i < 13; ++i) adverse->ordinates.push_back(2.5 * i - 15);
  }
  adverse->text = "where X's ordinate is above 0";
  positions[0].adverse = adverse;
  request.positions = positions;
  for (const Count pattern : {kTriaPattern, kRectPattern}) {
    SCOPED_TRACE(pattern);
    ASSERT_EQ(Run("W80", 0, pattern).end, RunEnd::Normal);
    EXPECT_NEAR(run.LaneLoadOnGrid.Value(), 2 * 3 * 15, 1e-9);
    EXPECT_EQ(run.LaneLoadOutside.Value(), 0);
    EXPECT_NEAR(ReportValue("Lane area on grid"), 45, 1e-4);
    bool said = false;
    for (const std::string& line : ReportLines())
      said = said || line.find("Lane loaded only where X's ordinate is above 0") != std::string::npos;
    EXPECT_TRUE(said);
    const std::string svg = LoadPlanSvg(DrawLoadPlan(plan.plan, 0, 1600, 1000));
    EXPECT_EQ(svg.find("lane-load"), std::string::npos);
  }
}

// What the code does not give stops the run with the reason.
TEST_F(AreaLoadsTest, CodeLaneLoadTheCodeDoesNotGiveStops) {
  struct Case {
    const char* vehicle;
    double width;
    const char* message;
  };
  const Case cases[] = {
      {"W80", 0, "The code gives no lane load with W80"},
      {"M1600", 0, "Lane width unconfirmed: give --lane-load code,WIDTH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vehicle);
    run.laneLoad = LaneLoadRequest{.code = true, .width = c.width};
    const RunOutcome outcome = Run(c.vehicle, 6.25L, kRectPattern);
    EXPECT_EQ(outcome.end, RunEnd::FatalStop);
    EXPECT_NE(outcome.message.find(c.message), std::string::npos) << outcome.message;
  }
}

// HL-93 wheels spread over 0.51 x 0.25 m: a wheel between nodes loads them as the tyre does,
// the totals as before; a vehicle without a confirmed area keeps its point loads and says so.
TEST_F(AreaLoadsTest, ContactPatchesSpreadTheWheelsWithTheirTotals) {
  run.contactPatches = true;
  ASSERT_EQ(Run("HL93-TANDEM", 0, kRectPattern).end, RunEnd::Normal);
  const double spread = NodeLoadSum();
  EXPECT_NEAR(spread, 220, 1e-6);
  const std::vector<std::string> lines = ReportLines();
  const auto has = [&](const std::string& text) {
    for (const std::string& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("Wheels spread over contact areas 0.51 across x 0.25 along"));
  // The first axle's wheels stand on the node line X = 2.5 at Y = 6.9 and 5.1: spread, the
  // patch 0.25 long reaches back into the cells behind X = 2.5 and loads the column X = 0,
  // which point loads (the second axle at X = 3.7) leave empty.
  double besideFirstAxle = 0;
  for (int n = 1; n <= run.nodes.NodeCount; ++n) {
    if (run.nodes.NodeX[n].Value() == 0) {
      besideFirstAxle += std::fabs(run.NodeLoad[n].Value());
    }
  }
  // Each wheel (55) puts the share (0.125^2 / 2) / 2.5 / 0.25 = 1/80 of its load there.
  EXPECT_NEAR(besideFirstAxle, 2 * 55.0 / 80, 1e-9);

  ASSERT_EQ(Run("LM1", 1, kRectPattern).end, RunEnd::Normal);
  const std::vector<std::string> lm1 = ReportLines();
  bool said = false;
  for (const std::string& line : lm1) said = said || line.find("Wheels as point loads") != std::string::npos;
  EXPECT_TRUE(said);
}

}  // namespace
}  // namespace meldoran
