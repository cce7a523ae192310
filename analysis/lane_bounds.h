#pragma once
// Proven bounds of the responses over blocks of lane-loaded positions: the bounds of the wheels'
// loads (any BlockBounds) widened by what the lane can add.
//
// A position's lane is a strip placed at its reference point and angle, and its part of a
// response is the integral over the strip's part on the grid of pressure x eta, eta the
// ordinate surface by the grid's own shares (the response to a unit load at each point). Over a
// block (reference points in a rectangle, one angle, one vehicle) every strip lies in the union
// region (the strip swept over the rectangle: the convex hull of the strips at its corners) and
// holds the core region (the strips' intersection, a rectangle in the vehicle's axes, possibly
// empty). With pressure p >= 0, a strip S between core C and union U gives
//   integral over C of p eta + integral over U - C of p min(eta, 0)
//     <= integral over S of p eta <=
//   integral over C of p eta + integral over U - C of p max(eta, 0),
// that is [U- + C+, U+ + C-] with X+ and X- the integrals over X of p max(eta, 0) and
// p min(eta, 0): two adverse patch integrations (IntegrateAdversePatch) per block. A lane
// loaded only where adverse gives the largest value the part where eta > 0 (at most U+) and the
// smallest the part where eta < 0 (at least U-).
//
// The node loads are the wheels' and the lane's shares added node by node in 6-byte reals, so
// the ranges are widened by that rounding (2^-39 of each node load, times the largest ordinate
// magnitude) and by the node loads too small to be listed. A block whose union region reaches
// where a strip might stop the run (an element that is no rectangle, a TRIA region without a
// triangle) or cannot be bounded is not bounded: it is analysed.
#include <memory>
#include <span>
#include <vector>

#include "analysis/grid_model.h"
#include "analysis/influence.h"
#include "analysis/influence_search.h"
#include "analysis/patch_loads.h"
#include "analysis/position_analysis.h"
#include "analysis/run_options.h"

namespace meldoran {

class LaneBounds : public BlockBounds {
 public:
  // The wheels' bounds wheels widened by the lane of each vehicle (lanes: by parameter value,
  // as the evaluator takes them; adverse: the lane loaded only where adverse for each extreme).
  // vehicles: the factored wheels by parameter value. Without lanes, wheels itself; without
  // wheels' bounds (or a TRIA grid without regions), none.
  static std::unique_ptr<BlockBounds> Make(std::unique_ptr<BlockBounds> wheels,
                                           std::shared_ptr<const GridModel> grid,
                                           const std::vector<FactoredWheels>& vehicles,
                                           std::vector<LaneLoadFigures> lanes,
                                           const Influence& influence, bool adverse);

  Outcome Bound(const SearchSpace& space, const SearchBlock& block,
                std::span<ValueRange> ranges) const override;
  bool MayStop(const SearchSpace& space, int parameter, int angle, int i, int j) const override;

 private:
  struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  LaneBounds() = default;

  std::unique_ptr<BlockBounds> wheels_;
  std::shared_ptr<const GridModel> grid_;
  std::vector<LaneLoadFigures> lanes_;
  std::vector<double> wheelLoads_;  // by parameter value: the sum of the wheels' load magnitudes
  bool adverse_ = false;
  std::shared_ptr<const TriaRegions> regions_;
  std::vector<Box> holes_;  // TRIA: the extent of each region without a triangle
  std::vector<std::vector<double>> ordinates_;  // by response and slot - 1
  std::vector<AdverseSide> sides_;              // response r's eta > 0 at 2 r, eta < 0 at 2 r + 1
  std::vector<double> largest_;                 // by response: the largest ordinate magnitude
  double scale_ = 1;                            // the largest node co-ordinate magnitude, 1 at least
};

}  // namespace meldoran
