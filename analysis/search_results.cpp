#include "analysis/search_results.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "common/bounded_text.h"
#include "common/number_text.h"
#include "job/job_file.h"

namespace meldoran {

namespace {

constexpr const char* kGap = "  ";

std::string DoubleText(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

const char* ExtremeWord(bool largest) { return largest ? "max" : "min"; }

// The job file's own field where it reads back to the value, else the shortest text that
// does, right-aligned in as many columns.
std::string ExactField(Real48 value, int width, int decimals) {
  std::string text = FixedText(value, width, decimals);
  long double read = 0;
  std::size_t first = text.find_first_not_of(' ');
  if (ParseRealToken(std::string_view(text).substr(first), read) &&
      Real48(read).Value() == value.Value()) {
    return text;
  }
  text = GeneralRealText(value);
  return std::string(text.size() < static_cast<std::size_t>(width) ? width - text.size() : 0, ' ') +
         text;
}

// A title the job file reads back as it is: no control character (a line end would split it)
// and no STOP, which would end the list of positions there.
std::string PositionTitle(std::string title) {
  for (char& c : title) {
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  for (std::size_t at; (at = title.find("STOP")) != std::string::npos;)
    title.replace(at, 4, "Stop");
  return title;
}

template <class Visit>
void ForEachExtreme(const Influence& influence, const SearchResult& result, Visit&& visit) {
  for (std::size_t r = 0; r < influence.names.size(); ++r) {
    visit(r, true, result.max[r]);
    visit(r, false, result.min[r]);
  }
}

}  // namespace

std::string SearchResultCsv(const SearchSpace& space, const Influence& influence,
                            const SearchResult& result) {
  std::string text = "response,extreme,value,x,y,angle,parameter,load_off_grid\n";
  ForEachExtreme(influence, result, [&](std::size_t r, bool largest, const SearchExtreme& e) {
    text += influence.names[r] + "," + ExtremeWord(largest) + ",";
    if (e.found) {
      text += DoubleText(e.value) + "," + GeneralRealText(space.X(e.i)) + "," +
              GeneralRealText(space.Y(e.j)) + "," +
              GeneralRealText(space.angles[static_cast<std::size_t>(e.angle)]) + "," +
              (space.parameters.empty()
                   ? std::string()
                   : GeneralRealText(space.parameters[static_cast<std::size_t>(e.parameter)])) +
              "," + GeneralRealText(e.loadOffGrid);
    } else {
      text += ",,,,,";
    }
    text += "\n";
  });
  return text;
}

std::string SearchCountsText(const SearchSpace& space, const SearchResult& result, double seconds,
                             int threads) {
  const std::int64_t proven = result.reached - result.evaluated;
  std::string text = "Positions searched: " + std::to_string(result.reached);
  if (result.cancelled) {
    text += " of " + std::to_string(result.positions) + " before the search was cancelled";
  }
  text += " (" + std::to_string(result.evaluated) + " analysed, " + std::to_string(proven) +
          " proven unable to govern)\n";
  text += "Skipped where the run would stop: " + std::to_string(result.stopped);
  if (result.stopped > 0) text += " (first: " + result.firstStop + ")";
  text += "\n";
  if (space.onGridOnly) {
    text += "Left out with a wheel off the grid (of those analysed): " +
            std::to_string(result.offGrid) + "\n";
  }
  char time[32];
  std::snprintf(time, sizeof time, "%.3f", seconds);
  text += std::string("Time: ") + time + " s on " + std::to_string(threads) +
          (threads == 1 ? " thread\n" : " threads\n");
  if (result.cancelled) text += "Cancelled: the extremes below are those of the positions done\n";
  return text;
}

std::string SearchSummaryText(const SearchSpace& space, const Influence& influence,
                              const SearchResult& result, double seconds, int threads) {
  std::string text = SearchCountsText(space, result, seconds, threads);
  ForEachExtreme(influence, result, [&](std::size_t r, bool largest, const SearchExtreme& e) {
    text += influence.names[r] + " " + ExtremeWord(largest) + ": ";
    if (!e.found) {
      text += "no position counted\n";
      return;
    }
    text += DoubleText(e.value) + " at X " + GeneralRealText(space.X(e.i)) + ", Y " +
            GeneralRealText(space.Y(e.j)) + ", angle " +
            GeneralRealText(space.angles[static_cast<std::size_t>(e.angle)]);
    if (!space.parameters.empty()) {
      text +=
          ", parameter " + GeneralRealText(space.parameters[static_cast<std::size_t>(e.parameter)]);
    }
    text += "\n";
  });
  return text;
}

std::vector<GoverningPosition> GoverningPositions(const Influence& influence,
                                                  const SearchResult& result, bool eachExtreme) {
  std::vector<GoverningPosition> positions;
  std::map<std::int64_t, std::size_t> byOrder;
  ForEachExtreme(influence, result, [&](std::size_t r, bool largest, const SearchExtreme& e) {
    if (!e.found) return;
    const std::string what = influence.names[r] + " " + ExtremeWord(largest);
    const auto [at, added] =
        eachExtreme ? std::pair{byOrder.end(), true} : byOrder.emplace(e.order, positions.size());
    if (added) {
      positions.push_back(
          GoverningPosition{.title = what, .where = e, .response = r, .largest = largest});
    } else {
      positions[at->second].title += ", " + what;
    }
  });
  return positions;
}

void SetGoverningPositions(JobData& job, const SearchSpace& space,
                           std::span<const GoverningPosition> positions) {
  const std::size_t count = std::min<std::size_t>(positions.size(), kMaxPositions);
  job.PositionCount = static_cast<Count>(count);
  for (std::size_t p = 0; p < count; ++p) {
    const SearchExtreme& e = positions[p].where;
    const std::size_t slot = p + 1;
    job.LoadTitle[slot] = PositionTitle(positions[p].title);
    job.LoadCaseNo[slot] = static_cast<Count>(slot);
    job.PosX[slot] = space.X(e.i);
    job.PosY[slot] = space.Y(e.j);
    job.PosAngle[slot] = space.angles[static_cast<std::size_t>(e.angle)];
  }
}

std::string GoverningJobText(JobData base, const SearchSpace& space,
                             std::span<const GoverningPosition> positions) {
  SetGoverningPositions(base, space, positions);
  const Count count = base.PositionCount;
  base.PositionCount = 0;
  const std::string head = JobFileText(base);
  // The title, node file, pattern, corner and vehicle name lines as the writer makes them.
  std::size_t end = 0;
  for (int line = 0; line < 5; ++line) end = head.find("\r\n", end) + 2;
  std::string text = head.substr(0, end);
  const auto line = [&text](const std::string& content) { text += content + "\r\n"; };
  line(IntText(base.VehicleType, 5) + kGap + ExactField(base.VehicleParam, 12, 5) + kGap +
       ExactField(base.LoadFactor, 12, 5) + kGap + IntText(base.WheelCount, 5));
  for (int w = 1; w <= std::min<int>(base.WheelCount, kMaxWheels); ++w) {
    line(ExactField(base.WheelLoad[w], 10, 3) + kGap + ExactField(base.WheelU[w], 10, 3) + kGap +
         ExactField(base.WheelV[w], 10, 3));
  }
  for (Count p = 1; p <= count; ++p) {
    line(base.LoadTitle[p].str());
    line(IntText(base.LoadCaseNo[p], 5) + kGap + ExactField(base.PosX[p], 10, 3) + kGap +
         ExactField(base.PosY[p], 12, 5) + kGap + ExactField(base.PosAngle[p], 10, 3));
  }
  line("STOP");
  return text;
}

}  // namespace meldoran
