// The search for governing positions against what is known by hand (ordinate surfaces whose
// extremes follow from the allocation's exactness for linear and bilinear surfaces) and
// against an exhaustive loop of ordinary runs, one run per position, on TRIA and RECT grids.
#include "analysis/influence_search.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/area_loads.h"
#include "analysis/influence.h"
#include "analysis/node_load_writer.h"
#include "analysis/run_job.h"
#include "analysis/search_bounds.h"
#include "analysis/search_evaluation.h"
#include "analysis/search_results.h"
#include "analysis/tria_bounds.h"
#include "job/job_data.h"
#include "job/job_file.h"
#include "tests/support/scripted_platform.h"
#include "tests/support/temp_folder.h"
#include "vehicles/vehicle_library.h"

namespace meldoran {
namespace {

// A grid of 6 x 4 nodes, 2 m apart in X and 1.5 m in Y, node (i, j) numbered 10 j + i + 1
// and stored column by column (so slot order is not the numbering order); bent: node 23 (4, 3)
// moved to (4.3, 3), so that RECT elements beside it are no rectangles.
constexpr int kColumns = 6;
constexpr int kRows = 4;
constexpr double kDx = 2.0;
constexpr double kDy = 1.5;

std::string NodeFile(bool bent = false) {
  std::ostringstream text;
  text << "Search grid\r\nZ\r\n";
  for (int i = 0; i < kColumns; ++i) {
    for (int j = 0; j < kRows; ++j) {
      const double moved = bent && i == 2 && j == 2 ? 0.3 : 0;
      text << 10 * j + i + 1 << " " << i * kDx + moved << " " << j * kDy << " 0\r\n";
    }
  }
  return text.str();
}

std::string JobFile(const std::string& pattern, const std::string& wheels) {
  return "Search job\r\nGRID.NOD\r\n" + pattern + "\r\n1 6 36 31 0\r\nTWO AXLES\r\n" + wheels +
         "Start\r\n1 0 0 0\r\nSTOP\r\n";
}

// Two axles 1.8 m apart, two wheels each 1.2 m apart, multiplier 1.25.
const std::string kFourWheels =
    "    0   0.0   1.25   4\r\n  40  0  -0.6\r\n  40  0  0.6\r\n  70  1.8  -0.6\r\n  70  1.8  "
    "0.6\r\n";
const std::string kOneWheel = "    0   0.0   1   1\r\n  100  0  0\r\n";

class Bench {
 public:
  // contact: the job's wheels replaced by the HL-93 tandem's, spread over their contact areas.
  Bench(const std::string& pattern, const std::string& wheels, bool contact = false,
        bool bent = false)
      : contact(contact) {
    folder.Write("GRID.NOD", NodeFile(bent));
    jobPath = folder.Write("search.grd", JobFile(pattern, wheels));
    EXPECT_FALSE(ReadJobFile(job, platform, jobPath).failed);
    if (contact) {
      FillLibraryVehicle(job.data, *FindLibraryVehicle("HL93-TANDEM"), 0);
      contacts.push_back(PrepareAreaLoads(job.data, std::nullopt, true).contact);
      EXPECT_TRUE(contacts.back());
    }
    const GridModelLoad load = LoadGridModel(job.data, folder.dir().string());
    EXPECT_TRUE(load.model) << load.stop->BoxText();
    grid = load.model;
    evaluator = std::make_unique<GridEvaluator>(grid, std::vector{FactorWheels(job.data)},
                                                std::vector<LaneLoadFigures>{}, nullptr, contacts);
  }

  RunRequest Request() const {
    return RunRequest{.jobPath = jobPath,
                      .jobFolder = folder.dir().string(),
                      .reportPath = folder.PathOf("TARV2OUT.TXT"),
                      .contactPatches = contact};
  }

  // One response from a function of the node's co-ordinates.
  template <class F>
  Influence Surface(const std::string& name, F f) const {
    Influence influence{.names = {name}, .ordinates = {{}}};
    for (int s = 1; s <= grid->nodes.NodeCount; ++s) {
      influence.ordinates[0].push_back(
          f(grid->nodes.NodeX[s].Value(), grid->nodes.NodeY[s].Value()));
    }
    return influence;
  }

  // The bounds of the grid, their reach grown by any contact patches.
  std::unique_ptr<BlockBounds> Bounds(const Influence& influence, int threads = 1) const {
    return MakeBlockBounds(grid, {FactorWheels(job.data)}, influence, threads, contacts);
  }

  // The search, with the bounds of the grid or without.
  SearchResult Search(const SearchSpace& space, const Influence& influence, int threads = 1,
                      bool bounded = false) const {
    const std::unique_ptr<BlockBounds> bounds = bounded ? Bounds(influence, threads) : nullptr;
    return SearchGoverningPositions(space, influence, *evaluator, bounds.get(),
                                    SearchOptions{.threads = threads});
  }

  TempFolder folder;
  bool contact = false;
  std::vector<std::optional<WheelContact>> contacts;  // by vehicle, with contact
  std::string jobPath;
  Job job;
  ScriptedPlatform platform;
  std::shared_ptr<const GridModel> grid;
  std::unique_ptr<GridEvaluator> evaluator;
};

SearchSpace Space(double x0, double dx, int nx, double y0, double dy, int ny,
                  std::vector<Real48> angles) {
  return SearchSpace{.x0 = x0, .dx = dx, .nx = nx, .y0 = y0, .dy = dy, .ny = ny, .angles = angles};
}

struct KnownCase {
  const char* name;
  const char* pattern;
  double (*ordinate)(double x, double y);
  double y0;  // Y = y0 + 0.5 j, j < 9; X = 0.5 + 0.5 i, i < 19
  double max, min;
  double maxX, maxY, minX, minY;
};

// One wheel of 100, angle 0. A plane and (on RECT) a bilinear saddle are reproduced exactly by
// the shares, so their extremes lie at the corners of the searched rectangle; a single node's
// hat peaks with the wheel on its node, and is 0 first at the first position (off the grid:
// the bottom edge Y = 0 is not on it).
const KnownCase kKnownCases[] = {
    {"PlaneTria", "TRIA", [](double x, double y) { return 2 * x - 3 * y + 1; }, 0.25, 1925, -1075,
     9.5, 0.25, 0.5, 4.25},
    {"PlaneRect", "RECT", [](double x, double y) { return 2 * x - 3 * y + 1; }, 0.25, 1925, -1075,
     9.5, 0.25, 0.5, 4.25},
    {"HatTria", "TRIA", [](double x, double y) { return x == 4.0 && y == 3.0 ? 1.0 : 0.0; }, 0, 100,
     0, 4, 3, 0.5, 0},
    {"HatRect", "RECT", [](double x, double y) { return x == 4.0 && y == 3.0 ? 1.0 : 0.0; }, 0, 100,
     0, 4, 3, 0.5, 0},
    {"SaddleRect", "RECT", [](double x, double y) { return (x - 5) * (y - 2); }, 0.25, 1012.5,
     -1012.5, 9.5, 4.25, 0.5, 4.25},
};

class KnownSurfaceTest : public ::testing::TestWithParam<KnownCase> {};

TEST_P(KnownSurfaceTest, FindsTheExtremesKnownByHand) {
  const KnownCase& c = GetParam();
  const Bench bench(c.pattern, kOneWheel);
  const Influence influence = bench.Surface(c.name, c.ordinate);
  const SearchSpace space = Space(0.5, 0.5, 19, c.y0, 0.5, 9, {Real48(0)});
  const SearchResult result = bench.Search(space, influence);
  ASSERT_TRUE(result.max[0].found && result.min[0].found);
  EXPECT_EQ(SearchResultCsv(space, influence, bench.Search(space, influence, 1, true)),
            SearchResultCsv(space, influence, result));
  EXPECT_NEAR(result.max[0].value, c.max, 1e-8);
  EXPECT_NEAR(result.min[0].value, c.min, 1e-8);
  EXPECT_DOUBLE_EQ(space.X(result.max[0].i).Value(), c.maxX);
  EXPECT_DOUBLE_EQ(space.Y(result.max[0].j).Value(), c.maxY);
  EXPECT_DOUBLE_EQ(space.X(result.min[0].i).Value(), c.minX);
  EXPECT_DOUBLE_EQ(space.Y(result.min[0].j).Value(), c.minY);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, KnownSurfaceTest, ::testing::ValuesIn(kKnownCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Takes each position's node loads from a run.
class ValueWriter : public NodeLoadWriter {
 public:
  void BeginRun(const RunContext&) override {}
  void WritePosition(const RunContext&, const PositionLoads& position) override {
    loads.clear();
    for (const NodeLoadEntry& entry : position.loads)
      loads.emplace_back(entry.slot, entry.load.Value());
    outside = position.outsideLoad.Value();
    written = true;
  }
  void EndRun(const RunContext&) override {}
  std::vector<std::pair<Count, double>> loads;
  double outside = 0;
  bool written = false;
};

struct Exhaustive {
  std::vector<SearchExtreme> max, min;
  std::int64_t stopped = 0;
  std::int64_t withLoadOffGrid = 0;  // of the positions that did not stop
};

// Every position of the space run on its own, as a job of that one position; the first
// position in the search order that reaches each extreme.
Exhaustive ExhaustiveRuns(const Bench& bench, const SearchSpace& space,
                          const Influence& influence) {
  Exhaustive found;
  found.max.resize(influence.names.size());
  found.min.resize(influence.names.size());
  std::int64_t order = 0;
  for (int a = 0; a < static_cast<int>(space.angles.size()); ++a) {
    for (int j = 0; j < space.ny; ++j) {
      for (int i = 0; i < space.nx; ++i, ++order) {
        ScriptedPlatform platform;
        ValueWriter writer;
        RunRequest request = bench.Request();
        request.writers = {&writer};
        const RunPosition position{.title = "P",
                                   .loadCase = 1,
                                   .x = space.X(i),
                                   .y = space.Y(j),
                                   .angle = space.angles[static_cast<std::size_t>(a)]};
        request.positions = std::vector{position};
        // The bench's job as it holds it (with the tandem in place of the file's wheels).
        const RunOutcome outcome = RunJob(bench.job, request, platform.platform());
        if (outcome.end == RunEnd::FatalStop) {
          ++found.stopped;
          continue;
        }
        EXPECT_EQ(outcome.end, RunEnd::Normal) << outcome.message;
        if (writer.outside > 0) ++found.withLoadOffGrid;
        for (std::size_t r = 0; r < influence.names.size(); ++r) {
          const double value = ResponseValue(influence.ordinates[r], writer.loads);
          const SearchExtreme here{.found = true,
                                   .value = value,
                                   .order = order,
                                   .angle = a,
                                   .i = i,
                                   .j = j,
                                   .loadOffGrid = writer.outside};
          if (!found.max[r].found || value > found.max[r].value) found.max[r] = here;
          if (!found.min[r].found || value < found.min[r].value) found.min[r] = here;
        }
      }
    }
  }
  return found;
}

// Ordinates that vary without a pattern, so that no two positions tie by accident.
Influence Irregular(const Bench& bench) {
  Influence influence = bench.Surface("WAVE", [](double x, double y) {
    return std::sin(1.3 * x + 0.2) * std::cos(0.9 * y - 0.4) + 0.05 * x;
  });
  const Influence bowl = bench.Surface("BOWL", [](double x, double y) {
    return -((x - 4.4) * (x - 4.4) + 2 * (y - 2.1) * (y - 2.1));
  });
  influence.names.push_back("BOWL");
  influence.ordinates.push_back(bowl.ordinates[0]);
  return influence;
}

struct ExhaustiveCase {
  const char* name;
  const char* pattern;
  bool contact;  // the HL-93 tandem's wheels spread over their contact areas
  bool bent = false;  // the node file's bent grid, where patches over its RECT elements stop
};

class ExhaustiveTest : public ::testing::TestWithParam<ExhaustiveCase> {};

TEST_P(ExhaustiveTest, EqualsALoopOfOrdinaryRuns) {
  const ExhaustiveCase& c = GetParam();
  const Bench bench(c.pattern, kFourWheels, c.contact, c.bent);
  const Influence influence = Irregular(bench);
  // Reaches beyond every edge, and for RECT onto the top edge (Y = 4.5), where the run of point
  // loads stops, or over the bent grid's elements, where patches stop.
  const SearchSpace space =
      Space(-1.1, 0.7, 16, -0.6, 0.45, 12, {Real48(0), Real48(180), Real48(30)});
  const SearchResult result = bench.Search(space, influence);
  const SearchResult bounded = bench.Search(space, influence, c.contact ? 3 : 1, true);
  const Exhaustive runs = ExhaustiveRuns(bench, space, influence);
  EXPECT_EQ(result.stopped, runs.stopped);
  EXPECT_EQ(bounded.stopped, runs.stopped);
  EXPECT_EQ(bounded.firstStop, result.firstStop);
  EXPECT_EQ(result.evaluated, space.size());
  EXPECT_EQ(SearchResultCsv(space, influence, bounded), SearchResultCsv(space, influence, result));
  if (std::string(c.pattern) == "RECT") {
    EXPECT_GT(runs.stopped, 0);
  }
  // With patches, a wheel is on the grid only with no part of its patch off it.
  if (c.contact) {
    SearchSpace onGrid = space;
    onGrid.onGridOnly = true;
    const SearchResult counted = bench.Search(onGrid, influence, 2);
    EXPECT_GT(runs.withLoadOffGrid, 0);
    EXPECT_EQ(counted.offGrid, runs.withLoadOffGrid);
    EXPECT_EQ(counted.stopped, runs.stopped);
  }
  for (std::size_t r = 0; r < influence.names.size(); ++r) {
    for (const auto& [searched, run] :
         {std::pair(result.max[r], runs.max[r]), std::pair(result.min[r], runs.min[r])}) {
      ASSERT_TRUE(searched.found && run.found);
      EXPECT_EQ(searched.value, run.value) << influence.names[r];
      EXPECT_EQ(searched.order, run.order) << influence.names[r];
      EXPECT_EQ(searched.loadOffGrid, run.loadOffGrid) << influence.names[r];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Patterns, ExhaustiveTest,
                         ::testing::Values(ExhaustiveCase{"Tria", "TRIA", false},
                                           ExhaustiveCase{"Rect", "RECT", false},
                                           ExhaustiveCase{"TriaContact", "TRIA", true},
                                           ExhaustiveCase{"RectBentContact", "RECT", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InfluenceSearchTest, EveryThreadCountGivesTheSameResult) {
  for (const char* pattern : {"RECT", "TRIA"}) {
    const Bench bench(pattern, kFourWheels);
    const Influence influence = Irregular(bench);
    const SearchSpace space = Space(-1.1, 0.1, 123, -0.3, 0.1, 52, {Real48(0), Real48(180)});
    const SearchResult one = bench.Search(space, influence, 1, true);
    EXPECT_LT(one.evaluated, space.size()) << pattern;
    EXPECT_EQ(one.reached, space.size());
    EXPECT_EQ(SearchResultCsv(space, influence, one),
              SearchResultCsv(space, influence, bench.Search(space, influence, 1)))
        << pattern;
    for (const int threads : {2, 5, 16}) {
      const SearchResult many = bench.Search(space, influence, threads, true);
      EXPECT_EQ(SearchResultCsv(space, influence, many), SearchResultCsv(space, influence, one))
          << pattern << " " << threads;
      EXPECT_EQ(many.evaluated, one.evaluated) << pattern;
      EXPECT_EQ(many.stopped, one.stopped) << pattern;
      EXPECT_EQ(many.firstStop, one.firstStop) << pattern;
    }
  }
}

// A search cancelled after its first round has reached only that round's blocks, analysed or
// proven unable to win, and its summary says so.
TEST(InfluenceSearchTest, ACancelledSearchTellsHowFarItCame) {
  const Bench bench("RECT", kFourWheels);
  const Influence influence = Irregular(bench);
  const SearchSpace space = Space(-1.1, 0.1, 123, -0.3, 0.1, 52, {Real48(0), Real48(180)});
  const std::unique_ptr<RectBounds> bounds =
      RectBounds::Make(bench.grid, {FactorWheels(bench.job.data)}, influence);
  for (const BlockBounds* bound : {static_cast<const BlockBounds*>(nullptr),
                                   static_cast<const BlockBounds*>(bounds.get())}) {
    const SearchResult result = SearchGoverningPositions(
        space, influence, *bench.evaluator, bound,
        SearchOptions{.threads = 3, .progress = [](double) { return false; }});
    ASSERT_TRUE(result.cancelled);
    EXPECT_GT(result.reached, 0);
    EXPECT_LT(result.reached, space.size());
    EXPECT_LE(result.evaluated, result.reached);
    if (bound == nullptr) {
      EXPECT_EQ(result.evaluated, result.reached);
    }
    const std::string text = SearchCountsText(space, result, 0, 3);
    EXPECT_EQ(text.rfind("Positions searched: " + std::to_string(result.reached) + " of " +
                              std::to_string(space.size()) + " before the search was cancelled (" +
                              std::to_string(result.evaluated) + " analysed, ",
                          0),
              0u)
        << text;
  }
}

// Checks every block of width x height positions of the space at every angle against the
// positions analysed one by one: a block bounded kBounded holds no stop, MayStop is true at
// every stop of a block bounded kMayStop, and every position MayStop does not leave to the
// analysis lies within the block's ranges. Returns the number of blocks bounded.
int ExpectBlocksHold(const BlockBounds& bounds, const PositionEvaluator& evaluator,
                     const SearchSpace& space, const Influence& influence, int width, int height,
                     const std::string& where) {
  const std::unique_ptr<PositionEvaluator::Worker> worker = evaluator.NewWorker();
  int bounded = 0;
  for (int a = 0; a < static_cast<int>(space.angles.size()); ++a) {
    for (int j0 = 0; j0 < space.ny; j0 += height) {
      for (int i0 = 0; i0 < space.nx; i0 += width) {
        const SearchBlock block{.angle = a,
                                .i0 = i0,
                                .i1 = std::min(i0 + width, space.nx),
                                .j0 = j0,
                                .j1 = std::min(j0 + height, space.ny)};
        std::vector<ValueRange> ranges(influence.names.size());
        const BlockBounds::Outcome outcome = bounds.Bound(space, block, ranges);
        if (outcome == BlockBounds::Outcome::kNone) continue;
        ++bounded;
        for (int j = block.j0; j < block.j1; ++j) {
          for (int i = block.i0; i < block.i1; ++i) {
            const std::string at = where + " at " + std::to_string(space.X(i).Value()) + " " +
                                   std::to_string(space.Y(j).Value()) + " angle " +
                                   std::to_string(a) + ", block " + std::to_string(width);
            PositionLoads48 loads;
            worker->Evaluate(0, space.X(i), space.Y(j), space.angles[a], loads);
            if (loads.stopped) {
              EXPECT_EQ(outcome, BlockBounds::Outcome::kMayStop) << loads.stopMessage << at;
              EXPECT_TRUE(bounds.MayStop(space, 0, a, i, j)) << at;
              continue;
            }
            if (outcome == BlockBounds::Outcome::kMayStop && bounds.MayStop(space, 0, a, i, j))
              continue;
            for (std::size_t r = 0; r < influence.names.size(); ++r) {
              const double value = ResponseValue(influence.ordinates[r], loads.loads);
              EXPECT_LE(ranges[r].low, value) << influence.names[r] << at;
              EXPECT_GE(ranges[r].high, value) << influence.names[r] << at;
            }
          }
        }
      }
    }
  }
  return bounded;
}

// Every position of every block lies within the block's bounds, and the bounds tell where the
// run may stop: a block bounded as stopping nowhere holds no stop, and MayStop is true at
// every stop of the others.
// With contact patches the reach grows by the patches, and a block whose patches may stop the
// run is not bounded.
TEST(RectBoundsTest, HoldEveryPositionOfEveryBlock) {
  struct Row {
    const char* name;
    bool contact, bent;
    int leastBounded;  // blocks bounded
  };
  for (const Row& row : {Row{"RECT", false, false, 100}, Row{"RECT contact", true, false, 100},
                         Row{"RECT bent contact", true, true, 60}}) {
    const Bench bench("RECT", kFourWheels, row.contact, row.bent);
    const Influence influence = Irregular(bench);
    const std::unique_ptr<BlockBounds> bounds = bench.Bounds(influence);
    ASSERT_TRUE(bounds) << row.name;
    const SearchSpace space =
        Space(-2.05, 0.3, 48, -1.2, 0.3, 24, {Real48(0), Real48(90), Real48(33.3)});
    int bounded = 0;
    for (const auto& [width, height] : {std::pair(6, 5), std::pair(2, 2)})
      bounded +=
          ExpectBlocksHold(*bounds, *bench.evaluator, space, influence, width, height, row.name);
    EXPECT_GT(bounded, row.leastBounded) << row.name;
    if (row.contact) {
      EXPECT_TRUE(bounds->MayStop(space, 0, 0, 0, 0)) << row.name;
    }
  }

  // More responses than the bounds keep: the blocks are analysed, off the grid as well.
  const Bench bench("RECT", kFourWheels);
  const Influence influence = Irregular(bench);
  Influence many;
  for (int r = 0; r < 65; ++r) {
    many.names.push_back("R" + std::to_string(r));
    many.ordinates.push_back(influence.ordinates[0]);
  }
  const std::unique_ptr<RectBounds> manyBounds =
      RectBounds::Make(bench.grid, {FactorWheels(bench.job.data)}, many);
  std::vector<ValueRange> ranges(65);
  const SearchBlock offTheGrid{.i0 = 0, .i1 = 1, .j0 = 0, .j1 = 1};
  const SearchSpace far = Space(100, 1, 1, 100, 1, 1, {Real48(0)});
  EXPECT_EQ(manyBounds->Bound(far, offTheGrid, ranges), BlockBounds::Outcome::kNone);
}

// TRIA grids for the bounds: nodes numbered in slot order, the outline by node numbers.
struct TriaGridCase {
  const char* name;
  std::vector<std::array<double, 2>> nodes;
  std::vector<int> corners;
};

std::vector<TriaGridCase> TriaGridCases() {
  // A lattice of 7 x 5 nodes (i, j) placed by at, without those skip leaves out; corners
  // named by (i, j).
  const auto lattice = [](const char* name, auto at, auto skip,
                          std::vector<std::array<int, 2>> corners) {
    TriaGridCase grid{.name = name};
    std::map<std::pair<int, int>, int> number;
    for (int j = 0; j < 5; ++j) {
      for (int i = 0; i < 7; ++i) {
        if (skip(i, j)) continue;
        grid.nodes.push_back(at(i, j));
        number[{i, j}] = static_cast<int>(grid.nodes.size());
      }
    }
    for (const auto& [i, j] : corners) grid.corners.push_back(number.at({i, j}));
    return grid;
  };
  const auto none = [](int, int) { return false; };
  const std::vector<std::array<int, 2>> box{{0, 0}, {6, 0}, {6, 4}, {0, 4}};
  std::vector<TriaGridCase> grids;
  grids.push_back(lattice(
      "regular", [](int i, int j) { return std::array{2.0 * i, 1.5 * j}; }, none, box));
  grids.push_back(lattice(
      "skew and jittered",
      [](int i, int j) {
        return std::array{2.0 * i + 0.35 * j + 0.3 * std::sin(7.0 * i + 3.0 * j),
                          1.5 * j + 0.25 * std::cos(5.0 * i - 2.0 * j)};
      },
      none, box));
  grids.push_back(lattice(
      "L-shaped", [](int i, int j) { return std::array{2.0 * i, 1.5 * j}; },
      [](int i, int j) { return i > 3 && j > 2; }, {{0, 0}, {6, 0}, {6, 2}, {3, 2}, {3, 4}, {0, 4}}));
  // A row pressed against the one below it (triangles a thousandth high) and a node a hair
  // from another (triangles below the smallest area the search takes).
  TriaGridCase bad = lattice(
      "badly shaped",
      [](int i, int j) { return std::array{2.0 * i, j == 2 ? 1.501 : 1.5 * j}; }, none, box);
  bad.nodes.push_back({8.0 + 1.2e-6, 4.5 - 0.8e-6});
  grids.push_back(bad);
  return grids;
}

// Every position of every block lies within the block's bounds, a block bounded as stopping
// nowhere holds no stop and MayStop is true at every stop of the others, on TRIA grids of
// several shapes; blocks of one position test the bounds at their tightest. The search with
// the bounds equals the search without. With the HL-93 tandem's contact patches, the reach grows
// by the patches and a block whose patches may stop the run is not bounded.
void ExpectTriaBlocksHold(bool contact, std::size_t grid) {
  const Bench wheels("TRIA", kFourWheels);
  const std::vector<TriaGridCase> cases = TriaGridCases();
  ASSERT_LT(grid, cases.size());
  {
    for (const TriaGridCase& c : std::span(cases).subspan(grid, 1)) {
      const std::string name = std::string(c.name) + (contact ? " contact" : "");
      NodeTable nodes;
      nodes.VerticalAxis = 'Z';
      for (const auto& [x, y] : c.nodes) {
        const int slot = ++nodes.NodeCount;
        nodes.NodeNumber[slot] = static_cast<NodeNo>(slot);
        nodes.NodeX[slot] = x;
        nodes.NodeY[slot] = y;
      }
      JobData job = wheels.job.data;
      std::vector<std::optional<WheelContact>> contacts;
      if (contact) {
        FillLibraryVehicle(job, *FindLibraryVehicle("HL93-TANDEM"), 0);
        contacts.push_back(PrepareAreaLoads(job, std::nullopt, true).contact);
        ASSERT_TRUE(contacts.back());
      }
      job.GridPattern = kTriaPattern;
      job.CornerNode.fill(0);
      for (std::size_t k = 0; k < c.corners.size(); ++k)
        job.CornerNode[k + 1] = static_cast<NodeNo>(c.corners[k]);
      job.CornerCount = static_cast<Count>(c.corners.size());
      const GridModelLoad load = BuildGridModel(nodes, job);
      ASSERT_TRUE(load.model) << c.name;
      const std::vector<FactoredWheels> vehicles{FactorWheels(job)};
      const GridEvaluator evaluator(load.model, vehicles, {}, nullptr, contacts);
      Influence influence{.names = {"WAVE", "BOWL"}, .ordinates = {{}, {}}};
      for (const auto& [x, y] : c.nodes) {
        influence.ordinates[0].push_back(std::sin(1.3 * x + 0.2) * std::cos(0.9 * y - 0.4) +
                                         0.05 * x);
        influence.ordinates[1].push_back(-((x - 4.4) * (x - 4.4) + 2 * (y - 2.1) * (y - 2.1)));
      }
      const std::unique_ptr<BlockBounds> bounds =
          MakeBlockBounds(load.model, vehicles, influence, 3, contacts);
      ASSERT_TRUE(bounds) << name;
      // On a grid of sound triangles every tile is proved.
      if (c.name == std::string("regular") || c.name == std::string("L-shaped")) {
        EXPECT_EQ(dynamic_cast<const TriaBounds&>(*bounds).Counts().unknown, 0) << c.name;
      }
      const SearchSpace space =
          Space(-2.05, 0.3, 54, -1.2, 0.3, 30, {Real48(0), Real48(90), Real48(33.3)});
      int bounded = 0;
      // Patches: blocks of two by two positions, as each of their reaches is shared out too.
      for (const auto& [width, height] : {std::pair(6, 5), contact ? std::pair(2, 2) : std::pair(1, 1)})
        bounded += ExpectBlocksHold(*bounds, evaluator, space, influence, width, height, name);
      EXPECT_GT(bounded, contact ? 500 : 2000) << name;
      const SearchSpace fine = contact
                                   ? Space(-1.1, 0.2, 70, -0.6, 0.2, 38, {Real48(0), Real48(210)})
                                   : Space(-1.1, 0.1, 140, -0.6, 0.1, 75, {Real48(0), Real48(210)});
      const SearchResult with =
          SearchGoverningPositions(fine, influence, evaluator, bounds.get(), SearchOptions{});
      const SearchResult without =
          SearchGoverningPositions(fine, influence, evaluator, nullptr, SearchOptions{});
      EXPECT_EQ(SearchResultCsv(fine, influence, with), SearchResultCsv(fine, influence, without))
          << name;
      EXPECT_EQ(with.stopped, without.stopped) << name;
      EXPECT_EQ(with.firstStop, without.firstStop) << name;
      EXPECT_LT(with.evaluated, fine.size()) << name;
    }
  }
}

// One test a grid, each with its own timeout: with contact patches every position is shared
// out patch by patch, which takes minutes for the four grids in the sanitizer build.
class TriaBoundsTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(TriaBoundsTest, HoldEveryPositionOfEveryBlock) { ExpectTriaBlocksHold(false, GetParam()); }

TEST_P(TriaBoundsTest, HoldEveryPositionOfEveryBlockWithContactPatches) {
  ExpectTriaBlocksHold(true, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Grids, TriaBoundsTest,
                         ::testing::Range<std::size_t>(0, TriaGridCases().size()));

// A library vehicle over its parameter: the search (whose workers take up the rows of wheels
// that stand where they stood at the last value) against every position analysed on its own.
TEST(InfluenceSearchTest, AParameterSearchEqualsEveryPositionAnalysedAlone) {
  for (const char* pattern : {"TRIA", "RECT"}) {
    const Bench bench(pattern, kFourWheels);
    const Influence influence = Irregular(bench);
    SearchSpace space = Space(-4.1, 0.25, 60, -0.6, 0.3, 18, {Real48(0), Real48(180)});
    std::vector<FactoredWheels> vehicles;
    for (int k = 0; k < 6; ++k) {
      space.parameters.push_back(Real48(4.3L) + static_cast<long double>(k) * Real48(0.25L));
      JobData data = bench.job.data;
      FillLibraryVehicle(data, *FindLibraryVehicle("HL93-TRUCK"), space.parameters.back());
      vehicles.push_back(FactorWheels(data));
    }
    const GridEvaluator evaluator(bench.grid, vehicles);
    const SearchResult result =
        SearchGoverningPositions(space, influence, evaluator, nullptr, SearchOptions{.threads = 3});
    std::vector<SearchExtreme> max(2), min(2);
    std::int64_t stopped = 0, order = 0;
    auto analysed = std::make_unique<PositionResult>();
    for (int p = 0; p < 6; ++p) {
      for (int a = 0; a < 2; ++a) {
        for (int j = 0; j < space.ny; ++j) {
          for (int i = 0; i < space.nx; ++i, ++order) {
            AnalysePosition(*bench.grid, vehicles[static_cast<std::size_t>(p)], space.X(i),
                            space.Y(j), space.angles[static_cast<std::size_t>(a)], *analysed);
            if (analysed->stopped) {
              ++stopped;
              continue;
            }
            std::vector<std::pair<Count, double>> loads;
            for (int s = 1; s <= bench.grid->nodes.NodeCount; ++s) {
              const double load = analysed->NodeLoad[s].Value();
              if (std::fabs(load) > 1e-10) loads.emplace_back(static_cast<Count>(s), load);
            }
            for (std::size_t r = 0; r < 2; ++r) {
              const double value = ResponseValue(influence.ordinates[r], loads);
              if (!max[r].found || value > max[r].value)
                max[r] = {.found = true, .value = value, .order = order};
              if (!min[r].found || value < min[r].value)
                min[r] = {.found = true, .value = value, .order = order};
            }
          }
        }
      }
    }
    EXPECT_EQ(result.stopped, stopped) << pattern;
    for (std::size_t r = 0; r < 2; ++r) {
      EXPECT_EQ(result.max[r].value, max[r].value) << pattern << " " << r;
      EXPECT_EQ(result.max[r].order, max[r].order) << pattern << " " << r;
      EXPECT_EQ(result.min[r].value, min[r].value) << pattern << " " << r;
      EXPECT_EQ(result.min[r].order, min[r].order) << pattern << " " << r;
    }
  }
}

TEST(InfluenceSearchTest, OnGridOnlyCountsPositionsWithEveryWheelOnTheGrid) {
  const Bench bench("TRIA", kFourWheels);
  // Every load on the grid lowers the value: the best position puts every wheel off it.
  const Influence influence = bench.Surface("X", [](double x, double) { return -x; });
  SearchSpace space = Space(-2, 0.5, 25, 0.75, 1, 2, {Real48(0)});
  const SearchResult all = bench.Search(space, influence);
  space.onGridOnly = true;
  const SearchResult onGrid = bench.Search(space, influence);
  EXPECT_EQ(space.X(all.max[0].i).Value(), -2.0);
  EXPECT_EQ(all.max[0].value, 0.0);
  EXPECT_EQ(all.max[0].loadOffGrid, 275.0);
  EXPECT_EQ(space.X(onGrid.max[0].i).Value(), 0.0);
  EXPECT_NEAR(onGrid.max[0].value, -2 * 87.5 * 1.8, 1e-9);
  EXPECT_EQ(onGrid.max[0].loadOffGrid, 0);
  // In each of the two rows: X = -2 .. -0.5, and X = 8.5 .. 10 with the rear axle beyond X = 10.
  EXPECT_EQ(onGrid.offGrid, 2 * 8);
}

}  // namespace
}  // namespace meldoran
