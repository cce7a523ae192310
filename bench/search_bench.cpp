// The search for governing positions on the largest grid (750 nodes, 43.5 by 28.8), with the
// HL-93 design truck (six wheels) at angles 0 and 180, its rear spacing R from 4.3 to 9.0 in
// steps of 0.1, the reference point over the grid's outline in steps of 0.1 (436 x 289): about
// 12.1 million positions, two responses (a girder's midspan moment and an end reaction).
//
//   BruteForce      every position placed, each wheel given wholly to its nearest node found
//                   by plain double squared distances to every node, the sum of load x that
//                   node's ordinate; one thread, over the first rear spacing only (its rate is
//                   that of the whole space)
//   Search/P/T      the search itself, pattern P (0 TRIA, 1 RECT), T threads (0: every core),
//                   making its bounds included (bounds_s: how long that took; for TRIA the
//                   tile map)
//   LaneSearch/P/T/A/B  the same with the truck's code lane (3.0 wide at 3.1 kPa, over the
//                   whole grid) at every position, A 0: loaded whole, 1: only where adverse;
//                   B 1: with the block bounds (the whole space), 0: without, every position
//                   analysed (over the first rear spacing only, whose rate is that of the whole)
//
// Positions per second are the items per second, in wall-clock time (the search runs on
// several threads). Run a Release build by hand:
//   build/bin/search_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "analysis/grid_model.h"
#include "analysis/influence.h"
#include "analysis/influence_search.h"
#include "analysis/lane_bounds.h"
#include "analysis/position_analysis.h"
#include "analysis/search_bounds.h"
#include "analysis/search_evaluation.h"
#include "job/job_data.h"
#include "vehicles/vehicle_library.h"

namespace meldoran {
namespace {

constexpr int kColumns = 30;
constexpr int kRows = 25;
constexpr double kDx = 1.5;
constexpr double kDy = 1.2;
constexpr double kLength = (kColumns - 1) * kDx;
constexpr double kWidth = (kRows - 1) * kDy;
constexpr long double kPi = 3.141592653589793238462643383279502884L;

NodeTable Nodes() {
  NodeTable nodes;
  nodes.VerticalAxis = 'Z';
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const int slot = ++nodes.NodeCount;
      nodes.NodeNumber[slot] = static_cast<NodeNo>(slot);
      nodes.NodeX[slot] = c * kDx;
      nodes.NodeY[slot] = r * kDy;
    }
  }
  return nodes;
}

JobData Job(Count pattern) {
  JobData job;
  SetJobDefaults(job);
  job.GridPattern = pattern;
  job.CornerNode.fill(0);
  job.CornerNode[1] = 1;
  job.CornerNode[2] = kColumns;
  job.CornerNode[3] = kColumns * kRows;
  job.CornerNode[4] = kColumns * (kRows - 1) + 1;
  job.CornerCount = 4;
  job.LoadFactor = 1;
  return job;
}

// A midspan moment of the girder under the middle of the deck, spread across it, and the
// reaction at its X = 0 end.
Influence Ordinates(const NodeTable& nodes) {
  Influence influence{.names = {"MOMENT", "REACTION"}, .ordinates = {{}, {}}};
  for (int s = 1; s <= nodes.NodeCount; ++s) {
    const double x = nodes.NodeX[s].Value(), y = nodes.NodeY[s].Value();
    const double spread = std::exp(-std::pow((y - kWidth / 2) / 6, 2));
    influence.ordinates[0].push_back(std::min(x, kLength - x) / 2 * spread);
    influence.ordinates[1].push_back((kLength - x) / kLength * spread);
  }
  return influence;
}

struct Setup {
  explicit Setup(Count pattern) {
    const JobData job = Job(pattern);
    const NodeTable nodes = Nodes();
    grid = BuildGridModel(nodes, job).model;
    influence = Ordinates(nodes);
    const StandardVehicle& truck = *FindLibraryVehicle("HL93-TRUCK");
    space = SearchSpace{.x0 = 0,
                        .dx = 0.1L,
                        .nx = 436,
                        .y0 = 0,
                        .dy = 0.1L,
                        .ny = 289,
                        .angles = {Real48(0), Real48(180)}};
    for (int k = 0; k < 48; ++k) {
      const Real48 r = Real48(4.3L) + static_cast<long double>(k) * Real48(0.1L);
      space.parameters.push_back(r);
      JobData data = job;
      FillLibraryVehicle(data, truck, r);
      vehicles.push_back(FactorWheels(data));
    }
  }
  std::shared_ptr<const GridModel> grid;
  Influence influence;
  SearchSpace space;
  std::vector<FactoredWheels> vehicles;
};

void BruteForce(benchmark::State& state) {
  const Setup setup(kTriaPattern);
  const NodeTable& nodes = setup.grid->nodes;
  const FactoredWheels& wheels = setup.vehicles.front();
  std::vector<double> nx, ny;
  for (int s = 1; s <= nodes.NodeCount; ++s) {
    nx.push_back(nodes.NodeX[s].Value());
    ny.push_back(nodes.NodeY[s].Value());
  }
  const SearchSpace& space = setup.space;
  std::int64_t positions = 0;
  for (auto _ : state) {
    double best = -1e300;
    for (const Real48 angle : space.angles) {
      const double a = static_cast<double>(angle.Value() * kPi / 180);
      const double c = std::cos(a), s = std::sin(a);
      for (int j = 0; j < space.ny; ++j) {
        for (int i = 0; i < space.nx; ++i) {
          const double x = space.X(i).Value(), y = space.Y(j).Value();
          double value = 0;
          for (int w = 1; w <= wheels.count; ++w) {
            const double u = wheels.u[w].Value(), v = wheels.v[w].Value();
            const double xw = x + u * c - v * s, yw = y + u * s + v * c;
            std::size_t nearest = 0;
            double distance = 1e300;
            for (std::size_t n = 0; n < nx.size(); ++n) {
              const double d = (xw - nx[n]) * (xw - nx[n]) + (yw - ny[n]) * (yw - ny[n]);
              if (d < distance) {
                distance = d;
                nearest = n;
              }
            }
            value += wheels.load[w].Value() * setup.influence.ordinates[0][nearest];
          }
          best = std::max(best, value);
          ++positions;
        }
      }
    }
    benchmark::DoNotOptimize(best);
  }
  state.SetItemsProcessed(positions);
}

void Search(benchmark::State& state) {
  const Setup setup(static_cast<Count>(state.range(0)));
  const GridEvaluator evaluator(setup.grid, setup.vehicles);
  const int threads =
      state.range(1) == 0 ? DefaultSearchThreads() : static_cast<int>(state.range(1));
  SearchResult result;
  double mapSeconds = 0;
  for (auto _ : state) {
    // The bounds are made once per search (for TRIA their tile map) and counted in its time.
    const auto start = std::chrono::steady_clock::now();
    const std::unique_ptr<BlockBounds> bounds =
        MakeBlockBounds(setup.grid, setup.vehicles, setup.influence, threads);
    mapSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result = SearchGoverningPositions(setup.space, setup.influence, evaluator, bounds.get(),
                                      SearchOptions{.threads = threads});
    benchmark::DoNotOptimize(result);
  }
  state.counters["bounds_s"] = mapSeconds;
  state.counters["stopped"] = static_cast<double>(result.stopped);
  state.SetItemsProcessed(state.iterations() * result.positions);
  state.counters["threads"] = threads;
  state.counters["analysed"] =
      static_cast<double>(result.evaluated) / static_cast<double>(result.positions);
}

void LaneSearch(benchmark::State& state) {
  Setup setup(static_cast<Count>(state.range(0)));
  const bool adverse = state.range(2) != 0, bounded = state.range(3) != 0;
  if (!bounded) {
    setup.space.parameters.resize(1);
    setup.vehicles.resize(1);
  }
  // HL-93's lane load: 9.3 kN/m over 3.0 m.
  const std::vector<LaneLoadFigures> lanes(setup.vehicles.size(),
                                           LaneLoadFigures{.pressure = 3.1, .width = 3});
  const GridEvaluator evaluator(
      setup.grid, setup.vehicles, lanes,
      adverse ? std::make_shared<const Influence>(setup.influence) : nullptr);
  const int threads =
      state.range(1) == 0 ? DefaultSearchThreads() : static_cast<int>(state.range(1));
  SearchResult result;
  double boundsSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::unique_ptr<BlockBounds> bounds =
        bounded ? LaneBounds::Make(
                      MakeBlockBounds(setup.grid, setup.vehicles, setup.influence, threads),
                      setup.grid, setup.vehicles, lanes, setup.influence, adverse)
                : nullptr;
    boundsSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result = SearchGoverningPositions(setup.space, setup.influence, evaluator, bounds.get(),
                                      SearchOptions{.threads = threads});
    benchmark::DoNotOptimize(result);
  }
  state.counters["bounds_s"] = boundsSeconds;
  state.SetItemsProcessed(state.iterations() * result.positions);
  state.counters["threads"] = threads;
  state.counters["analysed"] =
      static_cast<double>(result.evaluated) / static_cast<double>(result.positions);
}

BENCHMARK(BruteForce)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(Search)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(LaneSearch)
    ->ArgsProduct({{0, 1}, {1, 0}, {0, 1}, {1, 0}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
}  // namespace meldoran

BENCHMARK_MAIN();
