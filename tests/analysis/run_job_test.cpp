#include "analysis/run_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/analysis_run.h"
#include "analysis/node_load_export.h"
#include "analysis/node_load_results.h"
#include "common/errors.h"
#include "common/files.h"
#include "job/job_file.h"
#include "tests/analysis/analysis_fixture.h"

namespace meldoran {
namespace {

constexpr const char* kNormal =
    "       NORMAL TERMINATION. VERIFY DATA. MAKE APPROXIMATE CHECK ON RESULTS.\r\n";

// The cell job of the fixture saved as cell.grd beside its node file.
class RunJobTest : public ::testing::Test, public AnalysisFixture {
 protected:
  void SetUp() override {
    SetJobDefaults(job.data);
    SetCellJob();
    SaveJob();
    request.jobPath = PathOf("cell.grd");
    request.jobFolder = dir.string();
    request.reportPath = PathOf("TARV2OUT.TXT");
    run.disk.DiskFormat = kFloatingFormat;
    run.disk.DiskWidth = 10;
    run.disk.DiskDecimals = 3;
  }

  // Writes job.data as cell.grd; job.data is then read back by every run.
  void SaveJob() {
    job.state.JobFileName = PathOf("cell.grd");
    WriteJobFile(job);
  }

  RunRequest request;
};

TEST_F(RunJobTest, EndsAsTheRunEnded) {
  struct Case {
    const char* name;
    void (*change)(JobData&);  // made to the job file
    const char* nodeFile;      // replaces CELL.NOD when set
    RunEnd end;
    std::string message;
  };
  const Case cases[] = {
      {"normal", [](JobData&) {}, nullptr, RunEnd::Normal, ""},
      {"fatal stop", [](JobData& d) { d.CornerNode[4] = 9; }, nullptr, RunEnd::FatalStop,
       "No co-ordinates available for Corner node 9"},
      {"missing node file", [](JobData& d) { d.NodeFileName = "none.nod"; }, nullptr,
       RunEnd::IoError, "Cannot open file @/NONE.NOD: No such file or directory"},
      {"overflow", [](JobData& d) { d.LoadFactor = 1.0E30L, d.WheelLoad[1] = 1.0E20L; }, nullptr,
       RunEnd::Overflow, "Floating point overflow"},
      {"node file holding no node", [](JobData&) {}, "One cell\r\nZ\r\nfour\r\n", RunEnd::IoError,
       "Cannot read file @/CELL.NOD: line 3 does not hold a node number and "
       "its X, Y and Z co-ordinates"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.change(job.data);
    SaveJob();
    if (c.nodeFile != nullptr) WriteFile("CELL.NOD", c.nodeFile);
    const RunOutcome outcome = RunJob(run, request);
    EXPECT_EQ(RunEndName(outcome.end), std::string(RunEndName(c.end)));
    std::string message = c.message;
    if (const auto at = message.find('@'); at != std::string::npos) {
      message.replace(at, 1, dir.string());
    }
    EXPECT_EQ(outcome.message.substr(0, message.size()), message);
    EXPECT_EQ(outcome.linesRead, 15);  // every line up to STOP
    EXPECT_EQ(outcome.error != nullptr, c.end == RunEnd::IoError || c.end == RunEnd::Overflow);
    EXPECT_FALSE(run.ReportFile.IsOpen());
  }
}

// A wheel exactly on the outline of a 10 x 5 rectangle (nodes 5 apart along X) is decided by
// the crossing count, as the help's table tells the user: the right side and, with the corners
// listed anticlockwise, the bottom side are off the grid; the top side is on it, which a RECT
// grid cannot share; level with a side to the right of the grid is on it, and stops the run.
TEST_F(RunJobTest, AWheelExactlyOnTheOutlineIsDecidedAsTheHelpSays) {
  WriteFile("EDGE.NOD",
            "Edge\r\nZ\r\n1 0 0 0\r\n2 5 0 0\r\n3 10 0 0\r\n4 0 5 0\r\n5 5 5 0\r\n"
            "6 10 5 0\r\n");
  constexpr const char* kOff = "off";
  constexpr const char* kOn = "on";
  const struct {
    Count pattern;
    bool anticlockwise;
    long double x, y;
    const char* outcome;  // off, on, or the fatal stop's box text
  } cases[] = {
      {kTriaPattern, true, 5, 0, kOff},
      {kTriaPattern, true, 0, 0, kOff},
      {kTriaPattern, true, 10, 2, kOff},
      {kTriaPattern, true, 0, 2, kOn},
      {kTriaPattern, true, 5, 5, kOn},
      {kTriaPattern, true, 10, 0, kOn},
      {kTriaPattern, true, 12, 0, "Require slight change in vehicle position wheel 1"},
      {kTriaPattern, true, 12, 5, "Require slight change in vehicle position wheel 1"},
      {kTriaPattern, false, 5, 0, kOn},
      {kTriaPattern, false, 5, 5, kOff},
      {kTriaPattern, false, 10, 2, kOff},
      {kRectPattern, true, 5, 0, kOff},
      {kRectPattern, true, 10, 2, kOff},
      {kRectPattern, true, 0, 2, kOn},
      {kRectPattern, true, 5, 5, "Use TRIA pattern. Grid is non-rect near Node 5"},
      {kRectPattern, true, 10, 0, "Zero rect element area at load No. 1"},
      {kRectPattern, true, 12, 0, "Zero rect element area at load No. 1"},
      {kRectPattern, true, 12, 5, "Use TRIA pattern. Grid is non-rect near Node 6"},
      {kRectPattern, false, 5, 0, kOn},
      {kRectPattern, false, 5, 5, kOff},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(PatternKeyword(c.pattern)) + (c.anticlockwise ? " anti" : " ") +
                 "clockwise at " + std::to_string(static_cast<double>(c.x)) + ", " +
                 std::to_string(static_cast<double>(c.y)));
    JobData& d = job.data;
    d.NodeFileName = "EDGE.NOD";
    d.GridPattern = c.pattern;
    SetCorners(c.anticlockwise ? std::vector<int>{1, 3, 6, 4} : std::vector<int>{1, 4, 6, 3});
    d.WheelCount = 1;
    d.WheelLoad[1] = 10;
    d.WheelU[1] = 0;
    d.WheelV[1] = 0;
    d.PositionCount = 1;
    d.PosX[1] = c.x;
    d.PosY[1] = c.y;
    SaveJob();
    const RunOutcome outcome = RunJob(run, request);
    const std::string report = ReadFile("TARV2OUT.TXT");
    const bool off = report.find("wheel out of grid") != std::string::npos;
    if (c.outcome == kOff || c.outcome == kOn) {
      EXPECT_EQ(outcome.end, RunEnd::Normal) << outcome.message;
      EXPECT_EQ(off, c.outcome == kOff);
      EXPECT_NE(report.find(c.outcome == kOff ? "Factored Loads outside grid=     10.0000"
                                              : "Total factored Joint load  =     10.0000"),
                std::string::npos);
    } else {
      EXPECT_EQ(outcome.end, RunEnd::FatalStop);
      EXPECT_EQ(outcome.message.substr(0, std::string(c.outcome).size()), c.outcome);
      EXPECT_FALSE(off);
    }
  }
}

TEST_F(RunJobTest, AJobFileThatDoesNotReadIsNotRun) {
  WriteFile("TARV2OUT.TXT", "last report\r\n");
  WriteFile("cell.grd", "Cell\r\ncell.nod\r\nTRIA\r\n1 2 3 0\r\nCART\r\n0 0 one 4\r\n");
  const RunOutcome outcome = RunJob(run, request);
  EXPECT_EQ(outcome.end, RunEnd::ReadFailure);
  EXPECT_EQ(outcome.linesRead, 5);
  EXPECT_EQ(platform.Texts(BoxKind::Message).size(), 1u);
  EXPECT_EQ(ReadFile("TARV2OUT.TXT"), "last report\r\n");
}

TEST_F(RunJobTest, TheNodeFileIsFoundInTheJobFolderGiven) {
  const RunOutcome outcome = RunJob(run, request);
  ASSERT_EQ(outcome.end, RunEnd::Normal) << outcome.message;
  const std::string report = ReadFile("TARV2OUT.TXT");
  EXPECT_NE(report.find("Node Co-ordinates read from: cell.nod"), std::string::npos);
  EXPECT_TRUE(report.ends_with(kNormal));
}

// Writing an output over a file the run reads (or over its report) would destroy it.
TEST_F(RunJobTest, OutputsOverTheRunsOwnFilesAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    const char* report;
    char mode;
    const char* disk;
    std::string message;
    const char* lanes = nullptr;  // the side file beside the job, when there is one
  };
  // The side file, and the ordinate file its ADVERSE line names, are read by every run of the
  // job; a report over a side file not there yet would be refused by every later run.
  const char* adverse = "MELDORAN AREA LOADS 1\r\nLANE 2 1\r\nADVERSE 1 MAX A ord.csv\r\n";
  const Case cases[] = {
      {"report over the side file beside the job", "cell.lanes", kScreenOutput, "",
       "Cannot write file @/cell.lanes: it is the lane-load side file of the run",
       "MELDORAN AREA LOADS 1\r\nLANE 2 1\r\n"},
      {"report over the side file not written yet", "cell.lanes", kScreenOutput, "",
       "Cannot write file @/cell.lanes: it is the lane-load side file of the run"},
      {"disk file over the ordinate file an ADVERSE line names", "TARV2OUT.TXT", kDiskOutput,
       "ord.csv", "Cannot write file @/ord.csv: it is the ordinate file of an ADVERSE line of the run",
       adverse},
      {"report over the job file", "cell.grd", kScreenOutput, "",
       "Cannot write file @/cell.grd: it is the job file of the run"},
      {"report over the node file", "CELL.NOD", kScreenOutput, "",
       "Cannot write file @/CELL.NOD: it is the node data file of the run"},
      {"disk file over the job file", "TARV2OUT.TXT", kDiskOutput, "cell.grd",
       "Cannot write file @/cell.grd: it is the job file of the run"},
      {"disk file over the report", "TARV2OUT.TXT", kDiskOutput, "TARV2OUT.TXT",
       "Cannot write file @/TARV2OUT.TXT: it is the report file of the run"},
      {"disk file over a report not written yet", "NEW.TXT", kDiskOutput, "NEW.TXT",
       "Cannot write file @/NEW.TXT: it is the report file of the run"},
      // The node file is looked up ignoring case with the exact name first: a new file of its
      // name in another case would be read in its place, by this run and every later one.
      {"report beside the node file, its name in another case", "Cell.Nod", kScreenOutput, "",
       "Cannot write file @/Cell.Nod: it is the node data file of the run"},
      {"disk file beside the node file, its name in another case", "TARV2OUT.TXT", kDiskOutput,
       "cell.nod", "Cannot write file @/cell.nod: it is the node data file of the run"},
  };
  WriteFile("ord.csv", "node,A\n1,1\n2,1\n3,1\n4,1\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("TARV2OUT.TXT", "last report\r\n");
    std::filesystem::remove(PathOf("cell.lanes"));
    if (c.lanes != nullptr) WriteFile("cell.lanes", c.lanes);
    const std::string jobBytes = ReadFile("cell.grd");
    const std::string nodeBytes = ReadFile("CELL.NOD");
    request.reportPath = PathOf(c.report);
    request.outputMode = c.mode;
    request.diskPath = *c.disk == '\0' ? "" : PathOf(c.disk);
    const RunOutcome outcome = RunJob(run, request);
    std::string message = c.message;
    message.replace(message.find('@'), 1, dir.string());
    EXPECT_EQ(outcome.end, RunEnd::IoError);
    EXPECT_EQ(outcome.message, message);
    EXPECT_EQ(ReadFile("cell.grd"), jobBytes);
    EXPECT_EQ(ReadFile("CELL.NOD"), nodeBytes);
    EXPECT_EQ(ReadFile("TARV2OUT.TXT"), "last report\r\n");
    EXPECT_EQ(ReadFile("ord.csv"), "node,A\n1,1\n2,1\n3,1\n4,1\n");
    EXPECT_EQ(std::filesystem::exists(PathOf("cell.lanes")), c.lanes != nullptr);
    EXPECT_FALSE(std::filesystem::exists(PathOf("NEW.TXT")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("Cell.Nod")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("cell.nod")));
  }
}

// A writer whose file cannot be written at the run's end (a full disk).
class FullDiskWriter final : public NodeLoadWriter {
 public:
  explicit FullDiskWriter(std::string path) : path_(std::move(path)) {}
  void BeginRun(const RunContext&) override {}
  void WritePosition(const RunContext&, const PositionLoads&) override {}
  void EndRun(const RunContext&) override { throw IoError("write", path_, "No space left"); }

 private:
  std::string path_;
};

// The files of a run are put in place together: one that fails at the end takes the report,
// the node-load file and the exports complete before it with it, and leaves no temporary file;
// a caller that takes the run's files puts them in place itself.
TEST_F(RunJobTest, TheFilesOfARunArePutInPlaceTogether) {
  const auto lastFiles = [&] {
    WriteFile("TARV2OUT.TXT", "last report\r\n");
    WriteFile("cell.out", "last node loads\r\n");
    WriteFile("cell.csv", "last export\r\n");
  };
  const auto temporaries = [&] {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      count += entry.path().filename().string().find(".saving-") != std::string::npos;
    }
    return count;
  };
  request.outputMode = kDiskOutput;
  request.diskPath = PathOf("cell.out");
  NodeLoadExport csv(*FindExportFormat("csv"), PathOf("cell.csv"), ExportOptions{});
  FullDiskWriter full(PathOf("full.json"));
  RunRequest failing = request;
  failing.writers = {&csv, &full};
  failing.writerPaths = {PathOf("cell.csv"), PathOf("full.json")};
  lastFiles();
  const RunOutcome outcome = RunJob(job, failing, platform.platform());
  EXPECT_EQ(outcome.end, RunEnd::IoError);
  EXPECT_EQ(outcome.message, "Cannot write file " + PathOf("full.json") + ": No space left");
  EXPECT_EQ(ReadFile("TARV2OUT.TXT"), "last report\r\n");
  EXPECT_EQ(ReadFile("cell.out"), "last node loads\r\n");
  EXPECT_EQ(ReadFile("cell.csv"), "last export\r\n");
  EXPECT_EQ(temporaries(), 0);

  OutputSet outputs;
  RunRequest taken = request;
  taken.writers = {&csv};
  taken.writerPaths = {PathOf("cell.csv")};
  taken.outputs = &outputs;
  ASSERT_EQ(RunJob(job, taken, platform.platform()).end, RunEnd::Normal);
  EXPECT_EQ(ReadFile("TARV2OUT.TXT"), "last report\r\n");
  EXPECT_EQ(temporaries(), 3);
  outputs.Commit();
  EXPECT_TRUE(ReadFile("TARV2OUT.TXT").ends_with(kNormal));
  EXPECT_NE(ReadFile("cell.out"), "last node loads\r\n");
  EXPECT_NE(ReadFile("cell.csv"), "last export\r\n");
  EXPECT_EQ(temporaries(), 0);
}

// A run takes its options, positions and writers from its request and leaves the job as it
// found it: the next run of the same job knows nothing of it.
TEST_F(RunJobTest, NothingOfARunIsLeftForTheNext) {
  const std::string jobText = JobFileText(job.data);
  NodeLoadResults once;
  RunRequest first = request;
  first.writers = {&once};
  first.options.OutputWheelOrdinates = true;
  std::vector<RunPosition> positions = JobPositions(job.data);
  positions.push_back(positions.front());
  positions.back().title = "Again";
  first.positions = positions;
  ASSERT_EQ(RunJob(job, first, platform.platform()).end, RunEnd::Normal);
  ASSERT_EQ(once.positions.size(), 3u);
  EXPECT_EQ(once.positions[2].number, 3);
  EXPECT_EQ(once.positions[2].title, "Again");
  EXPECT_NE(ReportText().find("COMPUTED WHEEL CO-ORDINATES"), std::string::npos);
  EXPECT_EQ(JobFileText(job.data), jobText);

  ASSERT_EQ(RunJob(job, request, platform.platform()).end, RunEnd::Normal);
  EXPECT_EQ(once.positions.size(), 3u);
  const std::string report = ReportText();
  EXPECT_EQ(report.find("COMPUTED WHEEL CO-ORDINATES"), std::string::npos);
  EXPECT_EQ(report.find("Again"), std::string::npos);
}

}  // namespace
}  // namespace meldoran
