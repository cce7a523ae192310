#include "analysis/influence_search.h"

#include <algorithm>
#include <barrier>
#include <exception>
#include <mutex>
#include <numeric>
#include <thread>

namespace meldoran {

namespace {

// Blocks are this many positions wide and high: small enough for bounds that still tell
// something, large enough that bounding them costs little beside analysing them.
constexpr int kBlockSide = 8;
// Blocks analysed in one round, all against the extremes known at its start. The number does
// not depend on the threads, so neither do the blocks left out.
constexpr std::size_t kRoundBlocks = 48;

// A pool of search threads, each with its own worker, that runs one job over a range of
// indices at a time; the calling thread is one of them.
class SearchPool {
 public:
  SearchPool(const PositionEvaluator& evaluator, int threads)
      : evaluator_(evaluator), sync_(threads) {
    workers_.push_back(evaluator.NewWorker());
    for (int t = 1; t < threads; ++t) {
      threads_.emplace_back([this] {
        std::unique_ptr<PositionEvaluator::Worker> worker = evaluator_.NewWorker();
        for (;;) {
          sync_.arrive_and_wait();
          if (finished_) return;
          Work(*worker);
          sync_.arrive_and_wait();
        }
      });
    }
  }
  SearchPool(const SearchPool&) = delete;
  SearchPool& operator=(const SearchPool&) = delete;
  ~SearchPool() {
    finished_ = true;
    sync_.arrive_and_wait();
    for (std::thread& thread : threads_) thread.join();
  }

  // Calls job(k, worker) for every k below count, on every thread; rethrows the first
  // exception a job threw.
  void Run(std::size_t count,
           const std::function<void(std::size_t, PositionEvaluator::Worker&)>& job) {
    job_ = &job;
    count_ = count;
    next_ = 0;
    error_ = nullptr;
    sync_.arrive_and_wait();
    Work(*workers_.front());
    sync_.arrive_and_wait();
    if (error_) std::rethrow_exception(error_);
  }

 private:
  void Work(PositionEvaluator::Worker& worker) {
    for (std::size_t k; (k = next_.fetch_add(1)) < count_;) {
      try {
        (*job_)(k, worker);
      } catch (...) {
        const std::lock_guard lock(errorMutex_);
        if (!error_) error_ = std::current_exception();
        next_ = count_;
      }
    }
  }

  const PositionEvaluator& evaluator_;
  std::barrier<> sync_;
  std::vector<std::unique_ptr<PositionEvaluator::Worker>> workers_;
  std::vector<std::thread> threads_;
  bool finished_ = false;
  const std::function<void(std::size_t, PositionEvaluator::Worker&)>* job_ = nullptr;
  std::size_t count_ = 0;
  std::atomic<std::size_t> next_ = 0;
  std::mutex errorMutex_;
  std::exception_ptr error_;
};

std::int64_t OrderOf(const SearchSpace& space, int parameter, int angle, int j, int i) {
  return ((static_cast<std::int64_t>(parameter) * static_cast<std::int64_t>(space.angles.size()) +
           angle) *
              space.ny +
          j) *
             space.nx +
         i;
}

// Whether (value, order) comes before the extreme: a larger (smaller) value, or the same value
// earlier in the search order.
bool Beats(bool largest, double value, std::int64_t order, const SearchExtreme& extreme) {
  if (!extreme.found) return true;
  if (value != extreme.value) return largest ? value > extreme.value : value < extreme.value;
  return order < extreme.order;
}

// What one block gave.
struct BlockOutcome {
  std::vector<SearchExtreme> max, min;
  std::int64_t evaluated = 0, stopped = 0, offGrid = 0;
  std::string firstStop;
  std::int64_t firstStopOrder = -1;
};

// Analyses the positions of a block; with stopsOnly (a block proven unable to govern, where
// the run may stop at some position) only those where the bounds cannot rule a stop out, so
// that every stop is counted.
void EvaluateBlock(const SearchSpace& space, const Influence& influence, const SearchBlock& block,
                   PositionEvaluator::Worker& worker, const BlockBounds* stopsOnly,
                   BlockOutcome& outcome) {
  const std::size_t responses = influence.names.size();
  outcome = BlockOutcome{};
  outcome.max.assign(responses, SearchExtreme{});
  outcome.min.assign(responses, SearchExtreme{});
  PositionLoads48 loads;
  const Real48 angle = space.angles[static_cast<std::size_t>(block.angle)];
  // The parameter values innermost: a vehicle that changes only its spacing puts most of its
  // wheels where it did at the last value, which the evaluator's workers can take up again.
  for (int j = block.j0; j < block.j1; ++j) {
    const Real48 y = space.Y(j);
    for (int i = block.i0; i < block.i1; ++i) {
      const Real48 x = space.X(i);
      for (int p = block.parameter; p < block.parameterEnd; ++p) {
        const std::int64_t order = OrderOf(space, p, block.angle, j, i);
        if (stopsOnly != nullptr) {
          if (!stopsOnly->MayStop(space, p, block.angle, i, j)) continue;
          // A stop the bounds prove is counted without analysing the position; the message
          // of the search's first stop is found at its end.
          if (stopsOnly->SurelyStops(space, p, block.angle, i, j)) {
            ++outcome.evaluated;
            ++outcome.stopped;
            if (outcome.firstStopOrder < 0 || order < outcome.firstStopOrder) {
              outcome.firstStop.clear();
              outcome.firstStopOrder = order;
            }
            continue;
          }
        }
        loads.Clear();
        worker.Evaluate(p, x, y, angle, loads);
        ++outcome.evaluated;
        if (loads.stopped) {
          ++outcome.stopped;
          if (outcome.firstStopOrder < 0 || order < outcome.firstStopOrder) {
            outcome.firstStop = loads.stopMessage;
            outcome.firstStopOrder = order;
          }
          continue;
        }
        if (space.onGridOnly && !loads.allOnGrid) {
          ++outcome.offGrid;
          continue;
        }
        const bool ownLoads = !loads.extremeLoads.empty();
        for (std::size_t r = 0; r < responses; ++r) {
          const auto here = [&](double value) {
            return SearchExtreme{.found = true,
                                 .value = value,
                                 .order = order,
                                 .parameter = p,
                                 .angle = block.angle,
                                 .i = i,
                                 .j = j,
                                 .loadOffGrid = loads.loadOffGrid};
          };
          const double largest =
              ResponseValue(influence.ordinates[r], ownLoads ? loads.extremeLoads[2 * r] : loads.loads);
          const double smallest =
              ownLoads ? ResponseValue(influence.ordinates[r], loads.extremeLoads[2 * r + 1])
                       : largest;
          if (Beats(true, largest, order, outcome.max[r])) outcome.max[r] = here(largest);
          if (Beats(false, smallest, order, outcome.min[r])) outcome.min[r] = here(smallest);
        }
      }
    }
  }
}

void Merge(const BlockOutcome& block, SearchResult& result) {
  for (std::size_t r = 0; r < block.max.size(); ++r) {
    const SearchExtreme& max = block.max[r];
    const SearchExtreme& min = block.min[r];
    if (max.found && Beats(true, max.value, max.order, result.max[r])) result.max[r] = max;
    if (min.found && Beats(false, min.value, min.order, result.min[r])) result.min[r] = min;
  }
  result.evaluated += block.evaluated;
  result.stopped += block.stopped;
  result.offGrid += block.offGrid;
  if (block.stopped > 0 &&
      (result.firstStopOrder < 0 || block.firstStopOrder < result.firstStopOrder)) {
    result.firstStop = block.firstStop;
    result.firstStopOrder = block.firstStopOrder;
  }
}

// The blocks of the space: one parameter value each when they are to be bounded (the bounds
// are the vehicle's), else every value in one block.
std::vector<SearchBlock> BlocksOf(const SearchSpace& space, bool bounded) {
  std::vector<SearchBlock> blocks;
  const int parameters = space.ParameterCount();
  const int step = bounded ? 1 : parameters;
  for (int p = 0; p < parameters; p += step) {
    for (int a = 0; a < static_cast<int>(space.angles.size()); ++a) {
      for (int j = 0; j < space.ny; j += kBlockSide) {
        for (int i = 0; i < space.nx; i += kBlockSide) {
          blocks.push_back(SearchBlock{.parameter = p,
                                       .angle = a,
                                       .i0 = i,
                                       .i1 = std::min(i + kBlockSide, space.nx),
                                       .j0 = j,
                                       .j1 = std::min(j + kBlockSide, space.ny),
                                       .parameterEnd = p + step});
        }
      }
    }
  }
  return blocks;
}

// Whether a block whose responses lie within ranges might hold a position that comes before
// one of the extremes found so far.
bool MayImprove(std::span<const ValueRange> ranges, std::int64_t firstOrder,
                const SearchResult& result) {
  for (std::size_t r = 0; r < ranges.size(); ++r) {
    if (Beats(true, ranges[r].high, firstOrder, result.max[r])) return true;
    if (Beats(false, ranges[r].low, firstOrder, result.min[r])) return true;
  }
  return false;
}

}  // namespace

double ResponseValue(std::span<const double> ordinates,
                     std::span<const std::pair<Count, double>> loads) {
  long double sum = 0;
  for (const auto& [slot, load] : loads) {
    sum += static_cast<long double>(ordinates[slot - 1u]) * load;
  }
  return static_cast<double>(sum);
}

int DefaultSearchThreads() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

SearchResult SearchGoverningPositions(const SearchSpace& space, const Influence& influence,
                                      const PositionEvaluator& evaluator, const BlockBounds* bounds,
                                      const SearchOptions& options) {
  const std::size_t responses = influence.names.size();
  SearchResult result;
  result.positions = space.size();
  result.max.assign(responses, SearchExtreme{});
  result.min.assign(responses, SearchExtreme{});
  if (space.nx <= 0 || space.ny <= 0 || space.angles.empty()) return result;
  const std::vector<SearchBlock> blocks = BlocksOf(space, bounds != nullptr);
  SearchPool pool(evaluator, std::max(1, options.threads));

  // Bound every block; a block without bounds is analysed whatever is found.
  std::vector<ValueRange> ranges(bounds != nullptr ? blocks.size() * responses : 0);
  std::vector<BlockBounds::Outcome> bound(blocks.size(), BlockBounds::Outcome::kNone);
  if (bounds != nullptr) {
    pool.Run(blocks.size(), [&](std::size_t k, PositionEvaluator::Worker&) {
      bound[k] =
          bounds->Bound(space, blocks[k], std::span(ranges).subspan(k * responses, responses));
    });
  }
  const auto bounded = [&](std::size_t k) { return bound[k] != BlockBounds::Outcome::kNone; };
  const auto rangesOf = [&](std::size_t k) {
    return std::span<const ValueRange>(ranges).subspan(k * responses, responses);
  };

  // The order of analysis: unbounded blocks first, then by how far a block's bounds reach
  // beyond the others', so that the extremes are found early and most blocks are then proven
  // unable to beat them. Blocks of equal promise keep the search order.
  std::vector<double> promise(blocks.size(), 0);
  if (bounds != nullptr) {
    std::vector<ValueRange> overall(responses, ValueRange{1e300, -1e300});
    for (std::size_t k = 0; k < blocks.size(); ++k) {
      if (!bounded(k)) continue;
      for (std::size_t r = 0; r < responses; ++r) {
        overall[r].low = std::min(overall[r].low, rangesOf(k)[r].low);
        overall[r].high = std::max(overall[r].high, rangesOf(k)[r].high);
      }
    }
    for (std::size_t k = 0; k < blocks.size(); ++k) {
      if (!bounded(k)) {
        promise[k] = 1e300;
        continue;
      }
      for (std::size_t r = 0; r < responses; ++r) {
        const double span = overall[r].high - overall[r].low;
        if (!(span > 0)) continue;
        promise[k] = std::max({promise[k], (rangesOf(k)[r].high - overall[r].low) / span,
                               (overall[r].high - rangesOf(k)[r].low) / span});
      }
    }
  }
  std::vector<std::size_t> sequence(blocks.size());
  std::iota(sequence.begin(), sequence.end(), std::size_t{0});
  std::stable_sort(sequence.begin(), sequence.end(),
                   [&](std::size_t a, std::size_t b) { return promise[a] > promise[b]; });

  // A round's blocks, each with whether only its stops are sought.
  std::vector<std::pair<std::size_t, bool>> round;
  std::vector<BlockOutcome> outcomes(kRoundBlocks);
  std::size_t cursor = 0;
  while (cursor < sequence.size()) {
    round.clear();
    for (; cursor < sequence.size() && round.size() < kRoundBlocks; ++cursor) {
      const std::size_t k = sequence[cursor];
      const SearchBlock& b = blocks[k];
      result.reached += static_cast<std::int64_t>(b.i1 - b.i0) * (b.j1 - b.j0) *
                        (b.parameterEnd - b.parameter);
      const bool proven =
          bounded(k) &&
          !MayImprove(rangesOf(k), OrderOf(space, b.parameter, b.angle, b.j0, b.i0), result);
      if (proven && bound[k] == BlockBounds::Outcome::kBounded) continue;
      round.emplace_back(k, proven);
    }
    pool.Run(round.size(), [&](std::size_t n, PositionEvaluator::Worker& worker) {
      EvaluateBlock(space, influence, blocks[round[n].first], worker,
                    round[n].second ? bounds : nullptr, outcomes[n]);
    });
    for (std::size_t n = 0; n < round.size(); ++n) Merge(outcomes[n], result);
    if (options.progress &&
        !options.progress(static_cast<double>(cursor) / static_cast<double>(sequence.size()))) {
      result.cancelled = cursor < sequence.size();
      break;
    }
  }
  if (result.stopped > 0 && result.firstStop.empty()) {
    // The first stop was proven, not analysed: its message from the analysis of it.
    std::int64_t order = result.firstStopOrder;
    const int i = static_cast<int>(order % space.nx);
    order /= space.nx;
    const int j = static_cast<int>(order % space.ny);
    order /= space.ny;
    const int angle = static_cast<int>(order % static_cast<std::int64_t>(space.angles.size()));
    const int parameter = static_cast<int>(order / static_cast<std::int64_t>(space.angles.size()));
    PositionLoads48 loads;
    evaluator.NewWorker()->Evaluate(parameter, space.X(i), space.Y(j),
                                    space.angles[static_cast<std::size_t>(angle)], loads);
    result.firstStop = loads.stopMessage;
  }
  return result;
}

}  // namespace meldoran
