#pragma once
// Proven bounds of the responses over blocks of lane-loaded positions: the bounds of the wheels'
// loads (any BlockBounds) widened by what the lane can add.
//
// A position's lane is a strip placed at its reference point and angle; its node loads are the
// pressure times the integral of each node's share over the strip's part on the grid. Over a
// block (reference points in a rectangle, one angle, one vehicle) every strip lies in the union
// region (the strip swept over the rectangle: the convex hull of the strips at its corners) and
// holds the core region (the strips' intersection, a rectangle in the vehicle's axes, possibly
// empty). The shares are not negative, so each node's lane load at any position of the block
// lies between its load over the core and over the union, and response r's lane part,
// sum o_n L_n, lies between sum o_n L_n(core) plus sum min(o_n, 0) (L_n(union) - L_n(core))
// and the same with max(o_n, 0): two patch integrations per block. A lane loaded only where
// adverse gives the largest value the integral of pressure x max(eta, 0) over the strip (eta
// the ordinate surface by the shares), at most sum max(o_n, 0) L_n(union), and the smallest
// value at least sum min(o_n, 0) L_n(union). Where the grid's shares dip below 0 (points a
// triangle's containment test takes a little outside it, a cell a little beyond its element's
// idealised rectangle), the ranges are widened by that much of the largest ordinate.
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
  // wheels' bounds (or a TRIA grid without regions), none. regions: the TRIA grid's regions
  // where the caller has them worked out already (the evaluator's); otherwise worked out here.
  static std::unique_ptr<BlockBounds> Make(std::unique_ptr<BlockBounds> wheels,
                                           std::shared_ptr<const GridModel> grid,
                                           const std::vector<FactoredWheels>& vehicles,
                                           std::vector<LaneLoadFigures> lanes,
                                           const Influence& influence, bool adverse,
                                           std::shared_ptr<const TriaRegions> regions = nullptr);

  Outcome Bound(const SearchSpace& space, const SearchBlock& block,
                std::span<ValueRange> ranges) const override;
  bool MayStop(const SearchSpace& space, int parameter, int angle, int i, int j) const override;
  bool SurelyStops(const SearchSpace& space, int parameter, int angle, int i,
                   int j) const override;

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
  std::vector<double> largest_;                 // by response: the largest ordinate magnitude
  double negativeShares_ = 0;  // the largest sum of negative shares at a point
  double scale_ = 1;                            // the largest node co-ordinate magnitude, 1 at least
};

}  // namespace meldoran
