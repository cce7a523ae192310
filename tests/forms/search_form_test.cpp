// Analyse > Find Governing Positions...: the window runs the search beside itself, shows the
// extremes the engine finds, can be cancelled, and fills the job's positions.
#include "forms/search_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "analysis/area_loads.h"
#include "analysis/influence.h"
#include "analysis/influence_search.h"
#include "analysis/search_bounds.h"
#include "analysis/search_evaluation.h"
#include "analysis/search_results.h"
#include "common/number_text.h"
#include "job/job_file.h"
#include "tests/support/scripted_platform.h"
#include "tests/support/temp_folder.h"
#include "vehicles/vehicle_library.h"

namespace meldoran {
namespace {

// Waits, handling events, until done() holds; false when the deadline passes first.
bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// A grid of 6 x 4 nodes 2 m by 1.5 m apart, a truck of two axles, and ordinates of two
// responses in a CSV file.
class SearchFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ostringstream nodes, csv;
    nodes << "Grid\r\nZ\r\n";
    csv << "node,WAVE,X\n";
    for (int j = 0; j < 4; ++j) {
      for (int i = 0; i < 6; ++i) {
        const int n = 10 * j + i + 1;
        nodes << n << " " << 2 * i << " " << 1.5 * j << " 0\r\n";
        csv << n << "," << std::sin(1.3 * i + 0.7 * j) << "," << 2 * i << "\n";
      }
    }
    folder.Write("GRID.NOD", nodes.str());
    folder.Write("ord.csv", csv.str());
  }

  void ReadJob(const std::string& pattern) {
    const std::string path = folder.Write(
        "job.grd",
        "Job\r\nGRID.NOD\r\n" + pattern +
            "\r\n1 6 36 31 0\r\nTRUCK\r\n    0   0.0   1   4\r\n  40  0  -0.6\r\n"
            "  40  0  0.6\r\n  70  1.8  -0.6\r\n  70  1.8  0.6\r\nP\r\n1 0 0 0\r\nSTOP\r\n");
    ASSERT_FALSE(ReadJobFile(job, platform, path).failed);
    form.LoadFromJob(folder.dir().string());
  }

  // The engine's own search of the job over space, with the lanes given (one per vehicle), and
  // with the block bounds of a RECT grid when bounded.
  SearchResult EngineSearch(const SearchSpace& space, std::vector<LaneLoadFigures> lanes = {},
                            bool bounded = false,
                            std::vector<std::optional<WheelContact>> contacts = {}) {
    const GridModelLoad load = LoadGridModel(job.data, folder.dir().string());
    const std::vector<NodeNo> nodes(
        load.model->nodes.NodeNumber.begin() + 1,
        load.model->nodes.NodeNumber.begin() + 1 + load.model->nodes.NodeCount);
    influence = ReadInfluenceCsv(folder.PathOf("ord.csv"), nodes);
    const GridEvaluator evaluator(load.model, {FactorWheels(job.data)}, std::move(lanes), nullptr,
                                  std::move(contacts));
    const std::unique_ptr<RectBounds> bounds =
        bounded ? RectBounds::Make(load.model, {FactorWheels(job.data)}, influence) : nullptr;
    return SearchGoverningPositions(space, influence, evaluator, bounds.get(), SearchOptions{});
  }

  Influence influence;  // the ordinates of the last EngineSearch

  TempFolder folder;
  Job job;
  ScriptedPlatform platform;
  SearchForm form{job, platform.platform()};
};

TEST_F(SearchFormTest, AnOrdinateFileWithALetterBeyondAsciiInItsNameIsReadWhereItWasChosen) {
  ReadJob("RECT");
  const std::string named = folder.PathOf("ordinates \xC3\xA9t\xC3\xA9.csv");
  std::filesystem::copy_file(folder.PathOf("ord.csv"), named);
  platform.fileNames.push_back(named);
  form.BrowseBtn->click();
  form.RangeEdit->setText("-1,0.25,5,-0.5,0.25,3");
  form.SearchBtn->click();
  ASSERT_TRUE(WaitFor([&] { return !form.Searching(); })) << "the search did not end";
  EXPECT_TRUE(platform.shown.empty()) << platform.shown.front().text;
}

TEST_F(SearchFormTest, ShowsTheExtremesOfTheSearchAndFillsThePositions) {
  ReadJob("RECT");
  EXPECT_EQ(form.AnglesEdit->text(), "0,180");
  EXPECT_FALSE(form.ParameterEdit->isEnabled());
  platform.fileNames.push_back(folder.PathOf("ord.csv"));
  form.BrowseBtn->click();
  EXPECT_EQ(form.OrdinateEdit->text().toStdString(), folder.PathOf("ord.csv"));
  form.RangeEdit->setText("-1,0.25,45,-0.5,0.25,22");
  form.SearchBtn->click();
  ASSERT_TRUE(WaitFor([&] { return !form.Searching(); })) << "the search did not end";
  ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;

  // The engine's own search of the same space.
  const SearchSpace space{.x0 = -1,
                          .dx = 0.25,
                          .nx = 45,
                          .y0 = -0.5,
                          .dy = 0.25,
                          .ny = 22,
                          .angles = {Real48(0), Real48(180)}};
  const SearchResult result = EngineSearch(space);
  ASSERT_EQ(form.ResultsTable->rowCount(), 4);
  for (int row = 0; row < 4; ++row) {
    const SearchExtreme& e = row % 2 == 0 ? result.max[static_cast<std::size_t>(row / 2)]
                                          : result.min[static_cast<std::size_t>(row / 2)];
    EXPECT_EQ(form.ResultsTable->item(row, 3)->text().toStdString(), GeneralRealText(space.X(e.i)));
    EXPECT_EQ(form.ResultsTable->item(row, 4)->text().toStdString(), GeneralRealText(space.Y(e.j)));
    EXPECT_NEAR(form.ResultsTable->item(row, 2)->text().toDouble(), e.value,
                1e-9 * (1 + std::fabs(e.value)));
  }
  EXPECT_EQ(form.Progress->value(), 1000);

  ASSERT_TRUE(form.FillBtn->isEnabled());
  form.FillBtn->click();
  const std::vector<GoverningPosition> governing = GoverningPositions(influence, result);
  ASSERT_EQ(job.data.PositionCount, governing.size());
  for (std::size_t p = 0; p < governing.size(); ++p) {
    EXPECT_EQ(job.data.PosX[p + 1].Value(), space.X(governing[p].where.i).Value());
    EXPECT_EQ(job.data.PosY[p + 1].Value(), space.Y(governing[p].where.j).Value());
    EXPECT_EQ(job.data.LoadTitle[p + 1].str(), governing[p].title);
  }
  EXPECT_EQ(platform.Texts(BoxKind::Message).size(), 1u);
}

// The lines of text but the time's, which no two searches share.
std::vector<std::string> LinesButTheTime(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Time: ", 0) != 0) lines.push_back(line);
  }
  return lines;
}

// After a search the window tells what it did as tarvik's summary does: the positions searched,
// analysed and proven unable to govern, those left out off the grid, the time and threads.
TEST_F(SearchFormTest, TellsWhatTheSearchDid) {
  ReadJob("RECT");
  EXPECT_TRUE(form.SummaryLabel->isHidden());
  form.OrdinateEdit->setText(QString::fromStdString(folder.PathOf("ord.csv")));
  form.RangeEdit->setText("-1,0.25,45,-0.5,0.25,22");
  form.OnGridBox->setChecked(true);
  form.SearchBtn->click();
  ASSERT_TRUE(WaitFor([&] { return !form.Searching(); })) << "the search did not end";
  ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;

  const SearchSpace space{.x0 = -1,
                          .dx = 0.25,
                          .nx = 45,
                          .y0 = -0.5,
                          .dy = 0.25,
                          .ny = 22,
                          .angles = {Real48(0), Real48(180)},
                          .onGridOnly = true};
  const SearchResult result = EngineSearch(space, {}, true);
  ASSERT_GT(result.offGrid, 0);
  const std::string shown = form.SummaryLabel->text().toStdString();
  EXPECT_FALSE(form.SummaryLabel->isHidden());
  EXPECT_EQ(shown.rfind("Positions searched: 1980 (", 0), 0u) << shown;
  EXPECT_EQ(LinesButTheTime(shown), LinesButTheTime(SearchCountsText(space, result, 0, 1)));
  const std::string threads = std::to_string(DefaultSearchThreads());
  EXPECT_NE(shown.find(" s on " + threads + (threads == "1" ? " thread" : " threads")),
            std::string::npos)
      << shown;

  // A new search clears the last one's summary until it ends.
  form.RangeEdit->setText("-1,0.25,4,-0.5,0.25,2");
  form.SearchBtn->click();
  EXPECT_TRUE(form.SummaryLabel->text().isEmpty());
  ASSERT_TRUE(WaitFor([&] { return !form.Searching(); })) << "the search did not end";
  EXPECT_EQ(form.SummaryLabel->text().toStdString().rfind("Positions searched: 16 (", 0), 0u);
}

// Contact patches kept beside the job spread the wheels of a library vehicle at every searched
// position, as the engine's search with that contact area finds.
TEST_F(SearchFormTest, SearchesWithTheContactPatchesKeptBesideTheJob) {
  ReadJob("TRIA");
  FillLibraryVehicle(job.data, *FindLibraryVehicle("HL93-TANDEM"), 0);
  job.state.JobFilePath = folder.PathOf("job.grd");
  folder.Write("job.lanes", "MELDORAN AREA LOADS 1\r\nCONTACT PATCHES\r\n");
  form.LoadFromJob(folder.dir().string());
  form.OrdinateEdit->setText(QString::fromStdString(folder.PathOf("ord.csv")));
  form.RangeEdit->setText("-1,0.5,12,-0.5,0.5,6");
  form.SearchBtn->click();
  ASSERT_TRUE(WaitFor([&] { return !form.Searching(); })) << "the search did not end";
  ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;

  const SearchSpace space{.x0 = -1,
                          .dx = 0.5,
                          .nx = 12,
                          .y0 = -0.5,
                          .dy = 0.5,
                          .ny = 6,
                          .angles = {Real48(0), Real48(180)}};
  const AreaLoadSetup areas = PrepareAreaLoads(job.data, std::nullopt, true);
  ASSERT_TRUE(areas.contact);
  const SearchResult patches = EngineSearch(space, {}, false, {areas.contact});
  const SearchResult points = EngineSearch(space);
  ASSERT_EQ(form.ResultsTable->rowCount(), 4);
  for (int row = 0; row < 4; ++row) {
    const std::size_t r = static_cast<std::size_t>(row / 2);
    const SearchExtreme& e = row % 2 == 0 ? patches.max[r] : patches.min[r];
    const SearchExtreme& p = row % 2 == 0 ? points.max[r] : points.min[r];
    EXPECT_NEAR(form.ResultsTable->item(row, 2)->text().toDouble(), e.value,
                1e-9 * (1 + std::fabs(e.value)));
    // X's ordinates are a plane, which a patch wholly on the grid loads as its wheel's point
    // does.
    if (r == 0) {
      EXPECT_GT(std::fabs(e.value - p.value), 1e-6) << "the patches changed nothing";
    }
  }
}

// A lane load kept beside the job is loaded at every searched position, as the engine's search
// with that lane load finds.
TEST_F(SearchFormTest, SearchesWithTheLaneLoadKeptBesideTheJob) {
  ReadJob("RECT");
  job.state.JobFilePath = folder.PathOf("job.grd");
  folder.Write("job.lanes", "MELDORAN AREA LOADS 1\r\nLANE 9 3\r\n");
  form.OrdinateEdit->setText(QString::fromStdString(folder.PathOf("ord.csv")));
  form.RangeEdit->setText("-1,0.5,12,-0.5,0.5,6");
  form.SearchBtn->click();
  ASSERT_TRUE(WaitFor([&] { return !form.Searching(); })) << "the search did not end";
  ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;

  const SearchSpace space{.x0 = -1,
                          .dx = 0.5,
                          .nx = 12,
                          .y0 = -0.5,
                          .dy = 0.5,
                          .ny = 6,
                          .angles = {Real48(0), Real48(180)}};
  const AreaLoadSetup areas =
      PrepareAreaLoads(job.data, LaneLoadRequest{.pressure = 9, .width = 3}, false);
  ASSERT_TRUE(areas.lane);
  const SearchResult lane = EngineSearch(space, {*areas.lane});
  const SearchResult wheels = EngineSearch(space);
  ASSERT_EQ(form.ResultsTable->rowCount(), 4);
  for (int row = 0; row < 4; ++row) {
    const std::size_t r = static_cast<std::size_t>(row / 2);
    const SearchExtreme& e = row % 2 == 0 ? lane.max[r] : lane.min[r];
    const SearchExtreme& w = row % 2 == 0 ? wheels.max[r] : wheels.min[r];
    EXPECT_NEAR(form.ResultsTable->item(row, 2)->text().toDouble(), e.value,
                1e-9 * (1 + std::fabs(e.value)));
    EXPECT_GT(std::fabs(e.value - w.value), 1e-6) << "the lane load changed nothing";
  }
}

// With Lane load only where adverse, each extreme's value is the engine's adverse search's, and
// a fill saved with the job gives each extreme a position and keeps an ADVERSE line for each
// beside the job, the ordinate file named relative to it; without a kept lane it is refused.
TEST_F(SearchFormTest, SearchesWithTheLaneLoadedWhereAdverse) {
  ReadJob("RECT");
  job.state.JobFilePath = folder.PathOf("job.grd");
  form.OrdinateEdit->setText(QString::fromStdString(folder.PathOf("ord.csv")));
  form.RangeEdit->setText("-1,0.5,12,-0.5,0.5,6");
  form.AdverseBox->setChecked(true);
  form.SearchBtn->click();
  ASSERT_EQ(platform.Texts(BoxKind::Message).size(), 1u);
  EXPECT_NE(platform.Texts(BoxKind::Message)[0].find("needs a lane load kept beside the job"),
            std::string::npos);
  EXPECT_FALSE(form.Searching());

  folder.Write("job.lanes", "MELDORAN AREA LOADS 1\r\nLANE 9 3\r\n");
  platform.shown.clear();
  form.SearchBtn->click();
  ASSERT_TRUE(WaitFor([&] { return !form.Searching(); })) << "the search did not end";
  ASSERT_TRUE(platform.shown.empty()) << platform.shown.front().text;
  const SearchSpace space{.x0 = -1, .dx = 0.5, .nx = 12, .y0 = -0.5, .dy = 0.5, .ny = 6,
                          .angles = {Real48(0), Real48(180)}};
  const AreaLoadSetup areas =
      PrepareAreaLoads(job.data, LaneLoadRequest{.pressure = 9, .width = 3}, false);
  ASSERT_TRUE(areas.lane);
  const SearchResult whole = EngineSearch(space, {*areas.lane});
  const GridModelLoad load = LoadGridModel(job.data, folder.dir().string());
  const GridEvaluator evaluator(load.model, {FactorWheels(job.data)}, {*areas.lane},
                                std::make_shared<const Influence>(influence));
  const SearchResult adverse =
      SearchGoverningPositions(space, influence, evaluator, nullptr, SearchOptions{});
  ASSERT_EQ(form.ResultsTable->rowCount(), 4);
  for (int row = 0; row < 4; ++row) {
    const std::size_t r = static_cast<std::size_t>(row / 2);
    const SearchExtreme& e = row % 2 == 0 ? adverse.max[r] : adverse.min[r];
    const SearchExtreme& w = row % 2 == 0 ? whole.max[r] : whole.min[r];
    EXPECT_NEAR(form.ResultsTable->item(row, 2)->text().toDouble(), e.value,
                1e-9 * (1 + std::fabs(e.value)));
    // Never less extreme than the whole lane; WAVE changes sign under the lane, so its
    // extremes leave a part of it unloaded (X is 2 x above 0 everywhere: its largest value
    // loads the whole lane on the grid).
    const double gain = (row % 2 == 0 ? 1 : -1) * (e.value - w.value);
    EXPECT_GE(gain, -1e-9 * std::fabs(e.value)) << row;
    if (r == 0) {
      EXPECT_GT(gain, 1e-6) << "no part of the lane left unloaded";
    }
  }

  form.SetJobSaver([] { return true; });
  platform.answers.push_back(Answer::Yes);
  form.FillBtn->click();
  EXPECT_EQ(form.LastFill(), SearchForm::Filled::Saved);
  EXPECT_EQ(job.data.PositionCount, 4);
  EXPECT_EQ(folder.Read("job.lanes"),
            "MELDORAN AREA LOADS 1\r\nLANE 9 3\r\nADVERSE 1 MAX WAVE ord.csv\r\n"
            "ADVERSE 2 MIN WAVE ord.csv\r\nADVERSE 3 MAX X ord.csv\r\nADVERSE 4 MIN X ord.csv\r\n");

  // The lane taken away beside the job since the search (Lane Load... with the search window
  // hidden): a fill writes no ADVERSE line without the LANE line it loads, which would leave a
  // side file every run refuses.
  folder.Write("job.lanes", "MELDORAN AREA LOADS 1\r\nCONTACT PATCHES\r\n");
  platform.answers.push_back(Answer::Yes);
  form.FillBtn->click();
  EXPECT_EQ(form.LastFill(), SearchForm::Filled::Saved);
  EXPECT_EQ(folder.Read("job.lanes"), "MELDORAN AREA LOADS 1\r\nCONTACT PATCHES\r\n");
}

TEST_F(SearchFormTest, CancelStopsTheSearch) {
  // TRIA: every one of the four million positions would be analysed.
  ReadJob("TRIA");
  form.OrdinateEdit->setText(QString::fromStdString(folder.PathOf("ord.csv")));
  form.RangeEdit->setText("-1,0.001,2000,-0.5,0.001,1000");
  form.SearchBtn->click();
  ASSERT_TRUE(form.Searching());
  EXPECT_FALSE(form.SearchBtn->isEnabled());
  form.CancelBtn->click();
  ASSERT_TRUE(WaitFor([&] { return !form.Searching(); })) << "the search went on after Cancel";
  EXPECT_TRUE(form.SearchBtn->isEnabled());
  EXPECT_LT(form.Progress->value(), 1000);
  // The summary tells how far the search came, and that the extremes are those of that part.
  const std::string shown = form.SummaryLabel->text().toStdString();
  EXPECT_NE(shown.find(" of 4000000 before the search was cancelled ("), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("Cancelled: the extremes below are those of the positions done"),
            std::string::npos)
      << shown;
}

TEST_F(SearchFormTest, RefusesWhatItCannotSearch) {
  ReadJob("RECT");
  form.OrdinateEdit->setText(QString::fromStdString(folder.PathOf("ord.csv")));
  for (const char* range : {"0,1,2,0,1", "0,1,0,0,1,2", "a,1,2,0,1,2"}) {
    form.RangeEdit->setText(range);
    form.SearchBtn->click();
    EXPECT_FALSE(form.Searching()) << range;
  }
  // The last column beyond the largest 6-byte real (the first within it): refused before the
  // search begins, not stopped inside it.
  form.RangeEdit->setText("1e38,1e38,3,0,1,1");
  form.SearchBtn->click();
  EXPECT_FALSE(form.Searching());
  EXPECT_EQ(platform.Texts(BoxKind::Message).back(),
            "Positions: the last X or Y, X0 + (NX - 1) x DX or Y0 + (NY - 1) x DY, reaches beyond "
            "the largest 6-byte real");
  form.RangeEdit->setText("0,1,2,0,1,2");
  form.OrdinateEdit->setText(QString::fromStdString(folder.Write("bad.csv", "node,A\n1,x\n")));
  form.SearchBtn->click();
  EXPECT_FALSE(form.Searching());
  const std::vector<std::string> texts = platform.Texts(BoxKind::Message);
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_NE(texts.back().find("bad.csv: line 2, column 2: 'x' is not a number"), std::string::npos)
      << texts.back();
}

}  // namespace
}  // namespace meldoran
