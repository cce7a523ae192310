#pragma once
// Patch loads: a uniform pressure over a convex polygon (a tyre's contact area, a strip of lane
// load) turned into node loads. Each node gets the integral, over the part of the patch inside
// the grid outline, of the pressure times the share the grid's allocation gives that node for a
// load at each point; the part outside the outline is load off the grid.
//
// RECT: the plane is cut at every node X and every node Y; within one such cell the element
// search takes one element for every point, so each cut piece carries the exact integral of
// that element's bilinear shares (over the idealised rectangle at the mean co-ordinates).
//
// TRIA: the grid's outline is cut into squares of about a node spacing (a lattice fixed by the
// grid alone), and each square into regions over which the triangle search takes one triangle,
// proved from straight lines alone: the nearest node and the ranks the search went through stay
// the same across a region (the perpendicular bisectors of those nodes do not cross it), every
// triangle tried before holds none of it and the one taken holds all of it (the containment
// test with its tolerance is six straight lines per triangle). A region that fails is cut along
// the line that crosses it, until each piece is proved. The regions depend on the grid only
// (TriaRegions): a patch takes the part of each region of the squares it touches that lies in
// it, and the triangle's shares are linear, so each part carries its area at its centroid
// exactly. What is left unproved is a region of area below kUnprovedArea times its square's,
// where the lines crossing it lie within rounding of its corners, or what is left of a square
// whose proof ran out of its work (near edges whose nodes lie inside the outline the cutting
// can grow without end): each is taken whole by the triangle at its centroid, and the area so
// taken bounds each node load's error (PatchLoads::unprovedArea).
//
// Either way the shares at every point sum to 1, and for TRIA (and RECT on an axis-parallel
// element) reproduce the point's co-ordinates, so the node loads' total and both first moments
// are those of the patch's part on the grid, whatever the cutting.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "analysis/grid_model.h"
#include "analysis/run_options.h"

namespace meldoran {

struct PlanePoint {
  double x = 0, y = 0;
};

class TriaRegions;

// What the integration reads of the grid: built once per run and never changed during it.
struct PatchGrid {
  const NodeTable& nodes;
  const NodeIndex& index;        // built for nodes
  const CornerPolygon& corners;  // the corner polygon (RECT: its corner slots too)
  int cornerCount = 0;
  Count pattern = kTriaPattern;  // kTriaPattern or kRectPattern
  // TRIA: the grid's regions worked out beforehand (BuildTriaRegions for this very grid), or
  // null to work out those of the squares a patch touches as it is shared out (as for the
  // squares the regions given leave out). The node loads are the same to the last bit either
  // way; a caller that shares out many patches on one grid builds the regions once and saves
  // the work.
  const TriaRegions* regions = nullptr;
};

// Regions smaller than this share of their square's area are not cut further (TRIA).
inline constexpr double kUnprovedArea = 1.0E-15;

// The regions of a TRIA grid's outline, square by square, over each of which the triangle
// search takes one triangle (see above): of every square, or of those some patches touch.
// Made by BuildTriaRegions and never changed after, so any number of threads may read one.
// Each region is convex, lies in one square and inside the outline, and the regions of a
// square worked out tile its part inside the outline.
class TriaRegions {
 public:
  struct Region {
    std::span<const PlanePoint> corners;  // anticlockwise
    // The node slots of the triangle taken, the nearest node first; all 0 where the search
    // found no triangle at the region's centroid (a patch over it stops, as a wheel would).
    std::array<Count, 3> triangle{};
    // False for a region below kUnprovedArea of its square, or one left when its square's proof
    // ran out of work, taken by the triangle at its centroid without a proof.
    bool proved = true;
  };

  std::size_t size() const { return stored_.size(); }
  Region operator[](std::size_t i) const {
    const Stored& s = stored_[i];
    return {std::span<const PlanePoint>(corners_).subspan(s.first, s.count), s.triangle, s.proved};
  }
  // The squares' side (0: one square holds the whole outline).
  double SquareSide() const { return side_; }

 private:
  friend class TriaRegionsBuilder;
  struct Stored {
    std::uint32_t first = 0, count = 0;  // in corners_
    std::array<Count, 3> triangle{};
    bool proved = true;
    // The region's area and the integral of each of the triangle's shares over it (its area
    // times the share at its centroid).
    double area = 0;
    std::array<double, 3> weight{};
  };
  struct Weight {
    Count slot = 0;
    double weight = 0;
  };
  struct Square {
    std::uint32_t firstRegion = 0;  // its regions: stored_[firstRegion .. next's firstRegion)
    std::uint32_t firstWeight = 0;  // weights_[firstWeight .. next's firstWeight)
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the extent of its regions' corners
    bool hole = false;                       // a region of it has no triangle
    double unproved = 0;                     // the area of its regions not proved
    bool resolved = false;                   // its regions are worked out
  };
  // Column c of the lattice spans X from side_ * c to side_ * (c + 1) (row r likewise in Y);
  // the squares held are columns column0_ .. column0_ + columns_ - 1 and rows row0_ ..
  // row0_ + rows_ - 1, square (c, r) at index (c - column0_) + columns_ * (r - row0_), with one
  // more entry after the last. A square's weights are its regions' weights summed by node, in
  // the order the nodes first come.
  double side_ = 0;
  double column0_ = 0, row0_ = 0;
  int columns_ = 1, rows_ = 1;
  std::vector<Square> squares_ = std::vector<Square>(2);
  std::vector<Stored> stored_;
  std::vector<PlanePoint> corners_;
  std::vector<Weight> weights_;
};

// The regions of every square of the grid's outline; null unless the grid is TRIA with an
// outline of at least three corners and some nodes.
std::shared_ptr<const TriaRegions> BuildTriaRegions(const PatchGrid& grid);
// The same for the squares those patches touch only (convex polygons, as IntegratePatch takes
// them). A patch read with them that touches other squares works those out on the spot, to the
// same loads.
std::shared_ptr<const TriaRegions> BuildTriaRegions(const PatchGrid& grid,
                                                    std::span<const std::vector<PlanePoint>> patches);

// The four corners, anticlockwise, of a rectangle centred at (x, y) whose length runs along the
// direction at angleDegrees (anticlockwise from the X axis) and whose width runs across it.
std::vector<PlanePoint> RectanglePatch(double x, double y, double length, double width,
                                       double angleDegrees);

// Why a patch could not be shared out, as a wheel at the same point would stop the run.
enum class PatchStop {
  kNone,
  kNonRectElement,  // RECT: the element is no rectangle ("Use TRIA pattern. ...")
  kZeroRectArea,    // RECT: the element's area is below 1e-6
  kNoTriangle,      // TRIA: no triangle holds a point of the patch on the grid
};

struct PatchLoads {
  double area = 0;         // of the whole patch
  double onGridArea = 0;   // of its part inside the outline
  double onGridLoad = 0;   // pressure x onGridArea
  double offGridLoad = 0;  // pressure x (area - onGridArea)
  // By node slot, 1..NodeCount (entry 0 unused); their sum is onGridLoad.
  std::vector<double> nodeLoad;
  PatchStop stop = PatchStop::kNone;
  // TRIA: the area of the patch's part on the grid taken by the triangle at a region's centroid
  // without a proof (slivers, and what is left of a square whose proof ran out of work). Each
  // node load is within pressure x unprovedArea of the exact integral of its shares (two
  // triangles' shares at a point differ by at most one); the total and both first moments are
  // exact whatever it is. With sides: that of the whole patch, for each side.
  double unprovedArea = 0;
  Count stopSlot = 0;    // kNonRectElement: the element's lower-left node slot
  PlanePoint stopPoint;  // a point of the patch where the search failed
};

// Shares out pressure over the convex polygon patch (corners in either order). A patch of no
// area gives no loads. On a stop the node loads are incomplete and must not be used.
PatchLoads IntegratePatch(const PatchGrid& grid, std::span<const PlanePoint> patch,
                          double pressure);

// A side of a response's influence surface: the points where its ordinate, the response to a
// unit load there, eta(p) = sum over nodes of share_n(p) x ordinate_n, has the sign given
// (strictly: sign x eta(p) > 0). A patch loaded only there increases the response's largest
// value (sign 1) or its smallest (sign -1), and nowhere does the opposite.
struct AdverseSide {
  std::span<const double> ordinates;  // by node slot - 1
  int sign = 1;                       // 1 or -1
};

// The patch loaded only on each side: entry k the loads of the part of the patch on the grid
// where sides[k] holds (area and onGridArea: of that part; onGridLoad pressure x its area;
// offGridLoad 0, since off the grid a point has no ordinate). The shares are linear over a TRIA
// region, so eta is and the region is cut along eta = 0 exactly; over a RECT cell piece eta is
// bilinear, and the part on the side, bounded by the piece's edges and arcs of the hyperbola
// eta = 0, carries the integral of the shares by Green's theorem: exactly along the straight
// edges, by Gauss-Legendre quadrature along the arcs, each cut where its slope passes 1 and
// graded towards the asymptote so that no arc stands closer to it than its own length, where
// sixteen points reach rounding. A stop stops every entry.
std::vector<PatchLoads> IntegrateAdversePatch(const PatchGrid& grid,
                                              std::span<const PlanePoint> patch, double pressure,
                                              std::span<const AdverseSide> sides);

}  // namespace meldoran
