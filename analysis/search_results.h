#pragma once
// What a search tells: the table of extremes (CSV), the summary for the user, and a job whose
// positions are the governing ones, so that a run and every export reproduce them.
#include <span>
#include <string>
#include <vector>

#include "analysis/influence.h"
#include "analysis/influence_search.h"
#include "job/job_data.h"

namespace meldoran {

// The table: "response,extreme,value,x,y,angle,parameter,load_off_grid", then for each response
// in the ordinate file's order a max row and a min row. x, y, angle, parameter and the load off
// the grid as the shortest decimals that read back to their 6-byte reals (the parameter empty
// when none is searched), the value as the shortest decimal that reads back to the double. A
// response no position reached has empty cells after its extreme. Lines end LF.
std::string SearchResultCsv(const SearchSpace& space, const Influence& influence,
                            const SearchResult& result);

// What the search did: positions searched, analysed, proven unable to win, skipped where the
// run would stop (with the first stop's message), left out off the grid, the time and threads;
// for a cancelled search, how far it came and that the extremes are those of the positions done.
std::string SearchCountsText(const SearchSpace& space, const SearchResult& result, double seconds,
                             int threads);

// The summary: the counts, then one line per extreme.
std::string SearchSummaryText(const SearchSpace& space, const Influence& influence,
                              const SearchResult& result, double seconds, int threads);

// A position that governs one or more extremes.
struct GoverningPosition {
  std::string title;  // "MID max", or "MID max, LEFT min" for one that governs several
  SearchExtreme where;
  std::size_t response = 0;  // the (first) extreme it governs: its response
  bool largest = true;       // and whether the largest value or the smallest
};

// The governing positions, each once, in the table's row order (a position that governs
// several extremes where it first appears). With eachExtreme (a search whose loads differ from
// one extreme to another: a lane loaded where adverse) every extreme found governs a position
// of its own.
std::vector<GoverningPosition> GoverningPositions(const Influence& influence,
                                                  const SearchResult& result,
                                                  bool eachExtreme = false);

// The job's positions replaced by the governing ones (at most 15 are taken): load cases 1, 2,
// ... and titles naming what each governs (without control characters or STOP, so that the
// job file reads them back).
void SetGoverningPositions(JobData& job, const SearchSpace& space,
                           std::span<const GoverningPosition> positions);

// An ordinary job: base with its positions replaced by the positions given (at most 15 are
// taken), load cases 1, 2, ... and their titles. Every X, Y, angle and wheel value is written
// in the job file's own layout where that reads back to the same 6-byte real, and otherwise
// as the shortest decimal that does, so that a run of the file places the vehicle exactly
// where the search did.
std::string GoverningJobText(JobData base, const SearchSpace& space,
                             std::span<const GoverningPosition> positions);

}  // namespace meldoran
