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
// TRIA: the patch is cut into regions over which the triangle search takes one triangle, proved
// from straight lines alone: the nearest node and the ranks the search went through stay the
// same across a region (the perpendicular bisectors of those nodes do not cross it), every
// triangle tried before holds none of it and the one taken holds all of it (the containment
// test with its tolerance is six straight lines per triangle). A region that fails is cut along
// the line that crosses it, until each piece is proved. The triangle's shares are linear, so
// each region carries its area at its centroid exactly. What is left unproved is a region of
// area below kUnprovedArea times the patch's, where the lines crossing it lie within rounding of
// its corners: it is taken whole by the triangle at its centroid.
//
// Either way the shares at every point sum to 1, and for TRIA (and RECT on an axis-parallel
// element) reproduce the point's co-ordinates, so the node loads' total and both first moments
// are those of the patch's part on the grid, whatever the cutting.
#include <array>
#include <span>
#include <vector>

#include "analysis/grid_model.h"
#include "analysis/run_options.h"

namespace meldoran {

struct PlanePoint {
  double x = 0, y = 0;
};

// What the integration reads of the grid: built once per run and never changed during it.
struct PatchGrid {
  const NodeTable& nodes;
  const NodeIndex& index;        // built for nodes
  const CornerPolygon& corners;  // the corner polygon (RECT: its corner slots too)
  int cornerCount = 0;
  Count pattern = kTriaPattern;  // kTriaPattern or kRectPattern
};

// Regions smaller than this share of the patch's area are not cut further (TRIA).
inline constexpr double kUnprovedArea = 1.0E-15;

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
