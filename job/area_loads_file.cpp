#include "job/area_loads_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <vector>

#include "common/errors.h"
#include "common/files.h"
#include "common/number_text.h"
#include "common/text_case.h"
#include "common/types.h"

namespace meldoran {

namespace {

constexpr const char* kHeader = "MELDORAN AREA LOADS 1";

std::string Upper(std::string text) { return UpperCaseAscii(std::move(text)); }

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The shortest text that reads back to the same double ("20", "3.2", "1e-07").
std::string NumberText(double value) {
  char text[40];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end.ptr);
}

// ADVERSE N MAX|MIN RESPONSE FILE: FILE is the rest of the line after RESPONSE.
template <class Refuse>
AdverseLaneLine ParseAdverse(const std::string& line, const std::vector<std::string>& words,
                             const Refuse& refuse) {
  const char* wanted = "wanted ADVERSE N MAX|MIN RESPONSE FILE";
  if (words.size() < 5) refuse(wanted);
  AdverseLaneLine a;
  const std::string& n = words[1];
  const bool digits = !n.empty() && n.size() <= 2 &&
                      std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits || std::stoi(n) < 1 || std::stoi(n) > kMaxPositions) {
    refuse("the position '" + n + "' is not a number from 1 to " + std::to_string(kMaxPositions));
  }
  a.position = std::stoi(n);
  const std::string extreme = Upper(words[2]);
  if (extreme != "MAX" && extreme != "MIN") refuse("'" + words[2] + "' is not MAX or MIN");
  a.largest = extreme == "MAX";
  a.response = words[3];
  // The file: from the fifth word to the end of the line, its inner blanks kept; the words
  // are split where the stream that made them splits them.
  const char* blanks = " \t\n\v\f\r";
  std::size_t at = 0;
  for (int k = 0; k < 4; ++k) {
    at = line.find_first_not_of(blanks, at);
    at = line.find_first_of(blanks, at);
  }
  at = line.find_first_not_of(blanks, at);
  std::string file = line.substr(at);
  file.erase(file.find_last_not_of(blanks) + 1);
  a.file = file;
  return a;
}

}  // namespace

std::optional<std::string> LaneLoadFault(const LaneLoadRequest& lane) {
  const auto finite = [](double v) { return std::isfinite(v) && std::fabs(v) <= 1e18; };
  if (lane.code) {
    if (lane.width != 0 && !(lane.width > 0)) return "the WIDTH must be above 0";
    if (lane.width != 0 && !finite(lane.width)) return "the WIDTH must be at most 1E18";
    return std::nullopt;
  }
  if (!(lane.pressure > 0) || !(lane.width > 0)) return "the PRESSURE and WIDTH must be above 0";
  if (!finite(lane.pressure) || !finite(lane.width)) {
    return "the PRESSURE and WIDTH must be at most 1E18";
  }
  if (lane.bounded && (!finite(lane.from) || !finite(lane.to))) return "FROM and TO too large";
  if (lane.bounded && lane.from == lane.to) return "FROM and TO must differ";
  return std::nullopt;
}

LaneLoadMade MakeLaneLoad(bool code, const std::vector<double>& numbers) {
  LaneLoadMade made;
  LaneLoadRequest lane{.code = code};
  if (code) {
    if (numbers.size() > 1) {
      made.wrongCount = true;
      return made;
    }
    if (numbers.size() == 1) {
      lane.width = numbers[0];
      if (!(lane.width > 0)) {
        made.fault = "the WIDTH must be above 0";
        return made;
      }
    }
  } else {
    if (numbers.size() != 2 && numbers.size() != 4) {
      made.wrongCount = true;
      return made;
    }
    lane.pressure = numbers[0];
    lane.width = numbers[1];
    if (numbers.size() == 4) {
      lane.bounded = true;
      lane.from = numbers[2];
      lane.to = numbers[3];
    }
  }
  if (const std::optional<std::string> fault = LaneLoadFault(lane)) {
    made.fault = *fault;
  } else {
    made.lane = lane;
  }
  return made;
}

std::string AreaLoadsPath(const std::string& jobPath) {
  const std::filesystem::path path(jobPath);
  std::filesystem::path side = path;
  side.replace_extension(".lanes");
  return side.string();
}

std::string AreaLoadsText(const AreaLoadChoice& choice) {
  std::string text = std::string(kHeader) + "\r\n";
  if (const std::optional<LaneLoadRequest>& lane = choice.lane) {
    if (lane->code) {
      text += "LANE CODE";
      if (lane->width > 0) text += " " + NumberText(lane->width);
    } else {
      text += "LANE " + NumberText(lane->pressure) + " " + NumberText(lane->width);
      if (lane->bounded) text += " " + NumberText(lane->from) + " " + NumberText(lane->to);
    }
    text += "\r\n";
  }
  for (const AdverseLaneLine& a : choice.adverse) {
    text += "ADVERSE " + std::to_string(a.position) + (a.largest ? " MAX " : " MIN ") +
            a.response + " " + a.file + "\r\n";
  }
  if (choice.contactPatches) text += "CONTACT PATCHES\r\n";
  return text;
}

AreaLoadChoice ParseAreaLoads(const std::string& text, const std::string& shownName) {
  AreaLoadChoice choice;
  std::istringstream lines(text);
  int number = 0;
  bool header = false;
  bool contact = false;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto refuse = [&](const std::string& why) {
      throw AreaLoadsError(shownName + " line " + std::to_string(number) + ": " + why);
    };
    const std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    if (!header) {
      if (line != kHeader) refuse("the first line must be \"" + std::string(kHeader) + "\"");
      header = true;
      continue;
    }
    const std::string keyword = Upper(words[0]);
    if (keyword == "CONTACT") {
      if (words.size() != 2 || Upper(words[1]) != "PATCHES") refuse("wanted CONTACT PATCHES");
      if (contact) refuse("CONTACT PATCHES given twice");
      contact = true;
      choice.contactPatches = true;
      continue;
    }
    if (keyword == "ADVERSE") {
      choice.adverse.push_back(ParseAdverse(line, words, refuse));
      choice.adverse.back().line = number;
      for (std::size_t k = 0; k + 1 < choice.adverse.size(); ++k) {
        if (choice.adverse[k].position == choice.adverse.back().position) {
          refuse("a second ADVERSE line for position " + words[1]);
        }
      }
      continue;
    }
    if (keyword != "LANE") refuse("unknown keyword '" + words[0] + "'");
    if (choice.lane) refuse("a second LANE line");
    bool code = false;
    std::size_t first = 1;
    if (words.size() > 1 && Upper(words[1]) == "CODE") {
      code = true;
      first = 2;
    }
    std::vector<double> values;
    for (std::size_t i = first; i < words.size(); ++i) {
      long double v = 0;
      if (!ParseRealToken(words[i], v)) refuse("'" + words[i] + "' is not a number");
      values.push_back(static_cast<double>(v));
    }
    const LaneLoadMade made = MakeLaneLoad(code, values);
    if (made.wrongCount) {
      refuse(code ? "wanted LANE CODE [WIDTH]"
                  : "wanted LANE PRESSURE WIDTH [FROM TO] or LANE CODE [WIDTH]");
    }
    if (!made.lane) refuse(made.fault);
    const LaneLoadRequest lane = *made.lane;
    choice.lane = lane;
  }
  if (!header) {
    throw AreaLoadsError(shownName + " line 1: the first line must be \"" + kHeader + "\"");
  }
  if (!choice.adverse.empty() && !choice.lane) {
    throw AreaLoadsError(shownName + " line " + std::to_string(choice.adverse.front().line) +
                         ": ADVERSE needs a LANE line, the lane load it loads where adverse");
  }
  return choice;
}

std::optional<AreaLoadChoice> ReadAreaLoads(const std::string& jobPath) {
  const std::string path = AreaLoadsPath(jobPath);
  std::error_code error;
  if (SameFilePath(path, jobPath) || !std::filesystem::exists(path, error)) return std::nullopt;
  return ParseAreaLoads(ReadWholeFile(path), path);
}

void WriteAreaLoads(const std::string& jobPath, const AreaLoadChoice& choice) {
  const std::string path = AreaLoadsPath(jobPath);
  if (SameFilePath(path, jobPath)) {
    throw IoError("write", path,
                  "it is the job file itself, whose name ends in .lanes: save the job under "
                  "another name to keep a lane load beside it");
  }
  if (!choice.lane && !choice.contactPatches) {
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) throw IoError("remove", path, error.message());
    return;
  }
  AtomicWriteFile(path, AreaLoadsText(choice));
}

}  // namespace meldoran
