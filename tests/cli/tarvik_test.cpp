// Runs the built tarvik as a user would: on every example job (the outputs must match the
// committed files byte for byte) and on the failures that give each exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/tarvik_runner.h"
#include "tests/support/temp_folder.h"

namespace meldoran {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = MELDORAN_EXAMPLES_DIR;

// ---------------------------------------------------------------------------------------
// The examples: each folder holds a job, its node file, tarvik.args (the arguments, one a
// line) and the outputs tarvik wrote with them.

std::vector<std::string> ExampleNames() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(kExamples)) {
    if (fs::exists(entry.path() / "tarvik.args")) names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> ArgumentsOf(const fs::path& argsFile) {
  std::vector<std::string> arguments;
  std::istringstream lines(ReadBytes(argsFile));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) arguments.push_back(line);
  }
  return arguments;
}

// The files a run with these arguments writes: the report and, for a disk run, the node loads;
// a load plan picture of one position; every export. A search writes its table and its job
// instead, and with a lane load the job's side file.
std::vector<std::string> OutputsOf(const std::vector<std::string>& arguments) {
  std::vector<std::string> outputs;
  std::string report = "TARV2OUT.TXT";
  bool search = false;
  const bool lane = std::find(arguments.begin(), arguments.end(), "--lane-load") != arguments.end();
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == "--report") report = arguments[i + 1];
    if (arguments[i] == "--disk" || arguments[i] == "--plot") outputs.push_back(arguments[i + 1]);
    if (arguments[i] == "--export" && i + 2 < arguments.size()) outputs.push_back(arguments[i + 2]);
    if (arguments[i] == "--search-result" || arguments[i] == "--search-job") {
      outputs.push_back(arguments[i + 1]);
    }
    if (arguments[i] == "--search-job" && lane) {
      outputs.push_back(fs::path(arguments[i + 1]).replace_extension(".lanes").string());
    }
    search = search || arguments[i] == "--search";
  }
  if (!search) outputs.insert(outputs.begin(), report);
  return outputs;
}

class TarvikExampleTest : public ::testing::TestWithParam<std::string> {};

TEST_P(TarvikExampleTest, WritesTheCommittedOutputsByteForByte) {
  const fs::path example = kExamples / GetParam();
  const std::vector<std::string> arguments = ArgumentsOf(example / "tarvik.args");
  const std::vector<std::string> outputs = OutputsOf(arguments);
  TempFolder work;
  for (const fs::directory_entry& entry : fs::directory_iterator(example)) {
    if (entry.is_regular_file()) fs::copy_file(entry.path(), work.dir() / entry.path().filename());
  }
  for (const std::string& output : outputs) {
    ASSERT_TRUE(fs::exists(example / output)) << output << " is not committed";
    fs::remove(work.dir() / output);
  }
  const Outcome outcome = RunTarvik(work.dir(), arguments);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  for (const std::string& output : outputs) {
    EXPECT_TRUE(ReadBytes(work.dir() / output) == ReadBytes(example / output))
        << output << " differs from the committed file";
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, TarvikExampleTest, ::testing::ValuesIn(ExampleNames()),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// ---------------------------------------------------------------------------------------
// Exit statuses. A small job in a temporary folder: one RECT cell, two wheels on it.

constexpr const char* kCellNodes = "Cell\r\nZ\r\n1 0 0 0\r\n2 2 0 0\r\n3 2 1 0\r\n4 0 1 0\r\n";

std::string CellJob(const std::string& pattern = "RECT",
                    const std::string& corners = "1  2  3  4  0",
                    const std::string& vehicle = "    0       0.00000       1.00000      2",
                    const std::string& nodeFile = "CELL.NOD") {
  return "Cell job\r\n" + nodeFile + "\r\n" + pattern + "\r\n" + corners + "\r\nCART\r\n" +
         vehicle +
         "\r\n    10.000       0.500       0.250\r\n    10.000       1.500       0.250\r\n"
         "Middle\r\n    1       0.000       0.00000       0.000\r\nSTOP\r\n";
}

class TarvikStatusTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteBytes(dir() / "CELL.NOD", kCellNodes); }
  const fs::path& dir() const { return work.dir(); }
  Outcome Run(const std::vector<std::string>& arguments) { return RunTarvik(dir(), arguments); }
  std::string Report() const { return ReadBytes(dir() / "TARV2OUT.TXT"); }
  TempFolder work;
};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(TarvikStatusTest, NormalTerminationIsSilent) {
  WriteBytes(dir() / "cell.grd", CellJob());
  const Outcome outcome = Run({"cell.grd", "--run-time", "2026-12-21 10:59:11"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_NE(Report().find("       File: cell.grd  Run on 21,Mon,Dec,26  at 10,59,11 \r\n"),
            std::string::npos);
  EXPECT_TRUE(EndsWith(Report(),
                       "NORMAL TERMINATION. VERIFY DATA. MAKE APPROXIMATE CHECK ON "
                       "RESULTS.\r\n"));
}

TEST_F(TarvikStatusTest, NodeFileIsFoundInTheJobFolderWhateverItsCase) {
  fs::create_directory(dir() / "deck");
  fs::rename(dir() / "CELL.NOD", dir() / "deck" / "Cell.Nod");
  WriteBytes(
      dir() / "deck" / "cell.grd",
      CellJob("RECT", "1  2  3  4  0", "    0       0.00000       1.00000      2", "cell.nod"));
  const Outcome outcome = Run({"deck/cell.grd", "--report", "deck.txt"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  const std::string report = ReadBytes(dir() / "deck.txt");
  EXPECT_NE(report.find("       File: deck/cell.grd  Run on "), std::string::npos);
  EXPECT_NE(report.find("       Node Co-ordinates read from: cell.nod\r\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir() / "TARV2OUT.TXT"));
}

TEST_F(TarvikStatusTest, JobFileWithAPathLongerThanTheHeaderShows) {
  const std::string folder = "a-folder-name-long-enough-to-push-the-path-past-seventy-characters";
  fs::create_directory(dir() / folder);
  fs::rename(dir() / "CELL.NOD", dir() / folder / "CELL.NOD");
  const std::string jobPath = folder + "/cell.grd";
  WriteBytes(dir() / jobPath, CellJob());
  const Outcome outcome = Run({jobPath, "--report", "long.txt"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  // The header shows the name cut to 70 characters; the file itself was read in full.
  EXPECT_NE(
      ReadBytes(dir() / "long.txt").find("       File: " + jobPath.substr(0, 70) + "  Run on "),
      std::string::npos);
}

TEST_F(TarvikStatusTest, FatalStopShowsTheBoxTextAndEndsTheReport) {
  WriteBytes(dir() / "cell.grd", CellJob("RECT", "1  2  3  0"));
  const Outcome outcome = Run({"--disk", "cell.out", "cell.grd"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "Grid is not rectangular     \n");
  EXPECT_TRUE(EndsWith(Report(), "\r\n\r\n       PREMATURE PROGRAM TERMINATION\r\n"));
  EXPECT_EQ(ReadBytes(dir() / "cell.out"), "");  // stopped before the disk header
}

TEST_F(TarvikStatusTest, UsageErrors) {
  WriteBytes(dir() / "cell.grd", CellJob());
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--bogus", "cell.grd"},
      {"cell.grd", "other.grd"},
      {"--before", "8", "cell.grd"},
      {"--before", "x", "cell.grd"},
      {"--after", "-1", "cell.grd"},
      {"--after", "8", "cell.grd"},
      {"--after", "15", "--exponent", "cell.grd"},
      {"--run-time", "2026-02-29 10:00:00", "cell.grd"},
      {"--run-time", "2026-12-21 24:00:00", "cell.grd"},
      {"--run-time", "21.12.2026", "cell.grd"},
      {"cell.grd", "--disk"},
      {"--export", "xml", "cell.xml", "cell.grd"},
      {"--export", "CSV", "cell.csv", "cell.grd"},
      {"cell.grd", "--export", "csv"},
      {"--export", "csv", "", "cell.grd"},
      {"--export-dof", "4", "cell.grd"},
      {"--export-dof", "06", "cell.grd"},
      {"--lane-load", "1", "cell.grd"},
      {"--lane-load", "0,3", "cell.grd"},
      {"--lane-load", "2,x", "cell.grd"},
      {"--lane-load", "2,3,5", "cell.grd"},
      {"--lane-load", "2,3,5,5", "cell.grd"},
      {"--lane-load", "code,0", "cell.grd"},
      {"--lane-load", "code,3,4", "cell.grd"},
      {"cell.grd", "--lane-load"},
      {"--export-sign", "Down", "cell.grd"},
      {"--export-sign", "-1", "cell.grd"},
      {"cell.grd", "--export-sign"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    std::string shown;
    for (const std::string& a : arguments) shown += "[" + a + "] ";
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.status, 2) << shown;
    EXPECT_EQ(outcome.err.rfind("tarvik: ", 0), 0u) << shown << outcome.err;
    EXPECT_NE(outcome.err.find("Usage: tarvik [OPTIONS] JOBFILE"), std::string::npos) << shown;
    EXPECT_FALSE(fs::exists(dir() / "TARV2OUT.TXT")) << shown;
  }
  // A lane load's figure out of range is told as such, not as a syntax fault.
  EXPECT_EQ(Run({"--lane-load", "1E20,3", "cell.grd"}).err.rfind(
                "tarvik: --lane-load '1E20,3': the PRESSURE and WIDTH must be at most 1E18\n", 0),
            0u);
}

// The lane load kept beside the job is applied; --lane-load on the command line takes its
// place; a side file refused names its line and reads as a job file that failed.
TEST_F(TarvikStatusTest, LaneLoadKeptBesideTheJob) {
  WriteBytes(dir() / "cell.grd", CellJob());
  WriteBytes(dir() / "cell.lanes", "MELDORAN AREA LOADS 1\r\nLANE 2 0.5\r\n");
  Outcome outcome = Run({"cell.grd"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(Report().find("Lane load applied: pressure 2 over width 0.5, along the whole grid"),
            std::string::npos);
  EXPECT_NE(Report().find("Lane load                  =      2.0000"), std::string::npos);
  outcome = Run({"cell.grd", "--lane-load", "4,0.5"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(Report().find("Lane load                  =      4.0000"), std::string::npos);
  WriteBytes(dir() / "cell.lanes", "MELDORAN AREA LOADS 1\r\nLANE 2\r\n");
  fs::remove(dir() / "TARV2OUT.TXT");
  outcome = Run({"cell.grd"});
  EXPECT_EQ(outcome.status, 3);
  EXPECT_NE(outcome.err.find("cell.lanes line 2: wanted LANE PRESSURE WIDTH"), std::string::npos)
      << outcome.err;
  EXPECT_FALSE(fs::exists(dir() / "TARV2OUT.TXT"));
}

TEST_F(TarvikStatusTest, ExponentAllowsFourteenDecimalsAfterThePoint) {
  WriteBytes(dir() / "cell.grd", CellJob());
  const Outcome outcome =
      Run({"--exponent", "--after", "14", "--before", "7", "--disk", "cell.out", "cell.grd"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(ReadBytes(dir() / "cell.out").find(" 7.500000000000E+0000"), std::string::npos);
}

TEST_F(TarvikStatusTest, HelpAndVersion) {
  Outcome help = Run({"cell.grd", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: tarvik [OPTIONS] JOBFILE\n", 0), 0u);
  EXPECT_NE(help.out.find("--run-time"), std::string::npos);
  Outcome version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tarvik (Meldoran) 2.0\n");
  EXPECT_FALSE(fs::exists(dir() / "TARV2OUT.TXT"));
}

// ---------------------------------------------------------------------------------------
// Library vehicles. The committed M1600 example, its job's vehicle swapped for another.

// The lines of text (CR LF ends kept) from first to last (last past the end: to the end).
std::string Lines(const std::string& text, std::size_t first, std::size_t last) {
  std::string out;
  std::size_t line = 0, start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
    if (line >= first && line <= last) out += text.substr(start, end - start);
    start = end;
    ++line;
  }
  return out;
}

class TarvikVehicleTest : public TarvikStatusTest {
 protected:
  void SetUp() override {
    const fs::path example = kExamples / "m1600-rect";
    fs::copy_file(example / "DECK30.NOD", dir() / "DECK30.NOD");
    const std::string saved = ReadBytes(example / "m1600.grd");
    // The grid lines, a typed cart of one wheel, the positions: the job of the example with
    // another vehicle and the same multiplier 1.3.
    WriteBytes(dir() / "cart.grd",
               Lines(saved, 0, 3) + "CART\r\n    0       0.00000       1.30000      1\r\n" +
                   "    50.000       0.000       0.000\r\n" + Lines(saved, 4 + 2 + 24, 99));
  }
};

// The run uses the library vehicle in place of the job's wheels and writes the report of the
// same job saved with it, the job file's name aside; the job file stays as it was.
TEST_F(TarvikVehicleTest, VehicleReplacesTheJobsWheelsForTheRun) {
  const std::string job = ReadBytes(dir() / "cart.grd");
  const std::string expected = ReadBytes(kExamples / "m1600-rect" / "TARV2OUT.TXT");
  for (const char* vehicle : {"m1600:6.25", "M1600"}) {
    SCOPED_TRACE(vehicle);
    const Outcome outcome =
        Run({"cart.grd", "--vehicle", vehicle, "--run-time", "2026-12-21 10:59:11"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(Lines(Report(), 0, 1), Lines(expected, 0, 1));
    EXPECT_EQ(Lines(Report(), 2, 2),
              "       File: cart.grd  Run on 21,Mon,Dec,26  at 10,59,11 \r\n");
    EXPECT_TRUE(Lines(Report(), 3, 9999) == Lines(expected, 3, 9999));
  }
  EXPECT_EQ(ReadBytes(dir() / "cart.grd"), job);
}

// A parameter at both ends of its range runs; just outside, and any other fault of the option,
// is a usage error that names it, and nothing is written.
TEST_F(TarvikVehicleTest, ParameterAtTheEndsAndJustOutside) {
  struct Case {
    const char* vehicle;
    const char* shown;  // status 0: the report's vehicle line; status 2: the error line
  } runs[] = {
      {"M1600:6.25", "DATA (Local Axes Ordinates) for M1600 gap 6.25"},
      {"M1600:100", "DATA (Local Axes Ordinates) for M1600 gap 100"},
      {"s1600:6.25", "DATA (Local Axes Ordinates) for S1600 gap 6.25"},
      {"LM1:1", "DATA (Local Axes Ordinates) for LM1 tandem 1"},
      {"LM1:3", "DATA (Local Axes Ordinates) for LM1 tandem 3"},
      {"HL93-TRUCK:4.3", "DATA (Local Axes Ordinates) for HL-93 truck R 4.3"},
      {"HL93-TRUCK:9", "DATA (Local Axes Ordinates) for HL-93 truck R 9"},
      {"W80", "DATA (Local Axes Ordinates) for W80"},
      {"LM2", "DATA (Local Axes Ordinates) for LM2"},
      {"HL93-TANDEM", "DATA (Local Axes Ordinates) for HL-93 tandem"},
  };
  for (const Case& c : runs) {
    const Outcome outcome = Run({"cart.grd", "--vehicle", c.vehicle});
    EXPECT_EQ(outcome.status, 0) << c.vehicle << ": " << outcome.err;
    EXPECT_NE(Report().find(std::string("       ") + c.shown + "\r\n"), std::string::npos)
        << c.vehicle;
    fs::remove(dir() / "TARV2OUT.TXT");
  }
  const Case refused[] = {
      {"M1600:6.249",
       "--vehicle M1600: G, the gap between the second and third triaxle groups, must be 6.25 "
       "to 100 m, to the millimetre, not 6.249"},
      {"M1600:100.001",
       "--vehicle M1600: G, the gap between the second and third triaxle groups, must be 6.25 "
       "to 100 m, to the millimetre, not 100.001"},
      {"LM1:0", "--vehicle LM1: n, the lane number, must be 1 to 3, a whole number, not 0"},
      {"LM1:4", "--vehicle LM1: n, the lane number, must be 1 to 3, a whole number, not 4"},
      {"HL93-TRUCK:4.299",
       "--vehicle HL93-TRUCK: R, the rear axle spacing, must be 4.3 to 9 m, to the millimetre, "
       "not 4.299"},
      {"HL93-TRUCK:9.001",
       "--vehicle HL93-TRUCK: R, the rear axle spacing, must be 4.3 to 9 m, to the millimetre, "
       "not 9.001"},
      {"W80:1", "--vehicle W80 takes no parameter, not '1'"},
      {"M1600:", "bad number '' for --vehicle M1600"},
      {"M1600:6,25", "bad number '6,25' for --vehicle M1600"},
      {"A160", "unknown vehicle 'A160' for --vehicle (tarvik --list-vehicles lists them)"},
  };
  for (const Case& c : refused) {
    const Outcome outcome = Run({"cart.grd", "--vehicle", c.vehicle});
    EXPECT_EQ(outcome.status, 2) << c.vehicle;
    EXPECT_EQ(Lines(outcome.err, 0, 0), std::string("tarvik: ") + c.shown + "\n");
    EXPECT_FALSE(fs::exists(dir() / "TARV2OUT.TXT")) << c.vehicle;
  }
}

TEST_F(TarvikVehicleTest, ListVehiclesNamesTheirParametersAndTotals) {
  const Outcome outcome = Run({"--list-vehicles"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(Lines(outcome.out, 0, 7),
            "Library vehicles for --vehicle NAME[:PARAMETER], wheel loads only (kN, m):\n"
            "\n"
            "M1600         moving traffic load, AS 5100.2\n"
            "              M1600:G with G 6.25 to 100 m (default 6.25), to the millimetre:\n"
            "                the gap between the second and third triaxle groups\n"
            "              total 1440 kN, 24 wheels\n"
            "              lane load to apply: 6 kN/m over the lane\n"
            "\n");
  for (const char* line :
       {"              total 600 kN (n = 1), 400 kN (n = 2), 200 kN (n = 3), 4 wheels\n",
        "HL93-TRUCK    HL-93 design truck, AASHTO LRFD\n",
        "              HL93-TRUCK:R with R 4.3 to 9 m (default 4.3), to the millimetre:\n",
        "              total 325 kN, 6 wheels\n", "              W80 (no parameter)\n",
        "              total 80 kN, 1 wheel\n"}) {
    EXPECT_NE(outcome.out.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(outcome.out.find("A160"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir() / "TARV2OUT.TXT"));
}

TEST_F(TarvikStatusTest, JobFileThatFailsToReadWritesNoFiles) {
  struct Case {
    const char* name;
    std::string job;  // empty: no job file at all; "/": a folder of its name
    std::string err;
  } cases[] = {
      {"missing", "", "Cannot open file cell.grd: No such file or directory\n"},
      {"folder", "/", "Cannot open file cell.grd: Is a directory\n"},
      {"pattern", CellJob("TRI"),
       "Grid Pattern TRIA or RECT required in line3\n"
       "Error reading data after line No.   3   Close Job and Edit the Text data file\n"},
      {"huge real", CellJob("RECT", "1  2  3  4  0", "    0       0.00000       1.0E39      2"),
       "Error reading data after line No.   5   Close Job and Edit the Text data file\n"},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir() / "cell.grd");
    if (c.job == "/") {
      fs::create_directory(dir() / "cell.grd");
    } else if (!c.job.empty()) {
      WriteBytes(dir() / "cell.grd", c.job);
    }
    const Outcome outcome = Run({"--disk", "cell.out", "cell.grd"});
    EXPECT_EQ(outcome.status, 3) << c.name;
    EXPECT_EQ(outcome.err, c.err) << c.name;
    EXPECT_FALSE(fs::exists(dir() / "TARV2OUT.TXT")) << c.name;
    EXPECT_FALSE(fs::exists(dir() / "cell.out")) << c.name;
  }
  if (::geteuid() != 0) {  // the superuser reads every file
    fs::remove_all(dir() / "cell.grd");
    WriteBytes(dir() / "cell.grd", CellJob());
    fs::permissions(dir() / "cell.grd", fs::perms::none);
    const Outcome outcome = Run({"cell.grd"});
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(outcome.err, "Cannot open file cell.grd: Permission denied\n");
  }
}

TEST_F(TarvikStatusTest, MissingNodeFileNamesTheFile) {
  WriteBytes(dir() / "cell.grd", CellJob("RECT", "1  2  3  4  0",
                                         "    0       0.00000       1.00000      2", "gone.nod"));
  const Outcome outcome = Run({"cell.grd"});
  EXPECT_EQ(outcome.status, 4);
  EXPECT_NE(outcome.err.find("GONE.NOD"), std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
  EXPECT_TRUE(EndsWith(Report(), "       Node Co-ordinates read from: gone.nod\r\n"));
}

TEST_F(TarvikStatusTest, ReportThatCannotBeCreatedNamesTheFile) {
  WriteBytes(dir() / "cell.grd", CellJob());
  const Outcome outcome = Run({"cell.grd", "--report", "no-such-folder/R.TXT"});
  EXPECT_EQ(outcome.status, 4);
  EXPECT_NE(outcome.err.find("no-such-folder/R.TXT"), std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
}

TEST_F(TarvikStatusTest, OutputsNeverOverwriteTheRunsOwnFiles) {
  WriteBytes(dir() / "cell.grd", CellJob());
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  const Case cases[] = {
      {{"cell.grd", "--disk", "CELL.NOD"},
       "Cannot write file CELL.NOD: it is the node data file of the run\n"},
      {{"cell.grd", "--disk", "./cell.grd"},
       "Cannot write file ./cell.grd: it is the job file of the run\n"},
      {{"cell.grd", "--disk", "R.TXT", "--report", "R.TXT"},
       "Cannot write file R.TXT: it is the report file of the run\n"},
      {{"cell.grd", "--report", "./CELL.NOD"},
       "Cannot write file ./CELL.NOD: it is the node data file of the run\n"},
      {{"cell.grd", "--export", "csv", "CELL.NOD"},
       "Cannot write file CELL.NOD: it is the node data file of the run\n"},
      {{"cell.grd", "--export", "json", "cell.grd"},
       "Cannot write file cell.grd: it is the job file of the run\n"},
      {{"cell.grd", "--report", "R.TXT", "--export", "staad", "R.TXT"},
       "Cannot write file R.TXT: it is the report file of the run\n"},
      {{"cell.grd", "--disk", "new.out", "--export", "calculix", "./new.out"},
       "Cannot write file ./new.out: it is the node-load file of the run\n"},
      {{"cell.grd", "--export", "csv", "new.csv", "--export", "csv", "sub/../new.csv"},
       "Cannot write file sub/../new.csv: it is another export of the run\n"},
      // A report not written yet is the report all the same.
      {{"cell.grd", "--disk", "TARV2OUT.TXT"},
       "Cannot write file TARV2OUT.TXT: it is the report file of the run\n"},
      {{"cell.grd", "--disk", "new.out", "--report", "sub/../new.out"},
       "Cannot write file new.out: it is the report file of the run\n"},
      {{"cell.grd", "--report", "new.csv", "--export", "json", "new.csv"},
       "Cannot write file new.csv: it is the report file of the run\n"},
      // The node file's name in another case, which the lookup would find first.
      {{"cell.grd", "--export", "csv", "Cell.nod"},
       "Cannot write file Cell.nod: it is the node data file of the run\n"},
  };
  WriteBytes(dir() / "R.TXT", "old report");
  fs::create_directory(dir() / "sub");
  for (const Case& c : cases) {
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.status, 4);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_FALSE(fs::exists(dir() / "new.out") || fs::exists(dir() / "new.csv")) << c.err;
    EXPECT_FALSE(fs::exists(dir() / "TARV2OUT.TXT")) << c.err;
    EXPECT_FALSE(fs::exists(dir() / "Cell.nod")) << c.err;
  }
  EXPECT_EQ(ReadBytes(dir() / "CELL.NOD"), kCellNodes);
  EXPECT_EQ(ReadBytes(dir() / "cell.grd"), CellJob());
  EXPECT_EQ(ReadBytes(dir() / "R.TXT"), "old report");
}

TEST_F(TarvikStatusTest, OverflowDuringTheRun) {
  // Each factor fits a 6-byte real; their product does not.
  std::string job = CellJob("RECT", "1  2  3  4  0", "    0       0.00000  1.0E30      2");
  job.replace(job.find("    10.000       0.500"), 10, "    1.0E20");
  WriteBytes(dir() / "cell.grd", job);
  const Outcome outcome = Run({"cell.grd"});
  EXPECT_EQ(outcome.status, 1);  // a numerical stop is a data error, as a fatal stop is
  EXPECT_EQ(outcome.err, "Floating point overflow\n");
  EXPECT_NE(Report().find("DATA (Local Axes Ordinates) for CART"), std::string::npos);
  EXPECT_EQ(Report().find("TERMINATION"), std::string::npos);
}

// ---------------------------------------------------------------------------------------
// Exports: --export FORMAT FILE beside the report (and the disk file), written only by a run
// that reaches its end.

TEST_F(TarvikStatusTest, ExportsGoBesideTheReportAndTheDiskFileWithoutChangingThem) {
  WriteBytes(dir() / "cell.grd", CellJob());
  const std::vector<std::string> plain = {"cell.grd", "--run-time", "2026-12-21 10:59:11", "--disk",
                                          "cell.out"};
  ASSERT_EQ(Run(plain).status, 0);
  const std::string report = Report();
  const std::string disk = ReadBytes(dir() / "cell.out");
  std::vector<std::string> exporting = plain;
  for (const char* a : {"--export", "csv", "cell.csv", "--export-dof", "3", "--export",
                        "opensees-tcl", "cell.tcl"}) {
    exporting.push_back(a);
  }
  const Outcome outcome = Run(exporting);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(Report(), report);
  EXPECT_EQ(ReadBytes(dir() / "cell.out"), disk);
  // The report's joint loads of the two wheels of 10: 7.5, 7.5, 2.5, 2.5 to nodes 1 to 4,
  // acting downward.
  EXPECT_EQ(ReadBytes(dir() / "cell.csv"),
            "case,position,title,node,fx [job units],fy [job units],fz [job units] (loads act "
            "downward: negative along Z)\r\n"
            "1,1,\"Middle\",1,0,0,-7.5\r\n"
            "1,1,\"Middle\",2,0,0,-7.5\r\n"
            "1,1,\"Middle\",3,0,0,-2.5\r\n"
            "1,1,\"Middle\",4,0,0,-2.5\r\n");
  EXPECT_NE(ReadBytes(dir() / "cell.tcl")
                .find("    pattern Plain 1 $::meldoranSeries {\n        load 1 0 0 -7.5\n"),
            std::string::npos);
  // --export-sign up writes them as the run gives them; down is the default said out loud.
  for (const char* sign : {"up", "down"}) {
    SCOPED_TRACE(sign);
    ASSERT_EQ(Run({"cell.grd", "--export", "staad", "cell.std", "--export-sign", sign}).status, 0);
    const std::string staad = ReadBytes(dir() / "cell.std");
    EXPECT_NE(staad.find(std::string("\r\nJOINT LOAD\r\n1 FZ ") +
                         (sign[0] == 'u' ? "7.5" : "-7.5") + "\r\n"),
              std::string::npos)
        << staad;
  }
}

// A library vehicle's loads are kN and m, and the header says so; STAAD, which numbers its
// load cases from 1, refuses a position of load case 0 when it comes, naming it, and nothing
// is written, while the other formats write the case as it is.
TEST_F(TarvikStatusTest, ExportsTellTheUnitsAndStaadRefusesLoadCaseZero) {
  std::string job = CellJob();
  job.replace(job.find("    1       0.000"), 5, "    0");
  WriteBytes(dir() / "cell.grd", job);
  const Outcome outcome = Run({"cell.grd", "--vehicle", "W80", "--export", "csv", "cell.csv",
                               "--export", "staad", "cell.std"});
  EXPECT_EQ(outcome.status, 4);
  EXPECT_EQ(outcome.err,
            "Cannot write file cell.std: position 1 is in load case 0, and STAAD numbers its "
            "load cases from 1\n");
  EXPECT_FALSE(fs::exists(dir() / "cell.std"));
  EXPECT_FALSE(fs::exists(dir() / "cell.csv"));  // the run stopped: no export is written
  ASSERT_EQ(Run({"cell.grd", "--vehicle", "W80", "--export", "csv", "cell.csv", "--export", "json",
                 "cell.json"})
                .status,
            0);
  const std::string csv = ReadBytes(dir() / "cell.csv");
  EXPECT_EQ(csv.rfind("case,position,title,node,fx [kN],fy [kN],fz [kN] (loads act downward: "
                      "negative along Z)\r\n",
                      0),
            0u)
      << csv;
  const std::string json = ReadBytes(dir() / "cell.json");
  EXPECT_NE(json.find("\"units\": \"Units: kN and m (a standard or library vehicle).\""),
            std::string::npos);
  EXPECT_NE(json.find("\"number\": 0,"), std::string::npos);
}

TEST_F(TarvikStatusTest, AnExportRefusesANodeFileWhoseVerticalAxisCarriesNoLoad) {
  std::string nodes = kCellNodes;
  nodes.replace(nodes.find("\r\nZ\r\n"), 5, "\r\nz\r\n");
  WriteBytes(dir() / "CELL.NOD", nodes);
  WriteBytes(dir() / "cell.grd", CellJob());
  WriteBytes(dir() / "cell.inp", "the old export");
  const Outcome outcome = Run({"cell.grd", "--export", "calculix", "cell.inp"});
  EXPECT_EQ(outcome.status, 4);
  EXPECT_EQ(outcome.err,
            "Cannot write file cell.inp: the vertical axis of the node data file is 'z'; the node "
            "loads need X, Y or Z\n");
  EXPECT_EQ(ReadBytes(dir() / "cell.inp"), "the old export");
  // Refused before the first position: the report stops after the vehicle.
  EXPECT_EQ(Report().find("Position"), std::string::npos);
  EXPECT_EQ(Report().find("TERMINATION"), std::string::npos);
}

// Example deck 1 with node 2 renumbered 3: the run says so and goes on with the report's layout
// (joint 3 listed twice); every export refuses the run, since it would load node 3 twice.
TEST_F(TarvikStatusTest, ANodeNumberTwiceIsToldAndTheExportsRefuseTheRun) {
  const fs::path deck = kExamples / "deck1";
  fs::copy_file(deck / "deck1.grd", dir() / "deck1.grd");
  std::string nodes = ReadBytes(deck / "DECK1.NOD");
  nodes.replace(nodes.find("\n    2    2.000"), 6, "\n    3");
  WriteBytes(dir() / "DECK1.NOD", nodes);
  const std::string told =
      "Node number 3 (lines 4 and 5) appears twice in the node data file DECK1.NOD. The run "
      "takes every entry as a node of its own, so the results list such a number more than "
      "once, and the exports refuse the run: the analysis program would take two loads for one "
      "node. Give every node a number of its own.\n";
  const Outcome outcome = Run({"deck1.grd", "--run-time", "2026-12-21 10:59:11"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, told);
  std::string report = ReadBytes(deck / "TARV2OUT.TXT");
  report.replace(report.find("              2         9.0000"), 15, "              3");
  EXPECT_EQ(Report(), report);
  const Outcome disk = Run({"deck1.grd", "--disk", "deck1.out"});
  EXPECT_EQ(disk.status, 0);
  EXPECT_EQ(disk.err, told);
  EXPECT_NE(ReadBytes(dir() / "deck1.out")
                .find("  1     3      0.000      0.000      9.000 \r\n"
                      "  1     3      0.000      0.000      3.000 \r\n"),
            std::string::npos);

  WriteBytes(dir() / "deck1.csv", "the old export");
  const Outcome exporting =
      Run({"deck1.grd", "--export", "csv", "deck1.csv", "--export", "staad", "deck1.std"});
  EXPECT_EQ(exporting.status, 4);
  EXPECT_EQ(exporting.err, told +
                               "Cannot write file deck1.csv: node number 3 (lines 4 and 5) "
                               "appears twice in the node data file DECK1.NOD; the analysis "
                               "program would take two loads for one node\n");
  EXPECT_EQ(ReadBytes(dir() / "deck1.csv"), "the old export");
  EXPECT_FALSE(fs::exists(dir() / "deck1.std"));
}

TEST_F(TarvikStatusTest, ARunThatStopsWritesNoExport) {
  WriteBytes(dir() / "cell.grd", CellJob("RECT", "1  2  3  0"));
  WriteBytes(dir() / "cell.json", "the old export");
  const Outcome outcome =
      Run({"cell.grd", "--export", "json", "cell.json", "--export", "staad", "cell.std"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "Grid is not rectangular     \n");
  EXPECT_EQ(ReadBytes(dir() / "cell.json"), "the old export");
  EXPECT_FALSE(fs::exists(dir() / "cell.std"));
}

// ---------------------------------------------------------------------------------------
// The report and the node-load file replace the last run's only when the run is complete.

// A large run of the cell: COUNT positions swept across it, each a block of the report and of
// the node-load file (whose lines then leave out the load cases, beyond three columns).
std::vector<std::string> SweptRun(const char* count, const char* runTime) {
  return {"cell.grd",
          "--run-time",
          runTime,
          "--disk",
          "cell.out",
          "--sweep",
          "0.001,0," + std::string(count),
          "--no-load-case"};
}

// The temporary files left in folder.
std::vector<std::string> LeftOver(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename();
    if (name.find(".saving-") != std::string::npos) names.push_back(name);
  }
  return names;
}

// Two runs at once in one folder: afterwards the report and the node-load file are each one
// run's, byte for byte, never a mixture.
TEST_F(TarvikStatusTest, TwoRunsAtOnceNeverMixTheirFiles) {
  WriteBytes(dir() / "cell.grd", CellJob());
  const std::vector<std::string> runs[2] = {SweptRun("3000", "2026-12-21 10:59:11"),
                                            SweptRun("2000", "2026-12-22 08:00:00")};
  std::string reports[2];
  std::string disks[2];
  for (int i = 0; i < 2; ++i) {
    const Outcome alone = Run(runs[i]);
    ASSERT_EQ(alone.status, 0) << alone.err;
    reports[i] = Report();
    disks[i] = ReadBytes(dir() / "cell.out");
  }
  ASSERT_GT(reports[1].size(), std::size_t{1} << 18) << "the reports must take several writes";
  for (int round = 0; round < 12; ++round) {
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
      std::vector<std::string> command = {kTarvik};
      command.insert(command.end(), runs[i].begin(), runs[i].end());
      std::vector<char*> argv;
      for (std::string& a : command) argv.push_back(a.data());
      argv.push_back(nullptr);
      children[i] = ::fork();
      if (children[i] == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet < 0 || ::chdir(dir().c_str()) != 0) ::_exit(127);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::alarm(60);
        ::execv(argv[0], argv.data());
        ::_exit(127);
      }
      ASSERT_GT(children[i], 0);
    }
    for (const pid_t child : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    const std::string report = Report();
    const std::string disk = ReadBytes(dir() / "cell.out");
    EXPECT_TRUE(report == reports[0] || report == reports[1]) << "round " << round;
    EXPECT_TRUE(disk == disks[0] || disk == disks[1]) << "round " << round;
  }
  EXPECT_EQ(LeftOver(dir()), std::vector<std::string>{});
}

// A write that fails (here at the file size limit, as on a full disk) keeps the last run's
// report and node-load file whole, and leaves no temporary file.
void LimitFileSize() {
  ::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{16 * 1024, 16 * 1024};
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(TarvikStatusTest, AFailedWriteKeepsTheOldReportAndNodeLoadFile) {
  WriteBytes(dir() / "cell.grd", CellJob());
  const struct Row {
    const char* name;
    std::vector<std::string> arguments;
    const char* err;
  } rows[] = {
      {"report",
       {"cell.grd", "--sweep", "0.001,0,100"},
       "Cannot write file TARV2OUT.TXT: File too large\n"},
      {"node-load file", SweptRun("100", "2026-12-21 10:59:11"),
       "Cannot write file cell.out: File too large\n"},
  };
  for (const Row& row : rows) {
    WriteBytes(dir() / "TARV2OUT.TXT", "       the report of the last run\r\n");
    WriteBytes(dir() / "cell.out", "the node loads of the last run\r\n");
    const Outcome outcome = RunTarvik(dir(), row.arguments, LimitFileSize);
    EXPECT_EQ(outcome.status, 4) << row.name;
    EXPECT_EQ(outcome.err, row.err) << row.name;
    EXPECT_EQ(Report(), "       the report of the last run\r\n") << row.name;
    EXPECT_EQ(ReadBytes(dir() / "cell.out"), "the node loads of the last run\r\n") << row.name;
    EXPECT_EQ(LeftOver(dir()), std::vector<std::string>{}) << row.name;
  }
}

// A grid of 30 x 20 nodes half a metre apart, whose load plan picture is some 40 kB.
std::string LargeGridNodes() {
  std::string nodes = "Large\r\nZ\r\n";
  for (int j = 0; j < 20; ++j) {
    for (int i = 0; i < 30; ++i) {
      nodes += std::to_string(30 * j + i + 1) + " " + std::to_string(0.5 * i) + " " +
               std::to_string(0.5 * j) + " 0\r\n";
    }
  }
  return nodes;
}

// The files of a run are put in place together once every one of them is complete: one that
// fails (at the file size limit, as on a full disk) or is refused during the run leaves every
// file of the last run as it was, those that were complete before it included, and no
// temporary file.
TEST_F(TarvikStatusTest, AnOutputThatFailsReplacesNoFileOfTheRun) {
  WriteBytes(dir() / "cell.grd", CellJob());
  std::string zero = CellJob();
  zero.replace(zero.find("STOP"), 4, "Zero\r\n    0       1.000       0.00000       0.000\r\nSTOP");
  WriteBytes(dir() / "zero.grd", zero);
  WriteBytes(dir() / "LARGE.NOD", LargeGridNodes());
  WriteBytes(dir() / "large.grd", CellJob("RECT", "1  30  600  571  0",
                                          "    0       3.00000       3.00000      2", "LARGE.NOD"));
  const struct Row {
    const char* name;
    std::vector<std::string> arguments;
    bool limit;
    const char* err;
  } rows[] = {
      {"a later export",
       {"cell.grd", "--disk", "cell.out", "--no-load-case", "--sweep", "0.001,0,50", "--export",
        "csv", "cell.csv", "--export", "json", "cell.json"},
       true,
       "Cannot write file cell.json: File too large\n"},
      {"the picture",
       {"large.grd", "--export", "csv", "cell.csv", "--plot", "plan.svg"},
       true,
       "Cannot write file plan.svg: File too large\n"},
      {"an export refusing a position",
       {"zero.grd", "--disk", "cell.out", "--export", "csv", "cell.csv", "--export", "staad",
        "cell.std"},
       false,
       "Cannot write file cell.std: position 2 is in load case 0, and STAAD numbers its load "
       "cases from 1\n"},
  };
  const char* const files[] = {"TARV2OUT.TXT", "cell.out", "cell.csv", "cell.json", "plan.svg"};
  for (const Row& row : rows) {
    for (const char* file : files) WriteBytes(dir() / file, std::string("the last ") + file);
    const Outcome outcome = RunTarvik(dir(), row.arguments, row.limit ? LimitFileSize : nullptr);
    EXPECT_EQ(outcome.status, 4) << row.name;
    EXPECT_EQ(outcome.err, row.err) << row.name;
    for (const char* file : files) {
      EXPECT_EQ(ReadBytes(dir() / file), std::string("the last ") + file) << row.name;
    }
    EXPECT_FALSE(fs::exists(dir() / "cell.std")) << row.name;
    EXPECT_EQ(LeftOver(dir()), std::vector<std::string>{}) << row.name;
    // Without the limit or the refused export the same run writes every file.
    if (row.limit) {
      EXPECT_EQ(RunTarvik(dir(), row.arguments).status, 0) << row.name;
      EXPECT_NE(Report(), "the last TARV2OUT.TXT") << row.name;
    }
  }
}

// A line end or another control character in a file name is shown escaped in every header, so
// the name stays on its line.
TEST_F(TarvikStatusTest, ControlCharactersInFileNamesStayInTheirHeaderLine) {
  WriteBytes(dir() / "CELL\n.NOD", kCellNodes);
  WriteBytes(
      dir() / "cell\n.grd",
      CellJob("RECT", "1  2  3  4  0", "    0       0.00000       1.00000      2", "cell\n.nod"));
  const std::string disk = "a\nLOAD 99\r\n\x1B.out";
  const Outcome outcome = Run({"cell\n.grd", "--disk", disk});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(Report().find("\r\n       File: cell\\n.grd  Run on "), std::string::npos);
  EXPECT_NE(Report().find("\r\n       Node Co-ordinates read from: cell\\n.nod\r\n"),
            std::string::npos);
  const std::string loads = ReadBytes(dir() / disk);
  EXPECT_NE(loads.find("\r\nOutput File :a\\nLOAD 99\\r\\n\\x1B.out\r\n"), std::string::npos);
  EXPECT_EQ(loads.find("\nLOAD"), std::string::npos);
  // Standard error gives each message on one line, as its name is shown there too.
  const Outcome missing = Run({"gone\n.grd"});
  EXPECT_EQ(missing.status, 3);
  EXPECT_EQ(missing.err, "Cannot open file gone\\n.grd: No such file or directory\n");
  const Outcome refused = Run({"cell\n.grd", "--disk", "no\tfolder/x.out"});
  EXPECT_EQ(refused.status, 4);
  EXPECT_EQ(refused.err, "Cannot create file no\\tfolder/x.out: No such file or directory\n");
}

// --export FORMAT - writes the export to standard output; a device or a pipe named as an
// output is written, never replaced.
TEST_F(TarvikStatusTest, AnExportGoesToStandardOutputOrADevice) {
  WriteBytes(dir() / "cell.grd", CellJob());
  const Outcome outcome = Run({"cell.grd", "--export", "csv", "-"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out.substr(0, outcome.out.find("\r\n")),
            "case,position,title,node,fx [job units],fy [job units],fz [job units] (loads act "
            "downward: negative along Z)");
  EXPECT_NE(outcome.out.find("Middle\",1,0,0,-7.5\r\n"), std::string::npos);
  // So do the report and the node-load file, which names its file as given.
  const Outcome report = Run({"cell.grd", "--report", "-"});
  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_EQ(report.out.substr(0, 56),
            "       \r\n       Program TARVIK2 by QUORNEL\r\n       File:");
  const Outcome disk = Run({"cell.grd", "--disk", "-", "--report", "/dev/null"});
  EXPECT_EQ(disk.status, 0) << disk.err;
  EXPECT_NE(disk.out.find("\r\nOutput File :-\r\n"), std::string::npos) << disk.out;
  const Outcome both = Run({"cell.grd", "--disk", "-", "--report", "-"});
  EXPECT_EQ(both.status, 4);
  EXPECT_EQ(both.err, "Cannot write file /dev/stdout: it is the report file of the run\n");
  ASSERT_EQ(::mkfifo((dir() / "loads.fifo").c_str(), 0644), 0);
  const int reader = ::open((dir() / "loads.fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(Run({"cell.grd", "--export", "json", "loads.fifo", "--report", "/dev/null"}).status, 0);
  char start[2] = {};
  EXPECT_EQ(::read(reader, start, 1), 1);
  EXPECT_EQ(start[0], '{');
  ::close(reader);
  EXPECT_EQ(fs::symlink_status(dir() / "loads.fifo").type(), fs::file_type::fifo);
  EXPECT_EQ(fs::symlink_status("/dev/null").type(), fs::file_type::character);
}

}  // namespace
}  // namespace meldoran
