// The bounds of lane-loaded blocks of positions against every position of every block, on TRIA
// and RECT grids, for a lane over the whole grid and one from FROM to TO, loaded whole or only
// where adverse; and the search with them against the search that analyses every position.
#include "analysis/lane_bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/search_bounds.h"
#include "analysis/search_evaluation.h"
#include "analysis/search_results.h"
#include "job/job_file.h"
#include "tests/support/scripted_platform.h"
#include "tests/support/temp_folder.h"

namespace meldoran {
namespace {

// A grid of 6 x 4 nodes, 2 m apart in X and 1.5 m in Y; bent: node 23 (4, 3) moved to (4.3, 3),
// so that RECT elements beside it are no rectangles.
std::string NodeFile(bool bent) {
  std::ostringstream text;
  text << "Lane grid\r\nZ\r\n";
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 4; ++j) {
      const bool moved = bent && i == 2 && j == 2;
      text << 10 * j + i + 1 << " " << 2.0 * i + (moved ? 0.3 : 0) << " " << 1.5 * j << " 0\r\n";
    }
  }
  return text.str();
}

// Two axles 1.8 m apart, two wheels each 1.2 m apart, multiplier 1.25.
std::string JobFile(const std::string& pattern) {
  return "Lane job\r\nGRID.NOD\r\n" + pattern +
         "\r\n1 6 36 31 0\r\nTWO AXLES\r\n    0   0.0   1.25   4\r\n  40  0  -0.6\r\n"
         "  40  0  0.6\r\n  70  1.8  -0.6\r\n  70  1.8  0.6\r\nStart\r\n1 0 0 0\r\nSTOP\r\n";
}

// A vehicle without wheels: its wheels give nothing anywhere, so the ranges are the lane's
// alone.
class NoWheels : public BlockBounds {
 public:
  explicit NoWheels(std::size_t responses) : responses_(responses) {}
  Outcome Bound(const SearchSpace&, const SearchBlock&, std::span<ValueRange> ranges) const override {
    for (std::size_t r = 0; r < responses_; ++r) ranges[r] = ValueRange{0, 0};
    return Outcome::kBounded;
  }
  bool MayStop(const SearchSpace&, int, int, int, int) const override { return false; }

 private:
  std::size_t responses_;
};

struct Fixture {
  Fixture(const std::string& pattern, bool bent) {
    folder.Write("GRID.NOD", NodeFile(bent));
    const std::string path = folder.Write("lane.grd", JobFile(pattern));
    EXPECT_FALSE(ReadJobFile(job, platform, path).failed);
    const GridModelLoad load = LoadGridModel(job.data, folder.dir().string());
    EXPECT_TRUE(load.model) << load.stop->BoxText();
    grid = load.model;
    // A wave and a dome, both of either sign.
    influence.names = {"WAVE", "DOME"};
    influence.ordinates.assign(2, {});
    for (int s = 1; s <= grid->nodes.NodeCount; ++s) {
      const double x = grid->nodes.NodeX[s].Value(), y = grid->nodes.NodeY[s].Value();
      influence.ordinates[0].push_back(std::sin(1.3 * x + 0.2) * std::cos(0.9 * y - 0.4) + 0.05 * x);
      influence.ordinates[1].push_back(4 - (x - 4.4) * (x - 4.4) - 2 * (y - 2.1) * (y - 2.1));
    }
  }

  TempFolder folder;
  Job job;
  ScriptedPlatform platform;
  std::shared_ptr<const GridModel> grid;
  Influence influence;
};

struct Case {
  const char* name;
  const char* pattern;
  bool wheels;  // the four wheels with the grid's own bounds, or none
  LaneLoadFigures lane;
  bool adverse;
  bool bent = false;  // a node moved: lanes over the elements beside it stop the run
};

const LaneLoadFigures kWhole{.pressure = 9, .width = 3};
const LaneLoadFigures kFromTo{.pressure = 4.5, .width = 2.5, .bounded = true, .from = 5, .to = -2};
// Wider than the grid: over blocks whose strips all cover it, the bounds are as tight as the
// node loads' rounding.
const LaneLoadFigures kWide{.pressure = 9, .width = 8};

const Case kCases[] = {
    {"TriaWhole", "TRIA", false, kWhole, false},
    {"TriaFromTo", "TRIA", false, kFromTo, false},
    {"TriaWholeAdverse", "TRIA", false, kWhole, true},
    {"TriaFromToAdverse", "TRIA", false, kFromTo, true},
    {"TriaWide", "TRIA", false, kWide, false},
    {"TriaWheelsWhole", "TRIA", true, kWhole, false},
    {"TriaWheelsFromToAdverse", "TRIA", true, kFromTo, true},
    {"RectWhole", "RECT", false, kWhole, false},
    {"RectFromToAdverse", "RECT", false, kFromTo, true},
    {"RectWide", "RECT", false, kWide, false},
    {"RectWheelsWhole", "RECT", true, kWhole, false},
    {"RectWheelsFromTo", "RECT", true, kFromTo, false},
    {"RectWheelsWholeAdverse", "RECT", true, kWhole, true},
    {"RectWheelsFromToAdverse", "RECT", true, kFromTo, true},
    {"RectBentWhole", "RECT", false, kWhole, false, true},
    {"RectBentWheelsFromToAdverse", "RECT", true, kFromTo, true, true},
};

class LaneBoundsTest : public ::testing::TestWithParam<Case> {
 protected:
  LaneBoundsTest() : fixture(GetParam().pattern, GetParam().bent) {
    const Case& c = GetParam();
    if (c.wheels) vehicle = FactorWheels(fixture.job.data);
    evaluator = std::make_unique<GridEvaluator>(
        fixture.grid, std::vector{vehicle}, std::vector{c.lane},
        c.adverse ? std::make_shared<const Influence>(fixture.influence) : nullptr);
    std::unique_ptr<BlockBounds> wheels;
    if (c.wheels) {
      wheels = MakeBlockBounds(fixture.grid, {vehicle}, fixture.influence, 2);
    } else {
      wheels = std::make_unique<NoWheels>(fixture.influence.names.size());
    }
    bounds = LaneBounds::Make(std::move(wheels), fixture.grid, {vehicle}, {c.lane},
                              fixture.influence, c.adverse);
  }

  Fixture fixture;
  FactoredWheels vehicle;
  std::unique_ptr<GridEvaluator> evaluator;
  std::unique_ptr<BlockBounds> bounds;
};

TEST_P(LaneBoundsTest, HoldEveryPositionOfEveryBlock) {
  ASSERT_TRUE(bounds);
  const Influence& influence = fixture.influence;
  const bool adverse = GetParam().adverse;
  // Beyond every edge, at angle 0 and a skew one.
  const SearchSpace space{.x0 = -2.05, .dx = 0.3, .nx = 48, .y0 = -1.2, .dy = 0.3, .ny = 24,
                          .angles = {Real48(0), Real48(33.3)}};
  const std::unique_ptr<PositionEvaluator::Worker> worker = evaluator->NewWorker();
  int blocks = 0, bounded = 0;
  for (int a = 0; a < 2; ++a) {
    for (int j0 = 0; j0 < space.ny; j0 += 5) {
      for (int i0 = 0; i0 < space.nx; i0 += 6) {
        const SearchBlock block{.angle = a,
                                .i0 = i0,
                                .i1 = std::min(i0 + 6, space.nx),
                                .j0 = j0,
                                .j1 = std::min(j0 + 5, space.ny)};
        std::vector<ValueRange> ranges(2);
        ++blocks;
        const BlockBounds::Outcome outcome = bounds->Bound(space, block, ranges);
        if (outcome == BlockBounds::Outcome::kNone) continue;
        ++bounded;
        for (int j = block.j0; j < block.j1; ++j) {
          for (int i = block.i0; i < block.i1; ++i) {
            PositionLoads48 loads;
            worker->Evaluate(0, space.X(i), space.Y(j), space.angles[a], loads);
            if (loads.stopped) {
              EXPECT_TRUE(bounds->MayStop(space, 0, a, i, j)) << loads.stopMessage;
              continue;
            }
            for (std::size_t r = 0; r < 2; ++r) {
              const double high = ResponseValue(influence.ordinates[r],
                                                adverse ? loads.extremeLoads[2 * r] : loads.loads);
              const double low = ResponseValue(
                  influence.ordinates[r], adverse ? loads.extremeLoads[2 * r + 1] : loads.loads);
              EXPECT_LE(ranges[r].low, low) << r << " at " << a << " " << i << " " << j;
              EXPECT_GE(ranges[r].high, high) << r << " at " << a << " " << i << " " << j;
            }
          }
        }
      }
    }
  }
  // Where lanes cross the bent elements, the blocks are analysed.
  EXPECT_GT(bounded, GetParam().bent ? 0 : blocks / 2);
}

// The search with the bounds finds what the search of every position finds, on one thread and
// several, with every stop counted, and leaves blocks out.
TEST_P(LaneBoundsTest, LeaveTheSearchAsTheExhaustiveOne) {
  ASSERT_TRUE(bounds);
  const Influence& influence = fixture.influence;
  // Reaching well beyond the grid, where a lane loads nothing or part of it.
  const SearchSpace space{.x0 = -6.1, .dx = 0.1, .nx = 223, .y0 = -4.3, .dy = 0.1, .ny = 132,
                          .angles = {Real48(0), Real48(200)}};
  const SearchResult all =
      SearchGoverningPositions(space, influence, *evaluator, nullptr, SearchOptions{.threads = 4});
  if (GetParam().bent) {
    EXPECT_GT(all.stopped, 0);
  }
  for (const int threads : {1, 5}) {
    const SearchResult cut = SearchGoverningPositions(space, influence, *evaluator, bounds.get(),
                                                      SearchOptions{.threads = threads});
    EXPECT_EQ(SearchResultCsv(space, influence, cut), SearchResultCsv(space, influence, all))
        << threads;
    EXPECT_EQ(cut.stopped, all.stopped);
    if (!GetParam().bent) {
      EXPECT_LT(cut.evaluated, space.size() * 3 / 4) << threads;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lanes, LaneBoundsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace meldoran
