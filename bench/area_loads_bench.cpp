// A lane load across the largest grid against the position analysis of the largest vehicle, one
// thread, on the 750-node grid of the largest job (30 by 25 nodes, 43.5 by 28.8):
//
//   PositionAnalysis   the 130 wheels of the job's first position placed and shared out
//   LaneAcrossTheGrid  a strip 3 wide along that position's vehicle over the whole grid (its
//                      length along the vehicle's axis from the grid's first to last corner),
//                      shared to the nodes by the patch integration
//   ContactPatches     the 130 wheels spread over 0.51 x 0.25 patches
//   TriaRegions        the regions of every square of the TRIA grid's outline worked out once,
//                      as the search does for a grid whose lanes it shares out (a run works out
//                      those its lanes and contact patches touch; RECT has none)
//   LaneWhereAdverse   the same strip on both sides of two responses' influence surfaces (four
//                      loadings at once, as --lane-load-adverse takes them at each position),
//                      the surfaces waves whose zero lines cross the strip many times
//
// The argument is the pattern: 0 TRIA, 1 RECT; the lane and the patches with a second argument
// of 1 read the regions worked out beforehand (TRIA), with 0 work out those they need. Run a
// Release build by hand:
//   build/bin/area_loads_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "analysis/area_loads.h"
#include "analysis/grid_model.h"
#include "analysis/node_file.h"
#include "analysis/patch_loads.h"
#include "analysis/position_analysis.h"
#include "job/job_data.h"
#include "tests/analysis/largest_job.h"

namespace meldoran {
namespace {

struct Largest {
  explicit Largest(Count pattern) {
    SetJobDefaults(job);
    largest_job::Fill(job, pattern);
    NodeTable nodes;
    int slot = 0;
    for (int r = 0; r < largest_job::kRows; ++r) {
      for (int c = 0; c < largest_job::kColumns; ++c) {
        ++slot;
        nodes.NodeNumber[slot] = static_cast<NodeNo>(slot);
        nodes.NodeX[slot] = c * largest_job::kSpacingX;
        nodes.NodeY[slot] = r * largest_job::kSpacingY;
      }
    }
    nodes.NodeCount = static_cast<Count>(slot);
    grid = BuildGridModel(nodes, job).model;
    wheels = FactorWheels(job);
  }
  PatchGrid Patch(bool withRegions = false) const {
    PatchGrid patch{.nodes = grid->nodes,
                    .index = grid->index,
                    .corners = grid->corners,
                    .cornerCount = grid->cornerCount,
                    .pattern = grid->pattern};
    if (withRegions) {
      regions = BuildTriaRegions(patch);
      patch.regions = regions.get();
    }
    return patch;
  }
  JobData job;
  mutable std::shared_ptr<const TriaRegions> regions;
  std::shared_ptr<const GridModel> grid;
  FactoredWheels wheels;
};

Count PatternOf(const benchmark::State& state) {
  return state.range(0) == 0 ? kTriaPattern : kRectPattern;
}

void PositionAnalysis(benchmark::State& state) {
  const Largest l(PatternOf(state));
  auto result = std::make_unique<PositionResult>();
  for (auto _ : state) {
    AnalysePosition(*l.grid, l.wheels, l.job.PosX[1], l.job.PosY[1], l.job.PosAngle[1], *result);
    benchmark::DoNotOptimize(result->NodeLoad);
  }
}

void LaneAcrossTheGrid(benchmark::State& state) {
  const Largest l(PatternOf(state));
  const LaneLoadFigures lane{.pressure = 1, .width = 3};
  const std::vector<PlanePoint> strip =
      LaneStrip(lane, l.job.PosX[1].Value(), l.job.PosY[1].Value(), l.job.PosAngle[1].Value(),
                l.grid->corners, l.grid->cornerCount);
  const PatchGrid patch = l.Patch(state.range(1) == 1);
  double area = 0;
  for (auto _ : state) {
    const PatchLoads loads = IntegratePatch(patch, strip, lane.pressure);
    area = loads.onGridArea;
    benchmark::DoNotOptimize(loads.nodeLoad.data());
  }
  state.counters["area_on_grid"] = area;
}

void ContactPatches(benchmark::State& state) {
  const Largest l(PatternOf(state));
  auto result = std::make_unique<PositionResult>();
  AnalysePosition(*l.grid, l.wheels, l.job.PosX[1], l.job.PosY[1], l.job.PosAngle[1], *result);
  const double angle = l.job.PosAngle[1].Value();
  const PatchGrid patch = l.Patch(state.range(1) == 1);
  for (auto _ : state) {
    for (Count w = 1; w <= l.wheels.count; ++w) {
      const PatchLoads loads =
          IntegratePatch(patch,
                         RectanglePatch(result->WheelX[w].Value(), result->WheelY[w].Value(), 0.25,
                                        0.51, angle),
                         l.wheels.load[w].Value() / (0.25 * 0.51));
      benchmark::DoNotOptimize(loads.nodeLoad.data());
    }
  }
}

void TriaRegions(benchmark::State& state) {
  const Largest l(kTriaPattern);
  const PatchGrid patch = l.Patch();
  std::size_t count = 0;
  for (auto _ : state) {
    const std::shared_ptr<const meldoran::TriaRegions> regions = BuildTriaRegions(patch);
    count = regions->size();
    benchmark::DoNotOptimize(regions.get());
  }
  state.counters["regions"] = static_cast<double>(count);
}

void LaneWhereAdverse(benchmark::State& state) {
  const Largest l(PatternOf(state));
  const LaneLoadFigures lane{.pressure = 1, .width = 3};
  const std::vector<PlanePoint> strip =
      LaneStrip(lane, l.job.PosX[1].Value(), l.job.PosY[1].Value(), l.job.PosAngle[1].Value(),
                l.grid->corners, l.grid->cornerCount);
  std::vector<std::vector<double>> ordinates(2);
  for (int n = 1; n <= l.grid->nodes.NodeCount; ++n) {
    const double x = l.grid->nodes.NodeX[n].Value(), y = l.grid->nodes.NodeY[n].Value();
    ordinates[0].push_back(std::sin(x / 4.1) * std::cos(y / 3.3) + 0.2);
    ordinates[1].push_back(std::cos(x / 6.7 + y / 5.9) - 0.3);
  }
  const std::vector<AdverseSide> sides{
      {ordinates[0], 1}, {ordinates[0], -1}, {ordinates[1], 1}, {ordinates[1], -1}};
  const PatchGrid patch = l.Patch(state.range(1) == 1);
  double area = 0;
  for (auto _ : state) {
    const std::vector<PatchLoads> loads = IntegrateAdversePatch(patch, strip, lane.pressure, sides);
    area = loads[0].onGridArea + loads[1].onGridArea;
    benchmark::DoNotOptimize(loads.front().nodeLoad.data());
  }
  state.counters["area_on_grid"] = area;
}

BENCHMARK(PositionAnalysis)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(LaneAcrossTheGrid)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ContactPatches)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK(TriaRegions)->Unit(benchmark::kMicrosecond);
BENCHMARK(LaneWhereAdverse)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace meldoran

BENCHMARK_MAIN();
