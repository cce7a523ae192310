// tarvik's search for governing positions as a user runs it: the CalculiX loop end to end (the
// unit-load deck, ccx, the search on its output, the governing job exported and solved by ccx
// again), the refusals of its options and of the ordinate file, and the thread count.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/calculix_influence.h"
#include "analysis/influence.h"
#include "tests/cli/tarvik_runner.h"
#include "tests/support/calculix_grillage.h"
#include "tests/support/temp_folder.h"

namespace meldoran {
namespace {

// The grillage of tests/support/calculix_grillage.h (9 x 5 nodes, 2.5 m by 2 m, simply
// supported along X = 0 and X = 20) and its CalculiX model.
using calculix_grillage::kColumns;
using calculix_grillage::kRows;
using calculix_grillage::ModelDeck;
using calculix_grillage::NodeNumber;

std::string NodeFile() { return calculix_grillage::NodeFile("Grillage 20 m by 8 m"); }

std::string JobFile() {
  return "Truck on the grillage\r\nGRILLAGE.NOD\r\nRECT\r\n101 109 509 501 0\r\nTRUCK\r\n"
         "    0   0.0   1.5   4\r\n  30  0  -0.9\r\n  30  0  0.9\r\n  60  3.6  -0.9\r\n"
         "  60  3.6  0.9\r\nStart\r\n1 0 0 0\r\nSTOP\r\n";
}

// Per step of a .dat file, the rows of the blocks printed for a set: node -> (x, y, z).
std::vector<std::map<int, std::array<double, 3>>> Printed(const std::string& dat,
                                                          const std::string& heading) {
  std::vector<std::map<int, std::array<double, 3>>> steps;
  bool in = false;
  std::istringstream lines(dat);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(heading) != std::string::npos) {
      steps.emplace_back();
      in = true;
      continue;
    }
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    std::istringstream fields(line);
    int node = 0;
    std::array<double, 3> v{};
    if (in && (fields >> node >> v[0] >> v[1] >> v[2])) {
      steps.back()[node] = v;
    } else {
      in = false;
    }
  }
  return steps;
}

// The loads of each step of an exported CalculiX file: node -> value.
std::vector<std::map<int, double>> ExportedLoads(const std::string& text) {
  std::vector<std::map<int, double>> steps;
  bool inLoads = false;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("*STEP", 0) == 0) steps.emplace_back();
    if (line.rfind("*", 0) == 0) {
      inLoads = line.rfind("*CLOAD", 0) == 0;
      continue;
    }
    if (!inLoads) continue;
    int node = 0, dof = 0;
    char comma = 0;
    double value = 0;
    std::istringstream fields(line);
    fields >> node >> comma >> dof >> comma >> value;
    steps.back()[node] = value;
  }
  return steps;
}

struct Row {
  std::string response, extreme;
  double value = 0;
  std::string where;  // x,y,angle,parameter
};

std::vector<Row> ResultRows(const std::string& csv) {
  std::vector<Row> rows;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "response,extreme,value,x,y,angle,parameter,load_off_grid");
  while (std::getline(lines, line)) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
    EXPECT_GE(cells.size(), 7u) << line;
    if (cells.size() < 7) continue;
    rows.push_back({cells[0], cells[1], std::stod(cells[2]),
                    cells[3] + "," + cells[4] + "," + cells[5] + "," + cells[6]});
  }
  return rows;
}

const std::vector<std::string> kResponses = {"--response", "MID=U3@305", "--response",
                                             "LEFT=RF3@101+201+301+401+501"};

// The loop with the wheels alone, with a lane load over the whole grid, and with the lane loaded
// where adverse (each extreme then governs a case of its own, its lane loaded as the side file's
// ADVERSE line beside the governing job asks, its ordinates read from the .dat file again).
TEST(TarvikSearchTest, TheCalculixLoopReproducesTheSearchedValues) {
  TempFolder folder;
  folder.Write("GRILLAGE.NOD", NodeFile());
  folder.Write("grillage.grd", JobFile());
  std::vector<std::string> deck = {"--unit-load-deck", "unit.inp"};
  deck.insert(deck.end(), kResponses.begin(), kResponses.end());
  deck.push_back("grillage.grd");
  const Outcome written = RunTarvik(folder.dir(), deck);
  ASSERT_EQ(written.status, 0) << written.err;
  folder.Write("model.inp", ModelDeck("unit.inp"));
  const ProgramOutcome unit = RunProgram(folder.dir(), {"ccx", "-i", "model"}, 120);
  ASSERT_EQ(unit.status, 0) << unit.out;
  ASSERT_EQ(unit.out.find("ERROR"), std::string::npos) << unit.out;

  // The ordinates as the search reads them, and the unit load the deck applied.
  std::vector<NodeNo> nodes;
  for (int j = 0; j < kRows; ++j) {
    for (int i = 0; i < kColumns; ++i) nodes.push_back(static_cast<NodeNo>(NodeNumber(i, j)));
  }
  const Influence influence = ReadCalculixInfluence(
      folder.PathOf("model.dat"), nodes,
      {ParseCalculixResponse("MID=U3@305"), ParseCalculixResponse("LEFT=RF3@101+201+301+401+501")});
  const double unitLoad = ExportedUnitLoad(ExportOptions{});

  const std::vector<std::vector<std::string>> lanes = {
      {}, {"--lane-load", "9,3"}, {"--lane-load", "9,3", "--lane-load-adverse"}};
  for (const std::vector<std::string>& lane : lanes) {
    const bool adverse = lane.size() == 3;
    SCOPED_TRACE(lane.empty() ? "wheels alone" : adverse ? "adverse lane" : "whole lane");
    std::vector<std::string> search = {"--influence",          "model.dat",       "--search",
                                       "0,0.5,41,-0.5,0.5,19", "--search-angles", "0,180,15",
                                       "--search-result",      "result.csv",      "--search-job",
                                       "governing.grd",        "grillage.grd"};
    search.insert(search.begin() + 2, kResponses.begin(), kResponses.end());
    search.insert(search.end() - 1, lane.begin(), lane.end());
    const Outcome searched = RunTarvik(folder.dir(), search);
    ASSERT_EQ(searched.status, 0) << searched.err;
    EXPECT_NE(searched.out.find("Positions searched: 2337"), std::string::npos) << searched.out;
    const std::vector<Row> rows = ResultRows(folder.Read("result.csv"));
    ASSERT_EQ(rows.size(), 4u);

    const Outcome exported = RunTarvik(
        folder.dir(), {"--report", "governing.txt", "--export", "calculix", "governing.inp",
                       "governing.grd"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    folder.Write("check.inp", ModelDeck("governing.inp"));
    const ProgramOutcome check = RunProgram(folder.dir(), {"ccx", "-i", "check"}, 120);
    ASSERT_EQ(check.status, 0) << check.out;
    const std::string dat = folder.Read("check.dat");
    const auto displacements = Printed(dat, "displacements (vx,vy,vz) for set MELDORAN_NODES");
    const auto forces = Printed(dat, "forces (fx,fy,fz) for set MELDORAN_NODES");
    const auto loads = ExportedLoads(folder.Read("governing.inp"));

    // The governing positions are the job's load cases in the table's order: each once, or
    // with the lane loaded where adverse one for each extreme.
    std::vector<std::string> cases;
    for (const Row& row : rows) {
      if (adverse || std::find(cases.begin(), cases.end(), row.where) == cases.end())
        cases.push_back(row.where);
    }
    ASSERT_EQ(displacements.size(), cases.size());
    ASSERT_EQ(forces.size(), cases.size());
    ASSERT_EQ(loads.size(), cases.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const Row& row = rows[k];
      const std::size_t step =
          adverse ? k
                  : static_cast<std::size_t>(std::find(cases.begin(), cases.end(), row.where) -
                                             cases.begin());
      const bool mid = row.response == "MID";
      double solved = 0;
      if (mid) {
        solved = displacements[step].at(305)[2];
      } else {
        for (const int node : {101, 201, 301, 401, 501}) solved += forces[step].at(node)[2];
      }
      const double scale = std::max(std::fabs(row.value), 1e-30);
      EXPECT_LT(std::fabs(solved - row.value) / scale, 1e-6)
          << row.response << " " << row.extreme << ": ccx " << solved << ", search " << row.value;
      long double sum = 0;  // ordinate x exported load, the export read back as a node load
      for (std::size_t s = 0; s < nodes.size(); ++s) {
        const auto load = loads[step].find(nodes[s]);
        if (load != loads[step].end())
          sum += influence.ordinates[mid ? 0 : 1][s] * (load->second / unitLoad);
      }
      EXPECT_LT(std::fabs(static_cast<double>(sum) - row.value) / scale, 1e-12)
          << row.response << " " << row.extreme;
    }
    // The wheels push down: the middle's smallest displacement is a deflection below 0, the
    // left support's largest reaction above 0.
    EXPECT_EQ(rows[1].response + " " + rows[1].extreme, "MID min");
    EXPECT_LT(rows[1].value, 0);
    EXPECT_EQ(rows[2].response + " " + rows[2].extreme, "LEFT max");
    EXPECT_GT(rows[2].value, 0);
    if (adverse) {
      EXPECT_NE(folder.Read("governing.lanes").find("ADVERSE 2 MIN MID=U3@305 model.dat\r\n"),
                std::string::npos)
          << folder.Read("governing.lanes");
    }
  }
}

TEST(TarvikSearchTest, EveryThreadCountWritesTheSameResult) {
  TempFolder folder;
  folder.Write("GRILLAGE.NOD", NodeFile());
  folder.Write("grillage.grd", JobFile());
  std::string csv = "node,A,B\n";
  for (const NodeNo node : std::vector<NodeNo>{101, 102, 103, 104, 105, 106, 107, 108, 109}) {
    for (int j = 0; j < kRows; ++j) {
      const int n = node + 100 * j;
      csv += std::to_string(n) + "," + std::to_string(std::sin(n * 0.37)) + "," +
             std::to_string(std::cos(n * 0.11) - 0.2) + "\n";
    }
  }
  folder.Write("ord.csv", csv);
  std::string first;
  for (const char* threads : {"1", "3", "8"}) {
    const Outcome outcome =
        RunTarvik(folder.dir(), {"--influence", "ord.csv", "--search", "-1,0.35,63,-0.4,0.3,30",
                                 "--threads", threads, "--search-result", "r.csv", "grillage.grd"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find(std::string("on ") + threads + " thread"), std::string::npos)
        << outcome.out;
    if (first.empty()) first = folder.Read("r.csv");
    EXPECT_EQ(folder.Read("r.csv"), first) << threads;
  }
}

// The summary counts the governing job's positions: one position that governs every extreme is
// "1 position".
TEST(TarvikSearchTest, TheSummaryCountsTheGoverningJobsPositions) {
  TempFolder folder;
  folder.Write("GRILLAGE.NOD", NodeFile());
  folder.Write("grillage.grd", JobFile());
  std::string csv = "node,A\n";
  for (int j = 0; j < kRows; ++j) {
    for (int i = 0; i < kColumns; ++i) csv += std::to_string(NodeNumber(i, j)) + ",1\n";
  }
  folder.Write("ord.csv", csv);
  for (const auto& [range, line] :
       {std::pair{"0,1,1,0,1,1", "Governing job: gov.grd, 1 position\n"},
        std::pair{"-30,30,2,0,1,1", "Governing job: gov.grd, 2 positions\n"}}) {
    const Outcome outcome =
        RunTarvik(folder.dir(), {"--influence", "ord.csv", "--search", range, "--search-angles",
                                 "0", "--search-job", "gov.grd", "grillage.grd"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find(line), std::string::npos) << outcome.out;
  }
}

// Ordinates A and B of every node of the grillage, by slot as the node file lists them.
struct LaneOrdinates {
  std::vector<NodeNo> nodes;
  std::string csv = "node,A,B\n";
  LaneOrdinates() {
    for (int j = 0; j < kRows; ++j) {
      for (int i = 0; i < kColumns; ++i) {
        const int n = NodeNumber(i, j);
        nodes.push_back(static_cast<NodeNo>(n));
        csv += std::to_string(n) + "," + std::to_string(std::sin(n * 0.37)) + "," +
               std::to_string(std::cos(n * 0.11) - 0.2) + "\n";
      }
    }
  }
};

// Response r of each step of a CalculiX export: ordinate x exported load read back as a node
// load.
std::vector<double> StepValues(const std::string& inp, const Influence& influence,
                               const std::vector<NodeNo>& nodes, int r) {
  const double unitLoad = ExportedUnitLoad(ExportOptions{});
  std::vector<double> sums;
  for (const auto& step : ExportedLoads(inp)) {
    long double sum = 0;
    for (std::size_t s = 0; s < nodes.size(); ++s) {
      const auto load = step.find(nodes[s]);
      if (load != step.end()) sum += influence.ordinates[r][s] * (load->second / unitLoad);
    }
    sums.push_back(static_cast<double>(sum));
  }
  return sums;
}

// The table of the search of grillage.grd with the arguments on 1 and on 6 threads (the same
// for both), its governing job written to gov.grd.
std::string SearchedOnOneAndSixThreads(const TempFolder& folder,
                                       const std::vector<std::string>& arguments) {
  std::string first;
  for (const char* threads : {"1", "6"}) {
    std::vector<std::string> all = arguments;
    for (const char* more : {"--threads", threads, "--search-result", "r.csv", "--search-job",
                             "gov.grd", "grillage.grd"}) {
      all.emplace_back(more);
    }
    const Outcome outcome = RunTarvik(folder.dir(), all);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    if (first.empty()) first = folder.Read("r.csv");
    EXPECT_EQ(folder.Read("r.csv"), first) << threads;
  }
  return first;
}

// The positions of the lane-loaded searches in the search order, "X Y ANGLE" each (the steps
// are exact in binary, so runs there stand where the search stood).
std::vector<std::string> LaneSearchPositions() {
  std::vector<std::string> where;
  for (const int angle : {0, 200}) {
    for (int j = 0; j < 4; ++j) {
      for (int i = 0; i < 8; ++i) {
        std::ostringstream line;
        line.precision(17);
        line << -1 + 2.75 * i << " " << 0.25 + 1.75 * j << " " << angle;
        where.push_back(line.str());
      }
    }
  }
  return where;
}

// A search with a lane load against an exhaustive loop of ordinary lane-loaded runs of every
// position, read back from their CalculiX exports: every extreme is the runs' own value, the
// governing job (with the lane load kept beside it) reproduces the searched values, and the
// thread count changes nothing. The lane over the whole grid and one from FROM to TO, given on
// the command line or kept beside the job; and the HL-93 truck's wheels spread over their
// contact areas (given or kept beside the job, alone or with a lane load, RECT and TRIA), which
// the governing job's side file keeps.
TEST(TarvikSearchTest, ALaneLoadedSearchIsTheExhaustiveLoopOfLaneLoadedRuns) {
  struct Lane {
    std::vector<std::string> option;  // on the command line, and
    std::string kept;                 // the side file's lines
    std::string pattern = "RECT";
    bool contact = false;             // the wheels spread over contact areas
  };
  for (const Lane& lane :
       {Lane{{"--lane-load", "9,3"}, ""}, Lane{{}, "LANE 4.5 2.5 -2 5"},
        Lane{{"--vehicle", "HL93-TRUCK", "--contact-patches"}, "", "RECT", true},
        Lane{{"--vehicle", "HL93-TRUCK", "--contact-patches"}, "", "TRIA", true},
        Lane{{"--vehicle", "HL93-TRUCK"}, "LANE 9.3 3\r\nCONTACT PATCHES", "TRIA", true}}) {
    SCOPED_TRACE(lane.kept + " " + lane.pattern + (lane.contact ? " contact" : ""));
    TempFolder folder;
    folder.Write("GRILLAGE.NOD", NodeFile());
    std::string job = JobFile();
    job.replace(job.find("RECT"), 4, lane.pattern);
    folder.Write("grillage.grd", job);
    if (!lane.kept.empty()) {
      folder.Write("grillage.lanes", "MELDORAN AREA LOADS 1\r\n" + lane.kept + "\r\n");
    }
    const LaneOrdinates ordinates;
    folder.Write("ord.csv", ordinates.csv);
    const Influence influence = ReadInfluenceCsv(folder.PathOf("ord.csv"), ordinates.nodes);
    const auto values = [&](const std::string& inp, int r) {
      return StepValues(inp, influence, ordinates.nodes, r);
    };
    std::vector<std::string> arguments = {"--influence", "ord.csv", "--search",
                                          "-1,2.75,8,0.25,1.75,4", "--search-angles", "0,200"};
    arguments.insert(arguments.end(), lane.option.begin(), lane.option.end());
    const std::vector<Row> rows = ResultRows(SearchedOnOneAndSixThreads(folder, arguments));
    ASSERT_EQ(rows.size(), 4u);

    // The governing job run as it is: its lane load and contact patches kept beside it.
    ASSERT_TRUE(fs::exists(folder.dir() / "gov.lanes"));
    EXPECT_EQ(folder.Read("gov.lanes").find("CONTACT PATCHES") != std::string::npos,
              lane.contact);
    const Outcome governing = RunTarvik(
        folder.dir(), {"--report", "gov.txt", "--export", "calculix", "gov.inp", "gov.grd"});
    ASSERT_EQ(governing.status, 0) << governing.err;
    EXPECT_EQ(folder.Read("gov.txt").find("Wheels spread over contact areas") != std::string::npos,
              lane.contact);
    std::vector<std::string> cases;
    for (const Row& row : rows) {
      if (std::find(cases.begin(), cases.end(), row.where) == cases.end()) cases.push_back(row.where);
    }
    for (const Row& row : rows) {
      const int r = row.response == "A" ? 0 : 1;
      const auto step = static_cast<std::size_t>(
          std::find(cases.begin(), cases.end(), row.where) - cases.begin());
      const std::vector<double> got = values(folder.Read("gov.inp"), r);
      ASSERT_LT(step, got.size());
      EXPECT_LE(std::fabs(got[step] - row.value), 1e-12 * std::fabs(row.value))
          << row.response << " " << row.extreme;
    }

    // Every position as an ordinary run, up to 15 a job, in the search order.
    const std::vector<std::string> where = LaneSearchPositions();
    std::array<double, 2> high{-1e300, -1e300}, low{1e300, 1e300};
    const std::string head = job.substr(0, job.find("Start\r\n"));
    for (std::size_t k = 0; k < where.size(); k += 15) {
      std::string text = head;
      for (std::size_t p = k; p < std::min(where.size(), k + 15); ++p)
        text += "Position\r\n" + std::to_string(p - k + 1) + " " + where[p] + "\r\n";
      folder.Write("each.grd", text + "STOP\r\n");
      if (!lane.kept.empty()) {
        folder.Write("each.lanes", "MELDORAN AREA LOADS 1\r\n" + lane.kept + "\r\n");
      }
      std::vector<std::string> arguments = {"--report", "each.txt", "--export", "calculix", "each.inp"};
      arguments.insert(arguments.end(), lane.option.begin(), lane.option.end());
      arguments.push_back("each.grd");
      const Outcome outcome = RunTarvik(folder.dir(), arguments);
      ASSERT_EQ(outcome.status, 0) << outcome.err;
      ASSERT_EQ(folder.Read("each.txt").find("Wheels spread over contact areas") != std::string::npos,
                lane.contact);
      for (int r = 0; r < 2; ++r) {
        for (const double v : values(folder.Read("each.inp"), r)) {
          high[r] = std::max(high[r], v);
          low[r] = std::min(low[r], v);
        }
      }
    }
    for (const Row& row : rows) {
      const int r = row.response == "A" ? 0 : 1;
      const double expected = row.extreme == "max" ? high[r] : low[r];
      EXPECT_LE(std::fabs(expected - row.value), 1e-12 * std::fabs(expected))
          << row.response << " " << row.extreme;
    }
  }
}

// The search with the lane loaded where adverse against an exhaustive loop of ordinary runs of
// every position in the governing job's form (each position's lane loaded where adverse to one
// extreme by an ADVERSE line), on RECT and TRIA: every extreme is the runs' own, the governing
// job reproduces it, the thread count changes nothing, and no extreme is less extreme than the
// whole lane's. On TRIA also with the HL-93 truck's wheels spread over their contact areas.
TEST(TarvikSearchTest, AnAdverseLaneSearchIsTheExhaustiveLoopOfAdverselyLoadedRuns) {
  struct Case {
    std::string pattern;
    std::vector<std::string> wheels;  // the options of the vehicle and its contact patches
  };
  for (const Case& c : {Case{"RECT", {}}, Case{"TRIA", {}},
                        Case{"TRIA", {"--vehicle", "HL93-TRUCK", "--contact-patches"}}}) {
    const std::string& pattern = c.pattern;
    const bool contact = !c.wheels.empty();
    SCOPED_TRACE(pattern + (contact ? " contact" : ""));
    TempFolder folder;
    folder.Write("GRILLAGE.NOD", NodeFile());
    std::string job = JobFile();
    job.replace(job.find("RECT"), 4, pattern);
    folder.Write("grillage.grd", job);
    const LaneOrdinates ordinates;
    folder.Write("ord.csv", ordinates.csv);
    const Influence influence = ReadInfluenceCsv(folder.PathOf("ord.csv"), ordinates.nodes);
    const auto values = [&](const std::string& inp, int r) {
      return StepValues(inp, influence, ordinates.nodes, r);
    };
    std::vector<std::string> searched = {"--influence", "ord.csv", "--search",
                                         "-1,2.75,8,0.25,1.75,4", "--search-angles",
                                         "0,200", "--lane-load", "9,3"};
    searched.insert(searched.end(), c.wheels.begin(), c.wheels.end());
    std::vector<std::string> adverse = searched;
    adverse.emplace_back("--lane-load-adverse");
    const std::vector<Row> rows = ResultRows(SearchedOnOneAndSixThreads(folder, adverse));
    ASSERT_EQ(rows.size(), 4u);

    // The governing job: a position for each extreme, its lane loaded where adverse to it.
    EXPECT_EQ(folder.Read("gov.lanes"),
              "MELDORAN AREA LOADS 1\r\nLANE 9 3\r\nADVERSE 1 MAX A ord.csv\r\n"
              "ADVERSE 2 MIN A ord.csv\r\nADVERSE 3 MAX B ord.csv\r\nADVERSE 4 MIN B ord.csv\r\n" +
                  std::string(contact ? "CONTACT PATCHES\r\n" : ""));
    const Outcome governing = RunTarvik(
        folder.dir(), {"--report", "gov.txt", "--export", "calculix", "gov.inp", "gov.grd"});
    ASSERT_EQ(governing.status, 0) << governing.err;
    EXPECT_NE(folder.Read("gov.txt").find("Lane loaded only where B's ordinate is below 0"),
              std::string::npos);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const std::vector<double> got = values(folder.Read("gov.inp"), rows[k].response == "A" ? 0 : 1);
      ASSERT_EQ(got.size(), 4u);
      EXPECT_LE(std::fabs(got[k] - rows[k].value), 1e-12 * std::fabs(rows[k].value))
          << rows[k].response << " " << rows[k].extreme;
    }

    // Every position as an ordinary run, 15 a job, once for each extreme.
    const std::vector<std::string> where = LaneSearchPositions();
    std::array<double, 2> high{-1e300, -1e300}, low{1e300, 1e300};
    const std::string head = job.substr(0, job.find("Start\r\n"));
    for (std::size_t k = 0; k < where.size(); k += 15) {
      std::string text = head;
      const std::size_t end = std::min(where.size(), k + 15);
      for (std::size_t p = k; p < end; ++p)
        text += "Position\r\n" + std::to_string(p - k + 1) + " " + where[p] + "\r\n";
      folder.Write("each.grd", text + "STOP\r\n");
      for (int r = 0; r < 2; ++r) {
        for (const bool largest : {true, false}) {
          std::string lanes = "MELDORAN AREA LOADS 1\r\nLANE 9 3\r\n";
          for (std::size_t p = k; p < end; ++p) {
            lanes += "ADVERSE " + std::to_string(p - k + 1) + (largest ? " MAX " : " MIN ") +
                     (r == 0 ? "A" : "B") + " ord.csv\r\n";
          }
          folder.Write("each.lanes", lanes);
          std::vector<std::string> arguments = c.wheels;
          for (const char* more : {"--report", "each.txt", "--export", "calculix", "each.inp",
                                   "each.grd"}) {
            arguments.emplace_back(more);
          }
          const Outcome outcome = RunTarvik(folder.dir(), arguments);
          ASSERT_EQ(outcome.status, 0) << outcome.err;
          ASSERT_EQ(
              folder.Read("each.txt").find("Wheels spread over contact areas") != std::string::npos,
              contact);
          for (const double v : values(folder.Read("each.inp"), r)) {
            if (largest) high[r] = std::max(high[r], v);
            if (!largest) low[r] = std::min(low[r], v);
          }
        }
      }
    }
    for (const Row& row : rows) {
      const int r = row.response == "A" ? 0 : 1;
      const double expected = row.extreme == "max" ? high[r] : low[r];
      EXPECT_LE(std::fabs(expected - row.value), 1e-12 * std::fabs(expected))
          << row.response << " " << row.extreme;
    }

    // The whole lane: no extreme beyond the adverse lane's.
    std::vector<std::string> whole = searched;
    for (const char* more : {"--search-result", "w.csv", "grillage.grd"}) whole.emplace_back(more);
    ASSERT_EQ(RunTarvik(folder.dir(), whole).status, 0);
    const std::vector<Row> wholeRows = ResultRows(folder.Read("w.csv"));
    ASSERT_EQ(wholeRows.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
      const double sign = rows[k].extreme == "max" ? 1 : -1;
      EXPECT_GE(sign * rows[k].value, sign * wholeRows[k].value) << rows[k].response;
    }
  }
}

// A run refuses ADVERSE lines it cannot load, naming the side file's line, before it writes
// anything; a sweep would give them other positions.
TEST(TarvikSearchTest, RefusesAdverseLinesItCannotLoad) {
  const struct Case {
    const char* line;
    std::vector<std::string> arguments;
    int status;
    const char* message;
  } cases[] = {
      {"ADVERSE 1 MAX A none.csv", {}, 3,
       "grillage.lanes line 3: the ordinate file cannot be read"},
      {"ADVERSE 1 MAX Z ord.csv", {}, 3, "grillage.lanes line 3: the ordinate file"},
      {"ADVERSE 2 MAX A ord.csv", {}, 3,
       "grillage.lanes line 3: position 2 is not a position of the job (it has 1)"},
      {"ADVERSE 1 MIN A bad.csv", {}, 3,
       "grillage.lanes line 3: " /* the ordinate file's own refusal follows */},
      {"ADVERSE 1 MIN M=U7@305 model.dat", {}, 3, "the component must be 1, 2 or 3"},
      {"ADVERSE 1 MAX A ord.csv", {"--sweep", "1,0,2"}, 2,
       "--sweep cannot go with the ADVERSE lines of grillage.lanes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TempFolder folder;
    folder.Write("GRILLAGE.NOD", NodeFile());
    folder.Write("grillage.grd", JobFile());
    folder.Write("ord.csv", LaneOrdinates().csv);
    folder.Write("bad.csv", "node,A\n101,1\n102,x\n");
    folder.Write("grillage.lanes",
                 std::string("MELDORAN AREA LOADS 1\r\nLANE 9 3\r\n") + c.line + "\r\n");
    std::vector<std::string> arguments = c.arguments;
    for (const char* more : {"--export", "calculix", "out.inp", "grillage.grd"})
      arguments.emplace_back(more);
    const Outcome outcome = RunTarvik(folder.dir(), arguments);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    EXPECT_FALSE(fs::exists(folder.dir() / "TARV2OUT.TXT"));
    EXPECT_FALSE(fs::exists(folder.dir() / "out.inp"));
  }
}

struct Refused {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  const char* message;  // a part of standard error
};

const Refused kRefused[] = {
    {"SearchWithoutOrdinates",
     {"--search", "0,1,2,0,1,2", "grillage.grd"},
     2,
     "--search needs --influence FILE"},
    {"OrdinatesWithoutSearch",
     {"--influence", "ord.csv", "grillage.grd"},
     2,
     "--influence goes with --search"},
    {"BadSearch",
     {"--influence", "ord.csv", "--search", "0,1,2,0,1", "grillage.grd"},
     2,
     "bad --search '0,1,2,0,1'"},
    {"NoPositions",
     {"--influence", "ord.csv", "--search", "0,1,0,0,1,2", "grillage.grd"},
     2,
     "NX and NY of --search must be 1 to"},
    {"BadResponse",
     {"--unit-load-deck", "u.inp", "--response", "M=U7@305", "grillage.grd"},
     2,
     "the component must be 1, 2 or 3"},
    {"ResponseTwice",
     {"--unit-load-deck", "u.inp", "--response", "M=U3@305", "--response", "M=RF3@101",
      "grillage.grd"},
     2,
     "the response M is named twice"},
    {"DeckWithoutResponse",
     {"--unit-load-deck", "u.inp", "grillage.grd"},
     2,
     "--unit-load-deck needs at least one --response"},
    {"ParameterWithoutVehicle",
     {"--influence", "ord.csv", "--search", "0,1,2,0,1,2", "--search-parameter", "4.3,0.1,3",
      "grillage.grd"},
     2,
     "--search-parameter needs --vehicle"},
    {"ParameterOutOfRange",
     {"--vehicle", "HL93-TRUCK", "--influence", "ord.csv", "--search", "0,1,2,0,1,2",
      "--search-parameter", "8.9,0.1,3", "grillage.grd"},
     2,
     "--search-parameter: R"},
    {"TooManyPositions",
     {"--influence", "ord.csv", "--search", "0,1,1000000,0,1,1000", "grillage.grd"},
     2,
     "more than 200000000"},
    {"ThreadsWithoutSearch", {"--threads", "2", "grillage.grd"}, 2, "go with --search"},
    {"BadThreads", {"--threads", "0", "grillage.grd"}, 2, "bad --threads '0'"},
    {"AdverseWithoutSearch",
     {"--lane-load", "9,3", "--lane-load-adverse", "grillage.grd"},
     2,
     "--lane-load-adverse goes with --search"},
    {"AdverseWithoutLaneLoad",
     {"--influence", "ord.csv", "--search", "0,1,2,0,1,2", "--lane-load-adverse",
      "--search-result", "r.csv", "grillage.grd"},
     2,
     "--lane-load-adverse needs a lane load: --lane-load, or a LANE line in grillage.lanes"},
    {"AdverseResponseAnAdverseLineCannotName",
     {"--influence", "blank.csv", "--search", "0,1,2,0,1,2", "--lane-load", "9,3",
      "--lane-load-adverse", "--search-result", "r.csv", "--search-job", "gov.grd",
      "grillage.grd"},
     4,
     "the response 'A B' cannot be named in an ADVERSE line"},
    {"OrdinateFileRefused",
     {"--influence", "bad.csv", "--search", "0,1,2,0,1,2", "--search-result", "r.csv",
      "grillage.grd"},
     4,
     "bad.csv: line 3, column 2: 'x' is not a number"},
    {"ResultOverTheJob",
     {"--influence", "ord.csv", "--search", "0,1,2,0,1,2", "--search-result", "grillage.grd",
      "grillage.grd"},
     4,
     "Cannot write file grillage.grd: it is the job file of the run"},
    {"ResultOverTheSideFileBesideTheJob",
     {"--influence", "ord.csv", "--search", "0,1,2,0,1,2", "--search-result", "grillage.lanes",
      "grillage.grd"},
     4,
     "Cannot write file grillage.lanes: it is the lane-load side file of the run"},
    // A governing job is written with its side file, its name with .lanes.
    {"GoverningJobNamedAsItsOwnSideFile",
     {"--influence", "ord.csv", "--search", "0,1,2,0,1,2", "--search-result", "r.csv",
      "--search-job", "gov.lanes", "grillage.grd"},
     4,
     "Cannot write file gov.lanes: it is the governing job, whose side file takes its name with "
     ".lanes"},
    {"GoverningJobsSideFileOverTheResult",
     {"--influence", "ord.csv", "--search", "0,1,2,0,1,2", "--search-result", "gov.lanes",
      "--search-job", "gov.grd", "grillage.grd"},
     4,
     "Cannot write file gov.lanes twice"},
    {"GoverningJobsSideFileOverTheOrdinates",
     {"--influence", "gov.lanes", "--search", "0,1,2,0,1,2", "--search-result", "r.csv",
      "--search-job", "gov.grd", "grillage.grd"},
     4,
     "Cannot write file gov.lanes: it is the ordinate file of the search"},
    {"ResponseNodeNotInTheGrid",
     {"--unit-load-deck", "u.inp", "--response", "M=U3@999", "grillage.grd"},
     4,
     "node 999 is not in the node data file"},
};

class TarvikSearchRefusalTest : public ::testing::TestWithParam<Refused> {};

TEST_P(TarvikSearchRefusalTest, RefusesBeforeWritingAnything) {
  TempFolder folder;
  folder.Write("GRILLAGE.NOD", NodeFile());
  folder.Write("grillage.grd", JobFile());
  std::string csv = "node,A\n";
  for (int j = 0; j < kRows; ++j) {
    for (int i = 0; i < kColumns; ++i) csv += std::to_string(NodeNumber(i, j)) + ",1\n";
  }
  folder.Write("ord.csv", csv);
  folder.Write("blank.csv", "node,A B" + csv.substr(csv.find('\n')));
  folder.Write("bad.csv", "node,A\n101,1\n102,x\n");
  folder.Write("gov.lanes", csv);
  const Outcome outcome = RunTarvik(folder.dir(), GetParam().arguments);
  EXPECT_EQ(outcome.status, GetParam().status);
  EXPECT_NE(outcome.err.find(GetParam().message), std::string::npos) << outcome.err;
  EXPECT_FALSE(fs::exists(folder.dir() / "r.csv"));
  EXPECT_FALSE(fs::exists(folder.dir() / "u.inp"));
  EXPECT_FALSE(fs::exists(folder.dir() / "gov.grd"));
  EXPECT_FALSE(fs::exists(folder.dir() / "TARV2OUT.TXT"));
  EXPECT_EQ(folder.Read("grillage.grd"), JobFile());
  EXPECT_EQ(folder.Read("gov.lanes"), csv);
  EXPECT_FALSE(fs::exists(folder.dir() / "grillage.lanes"));
}

INSTANTIATE_TEST_SUITE_P(Refusals, TarvikSearchRefusalTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// A line end or an escape in a file name the search names in its message is shown escaped, so
// the message stays one line and sends nothing to the terminal.
TEST(TarvikSearchTest, FileNamesInItsMessagesShowControlCharactersEscaped) {
  TempFolder folder;
  folder.Write("GRILLAGE.NOD", NodeFile());
  folder.Write("grillage.grd", JobFile());
  folder.Write("bad\n.csv", "node,A\n101,1\n102,x\n");
  const struct Row {
    std::vector<std::string> arguments;
    std::string message;
  } rows[] = {
      {{"--influence", "bad\n.csv", "--search", "0,1,2,0,1,2", "grillage.grd"},
       "bad\\n.csv: line 3, column 2: 'x' is not a number\n"},
      {{"--unit-load-deck", "no\x1B/u.inp", "--response", "M=U3@305", "grillage.grd"},
       "Cannot write file no\\x1B/u.inp: No such file or directory\n"},
  };
  for (const Row& row : rows) {
    const Outcome outcome = RunTarvik(folder.dir(), row.arguments);
    EXPECT_EQ(outcome.status, 4) << row.message;
    EXPECT_EQ(outcome.err, row.message);
  }
}

}  // namespace
}  // namespace meldoran
