#pragma once
// The search for governing positions: the vehicle's reference point on a lattice of X and Y, at
// several angles and (for a library vehicle) parameter values; for every response of the
// influence ordinates, the largest and the smallest value any position gives and the first
// position, in the search order, that gives it. A position's value is the sum over the loaded
// nodes, in slot order, of ordinate x node load, accumulated in extended precision over the
// 6-byte node loads the run gives for that position.
//
// The result is that of an exhaustive evaluation of every position. A block of positions is
// left out only where its bounds prove that none of its positions can be the first to reach a
// response's extreme, and never where one of them might stop the run (every stop is counted).
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "analysis/influence.h"
#include "common/real48.h"
#include "common/types.h"

namespace meldoran {

// The most positions one search takes (its blocks and their bounds are kept in memory).
inline constexpr std::int64_t kMaxSearchPositions = 200'000'000;

// The positions searched. The order is parameter, angle, Y, X (X fastest).
struct SearchSpace {
  Real48 x0, dx;
  int nx = 1;
  Real48 y0, dy;
  int ny = 1;
  std::vector<Real48> angles;      // at least one
  std::vector<Real48> parameters;  // the library vehicle's values; empty: none searched
  bool onGridOnly = false;         // only positions with every wheel on the grid count

  // X0 + i x DX (Y0 + j x DY) computed in extended precision and rounded to a 6-byte real, the
  // way a sweep computes its copies.
  Real48 X(int i) const { return x0 + static_cast<long double>(i) * dx; }
  Real48 Y(int j) const { return y0 + static_cast<long double>(j) * dy; }
  // Whether the last column's X and the last row's Y stay within the largest 6-byte real, so
  // that every X and Y can be made (the others lie between them and the first).
  bool WithinReal48() const {
    const long double lastX = x0 + static_cast<long double>(nx - 1) * dx;
    const long double lastY = y0 + static_cast<long double>(ny - 1) * dy;
    return std::fabs(lastX) < MaxReal48() && std::fabs(lastY) < MaxReal48();
  }
  int ParameterCount() const {
    return parameters.empty() ? 1 : static_cast<int>(parameters.size());
  }
  std::int64_t size() const {
    return static_cast<std::int64_t>(ParameterCount()) * static_cast<std::int64_t>(angles.size()) *
           ny * nx;
  }
};

// The node loads of one position as the run gives them, and how the position stands.
struct PositionLoads48 {
  bool stopped = false;     // the run would stop at this position
  std::string stopMessage;  // why, when stopped
  bool allOnGrid = true;    // every wheel stands on the grid
  double loadOffGrid = 0;   // the factored load of the wheels off the grid
  // The loaded nodes: (slot, 6-byte node load), in increasing slot order. Other slots carry 0.
  std::vector<std::pair<Count, double>> loads;
  // With a load of its own for each extreme of each response (a lane loaded where adverse), its
  // loaded nodes as loads lists them: entry 2 r for response r's largest value, 2 r + 1 for its
  // smallest. Empty: loads holds every extreme's.
  std::vector<std::vector<std::pair<Count, double>>> extremeLoads;

  // As made, keeping the storage.
  void Clear() {
    stopped = false;
    stopMessage.clear();
    allOnGrid = true;
    loadOffGrid = 0;
    loads.clear();
    extremeLoads.clear();
  }
};

// The analysis of single positions for the search. Each search thread makes its own worker.
class PositionEvaluator {
 public:
  class Worker {
   public:
    virtual ~Worker() = default;
    // The node loads of parameter value `parameter` (an index of SearchSpace::parameters, 0
    // when none is searched) at (x, y, angle).
    virtual void Evaluate(int parameter, Real48 x, Real48 y, Real48 angle,
                          PositionLoads48& result) = 0;
  };
  virtual ~PositionEvaluator() = default;
  virtual std::unique_ptr<Worker> NewWorker() const = 0;
};

// A rectangle of positions at one angle: X(i) for i0 <= i < i1, Y(j) for j0 <= j < j1, at the
// parameter values parameter <= p < parameterEnd (one value for a block that is bounded).
struct SearchBlock {
  int parameter = 0, angle = 0;
  int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
  int parameterEnd = 1;
};

struct ValueRange {
  double low = 0, high = 0;
};

// Proven bounds of the responses over a block.
class BlockBounds {
 public:
  enum class Outcome {
    kNone,     // the block is not bounded: it is analysed
    kBounded,  // the ranges hold every position of the block, and none of them stops the run
    kMayStop,  // the ranges hold every position where MayStop is false, and the run stops at
               // none of those; the others are analysed
  };
  virtual ~BlockBounds() = default;
  // Fills ranges[r] with an interval that holds response r's value at every position of the
  // block that can count. Called from several threads at once.
  virtual Outcome Bound(const SearchSpace& space, const SearchBlock& block,
                        std::span<ValueRange> ranges) const = 0;
  // For a position of a block bounded kMayStop: false when the run surely does not stop there
  // and the block's ranges hold it.
  virtual bool MayStop(const SearchSpace& space, int parameter, int angle, int i, int j) const = 0;
  // For a position where MayStop is true: true only when the run surely stops there.
  virtual bool SurelyStops(const SearchSpace&, int /*parameter*/, int /*angle*/, int /*i*/,
                           int /*j*/) const {
    return false;
  }
};

// Where a response reaches an extreme: the first position in the search order that does.
struct SearchExtreme {
  bool found = false;  // no position counted (every one stopped or was left out)
  double value = 0;
  std::int64_t order = 0;  // the position's place in the search order, from 0
  int parameter = 0, angle = 0, i = 0, j = 0;
  double loadOffGrid = 0;
};

struct SearchResult {
  std::vector<SearchExtreme> max, min;  // per response, in the ordinate file's order
  std::int64_t positions = 0;           // positions in the search space
  std::int64_t reached = 0;             // of those, the ones analysed or proven unable to win
                                        // (all of them unless the search was cancelled)
  std::int64_t evaluated = 0;           // positions analysed (the rest proven unable to win)
  std::int64_t stopped = 0;             // positions where the run would stop: skipped
  std::int64_t offGrid = 0;             // positions left out by onGridOnly
  std::string firstStop;                // the message of the first stop in the search order
  std::int64_t firstStopOrder = -1;
  bool cancelled = false;
};

struct SearchOptions {
  int threads = 1;  // at least 1
  // Called between rounds with the share of blocks done (0 to 1); returning false cancels the
  // search, whose result then holds what was found so far.
  std::function<bool(double)> progress;
};

// The value of a position's loads for a response: the sum in slot order of ordinate x load,
// accumulated in extended precision.
double ResponseValue(std::span<const double> ordinates,
                     std::span<const std::pair<Count, double>> loads);

// Searches every position of space. The result does not depend on options.threads.
SearchResult SearchGoverningPositions(const SearchSpace& space, const Influence& influence,
                                      const PositionEvaluator& evaluator, const BlockBounds* bounds,
                                      const SearchOptions& options);

// The number of cores, at least 1.
int DefaultSearchThreads();

}  // namespace meldoran
