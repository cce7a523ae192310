#pragma once
// Proven bounds of the responses over blocks of positions on a TRIA grid.
//
// The plane over the nodes is cut into square tiles (a few to a node spacing), and for every
// tile a superset of the triangles the triangle search can take at any of its points is proved
// once per search, from straight-line tests whose every verdict allows for the rounding of the
// search's own arithmetic (its 6-byte distances and areas):
// - the tile is cut into convex pieces by the outline (trapezoids between its edges, grown by
//   more than the rounding of the outline test), and every piece is looked at on its own;
// - a node can be the nearest only where no other node is surely nearer, so each possible
//   nearest node A gets the part of the piece where it may be nearest (cut along the
//   perpendicular bisectors, grown by the rounding of the distances);
// - a triangle (A, X, Y) whose containment test surely passes over all of that part is tried
//   before any triangle (A, B, C) with X surely nearer than B, or with X = B and Y surely
//   nearer than C, whatever the point, so none of those can be taken there; the triangles
//   left are every (A, B, C) that no such triangle rules out and whose containment test may
//   pass at some point of the part (its six lines, grown by the rounding);
// - a possible nearest node with no triangle sure to pass makes the tile unknown.
// Over the part where a triangle may pass its shares are linear, so a wheel's value there lies
// between the smallest and largest value of the triangle's interpolation at that part's
// corners, widened by the rounding of the shares (which grows with the co-ordinates squared
// over the triangle's area). A tile keeps those extremes per response, and whether one of its
// points may be off the grid (0 is in the range then) or may stop the run (a triangle whose
// determinant may fall below the solver's limit).
//
// A block's wheel reaches the tiles its rectangle of positions meets (with slack for the
// rounding of the wheels' co-ordinates); the block's range is the sum of each wheel's load
// times the range over those tiles, widened for the rounding of the node loads. A block whose
// wheels reach an unknown tile is not bounded. A position where a wheel stands exactly level
// with an outline corner (where the outline test may count a point beside the grid as on it,
// or one on its edge as off it) is left to MayStop, which has it analysed; so is one where a
// wheel may stop the run.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/grid_model.h"
#include "analysis/influence.h"
#include "analysis/influence_search.h"
#include "analysis/position_analysis.h"
#include "analysis/run_options.h"

namespace meldoran {

class TriaBounds : public BlockBounds {
 public:
  // The bounds of a TRIA grid model, the tile map built on up to `threads` threads; nothing
  // for another pattern, co-ordinates too large for the search's plain arithmetic or more
  // responses than the bounds keep.
  static std::unique_ptr<TriaBounds> Make(std::shared_ptr<const GridModel> grid,
                                          std::vector<FactoredWheels> vehicles,
                                          const Influence& influence, int threads,
                                          std::vector<std::optional<WheelContact>> contacts = {});

  Outcome Bound(const SearchSpace& space, const SearchBlock& block,
                std::span<ValueRange> ranges) const override;
  bool MayStop(const SearchSpace& space, int parameter, int angle, int i, int j) const override;
  // Follows the wheels in order as the analysis does: true when one on the grid can take no
  // triangle (or a singular one) while every wheel before it surely takes one.
  bool SurelyStops(const SearchSpace& space, int parameter, int angle, int i,
                   int j) const override;

  // What the map holds, for the tests and the benchmark.
  struct MapCounts {
    int tiles = 0;     // in the map
    int onGrid = 0;    // with a point that may be on the grid
    int unknown = 0;   // whose triangles could not be proved
    int mayStop = 0;   // where the run may stop
    double side = 0;   // of a tile
  };
  MapCounts Counts() const;

 private:
  struct Tile {
    bool on = false;       // a point may be on the grid
    bool off = false;      // a point may be off it
    bool known = true;     // the triangles it can take are proved
    bool mayStop = false;  // the run may stop at a point of it
  };
  friend class TriaTileAnalysis;

  TriaBounds() = default;
  // Whether the run stops at a position: surely not (and the block's ranges hold it), maybe,
  // or surely.
  enum class StopVerdict { kNo, kMaybe, kSure };
  StopVerdict StopAt(const SearchSpace& space, int parameter, int angle, int i, int j) const;
  // Whether a wheel stands exactly level with an outline corner.
  bool LevelWithCorner(const FactoredWheels& wheels,
                       const std::array<Real48, kMaxWheels + 1>& wy) const;
  bool Level(Real48 y) const;
  // The tile of a point, or null beyond the map.
  const Tile* TileAt(double x, double y) const;
  // Whether the allocation of a wheel at (x, y) fails (no triangle, or a singular one); the
  // answers are kept, as the same points come back at many positions. Throws FloatOverflow.
  bool SharingFails(Real48 x, Real48 y, Real48 load) const;
  // Whether the containment test surely fails for every triangle the search tries at (x, y),
  // proved from the point's distance beyond the nodes' box; false when it cannot be told.
  bool SurelyNoTriangle(Real48 x, Real48 y) const;
  // Whether the sharing of a patch anywhere in the rectangle proves the triangle of every
  // region it takes and stops nowhere.
  bool SurelyProved(double x0, double x1, double y0, double y1) const;

  std::shared_ptr<const GridModel> grid_;
  std::vector<FactoredWheels> vehicles_;
  std::vector<std::optional<WheelContact>> contacts_;
  std::size_t responses_ = 0;
  std::vector<double> largest_;  // by response: the largest ordinate magnitude
  double x0_ = 0, y0_ = 0, side_ = 1;
  int columns_ = 0, rows_ = 0;
  std::vector<Tile> tiles_;          // column + row x columns_
  std::vector<ValueRange> ranges_;   // per tile, per response: per unit load
  double nodeX0_ = 0, nodeX1_ = 0, nodeY0_ = 0, nodeY1_ = 0;  // the nodes' box
  mutable std::mutex failsMutex_;
  // By slot: the smallest area of a triangle with that corner that the area test may let
  // pass (negative: not worked out yet).
  mutable std::vector<double> smallest_;
  mutable std::unordered_map<std::uint64_t, std::vector<std::pair<std::uint64_t, bool>>> fails_;
};

}  // namespace meldoran
