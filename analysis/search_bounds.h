#pragma once
// Proven bounds of the responses over blocks of positions, for the search to leave out the
// blocks that cannot govern.
//
// RECT: the element search compares node co-ordinates with the wheel's only as "at most" or
// "above", so it takes one element for every point of a cell between neighbouring node X and
// node Y values (the cells of the distinct co-ordinates). A wheel on the grid gives its load
// to that element's four nodes with the bilinear weights of the idealised rectangle (never
// negative, summing to 1), so over a block its contribution to a response lies between the
// load times the smallest and the largest value of the element's bilinear interpolation of
// the ordinates over the part of each cell its reach meets (taken at that part's corners);
// where its reach may leave the grid, 0 is in the range too. A block whose wheels may reach a cell
// whose element stops the run is bounded over its other positions, and its positions are then
// tested one by one (placement, outline and cell alone) for a stop, so that every stop is counted.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/grid_model.h"
#include "analysis/influence.h"
#include "analysis/influence_search.h"
#include "analysis/position_analysis.h"
#include "analysis/run_options.h"

namespace meldoran {

// The rectangles a block's wheels stand in over its positions: the block's extent moved by each
// wheel's offset at the block's angle, grown by the rounding of the wheels' co-ordinates. With a
// contact area, each is grown as well by the half-extents in X and Y of a patch at that angle
// (its length along the vehicle, its width across), so that it holds every point of every patch.
class BlockReach {
 public:
  BlockReach(const SearchSpace& space, const SearchBlock& block,
             const WheelContact* contact = nullptr);
  struct Rectangle {
    double x0, x1, y0, y1;
  };
  Rectangle Of(const FactoredWheels& wheels, Count w) const;

 private:
  long double s_ = 0, c_ = 1;
  double growX_ = 0, growY_ = 0;
  double xLow_ = 0, xHigh_ = 0, yLow_ = 0, yHigh_ = 0;
};

// Whether the segment from (ax, ay) to (bx, by) meets the closed rectangle.
bool SegmentMeets(double ax, double ay, double bx, double by, double x0, double x1, double y0,
                  double y1);

// The bounds of the grid's pattern (RectBounds or TriaBounds, whose tile map is built on up to
// `threads` threads); nothing when the grid gets none. contacts: the contact area of each
// vehicle whose wheels are spread over patches (empty or none: point loads).
//
// A patch carries its wheel's load over its part on the grid with a weighted mean of the shares
// at its points, so its contribution lies between the load times the smallest and the largest
// value of the surface over the wheel's reach grown by the patch (0 too where that may leave the
// grid). A patch the run would stop at makes the position a stop, so a block of such a vehicle
// whose grown reach may meet a stop is not bounded (analysed), and MayStop is true for every
// position of such a vehicle.
std::unique_ptr<BlockBounds> MakeBlockBounds(
    std::shared_ptr<const GridModel> grid, std::vector<FactoredWheels> vehicles,
    const Influence& influence, int threads,
    std::vector<std::optional<WheelContact>> contacts = {});

// The contact area of a block's vehicle (the largest of its parameter values' areas), or null
// when its wheels are point loads.
std::optional<WheelContact> BlockContact(const std::vector<std::optional<WheelContact>>& contacts,
                                         const SearchBlock& block);
bool SpreadsAt(const std::vector<std::optional<WheelContact>>& contacts, int parameter);

class RectBounds : public BlockBounds {
 public:
  // The bounds of a RECT grid model; nothing for another pattern or a grid of more cells than
  // the bounds keep (a node table whose co-ordinates hardly repeat).
  static std::unique_ptr<RectBounds> Make(std::shared_ptr<const GridModel> grid,
                                          std::vector<FactoredWheels> vehicles,
                                          const Influence& influence,
                                          std::vector<std::optional<WheelContact>> contacts = {});

  Outcome Bound(const SearchSpace& space, const SearchBlock& block,
                std::span<ValueRange> ranges) const override;
  bool MayStop(const SearchSpace& space, int parameter, int angle, int i, int j) const override;

 private:
  enum class OnGrid { kOn, kOff, kMaybe };
  struct Cell {
    bool ok = false;  // the element is a rectangle with area, so no point of the cell stops
    std::array<Count, 4> nodes{};  // the element's lower-left, lower-right, upper-right, upper-left
    // The idealised rectangle: its sides at the means of their two nodes, and its area.
    double left = 0, right = 0, bottom = 0, top = 0, area = 1;
  };

  RectBounds() = default;
  int CellX(double x) const;  // -1 .. xs_.size() - 1
  int CellY(double y) const;
  // Whether the point lies beyond every node in X or Y and so, surely, off the grid.
  bool OutsideNodes(double x, double y) const;
  // Whether every point of the rectangle is on the grid, none is, or it cannot be told.
  OnGrid OnGridOf(double x0, double x1, double y0, double y1) const;

  std::shared_ptr<const GridModel> grid_;
  std::vector<FactoredWheels> vehicles_;
  std::vector<std::optional<WheelContact>> contacts_;
  std::vector<double> xs_, ys_;  // the distinct node co-ordinates, increasing
  std::vector<Cell> cells_;      // (CellX + 1) + (CellY + 1) x (xs_.size() + 1)
  std::size_t responses_ = 0;
  std::vector<std::vector<double>> ordinates_;  // by response and slot - 1
  std::vector<double> largest_;                 // by response: the largest ordinate magnitude
  double edgeSlack_ = 0;  // how near an outline edge a point's side is not trusted
};

}  // namespace meldoran
