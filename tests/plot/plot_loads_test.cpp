// The load plan in the plot window: shown after a run of the job, refused for a job changed
// since, saved as pictures, printed.
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_run.h"
#include "analysis/load_plan.h"
#include "tests/plot/plot_fixture.h"

namespace meldoran {
namespace {

// The blue fill of a node load disc, as it stands on white.
bool IsDiscFill(QRgb c) { return qBlue(c) > 150 && qBlue(c) - qRed(c) > 40 && qRed(c) > 60; }

class PlotLoadsTest : public ::testing::Test, public PlotFixture {
 protected:
  PlotLoadsTest() {
    job.data.GridPattern = kRectPattern;
    job.data.LoadFactor = 1;
    run.reportPath = PathOf("TARV2OUT.TXT");
    run.writers.push_back(&plan);
    form->SetLoadPlan(&plan);
  }

  void Analyse() { ScreenRun(run); }

  int DiscPixels() {
    const QRect found = BoundsOf(form->PlotImage(), form->PlotImage().rect(), IsDiscFill);
    return found.isEmpty() ? 0 : found.width() * found.height();
  }

  LoadPlanWriter plan;
};

TEST_F(PlotLoadsTest, BeforeAnyRunAndAfterAChangeTheLoadsAreRefusedNotDrawnStale) {
  form->PlotGrid();
  form->LoadsButton->click();
  EXPECT_EQ(form->LoadsShown(), 0);
  ASSERT_EQ(platform.Texts(BoxKind::Message).size(), 1u);
  EXPECT_NE(platform.Texts(BoxKind::Message)[0].find("has not been analysed"), std::string::npos);

  Analyse();
  form->PlotGrid();
  form->LoadsButton->click();
  EXPECT_EQ(form->LoadsShown(), 1);
  EXPECT_GT(DiscPixels(), 0);

  job.data.PosX[1] = 13;  // a form stored a new position
  form->PlotGrid();
  form->LoadsButton->click();
  EXPECT_EQ(form->LoadsShown(), 0);
  EXPECT_EQ(platform.Texts(BoxKind::Message).size(), 2u);
  EXPECT_EQ(DiscPixels(), 0);
}

// The warning strip across the top of a load plan gone out of date.
bool IsStaleStrip(QRgb c) { return qRed(c) == 255 && qGreen(c) == 236 && qBlue(c) == 150; }

// A plan shown before the job changed is marked out of date in the window, and neither Save
// Picture nor Print writes it.
TEST_F(PlotLoadsTest, AStalePlanOnTheScreenIsMarkedAndNeitherSavedNorPrinted) {
  Analyse();
  form->PlotGrid();
  form->LoadsButton->click();
  ASSERT_EQ(form->LoadsShown(), 1);
  const QRect strip(0, 0, kAreaWidth, 8);
  EXPECT_TRUE(BoundsOf(form->PlotImage(), strip, IsStaleStrip).isEmpty());

  job.data.PosX[1] = 13;  // a form stored a new position
  QTest::keyClick(form.get(), Qt::Key_PageDown);
  EXPECT_FALSE(BoundsOf(form->PlotImage(), strip, IsStaleStrip).isEmpty());
  form->resize(700, 500);  // drawn again at the new size, the mark stays
  EXPECT_FALSE(BoundsOf(form->PlotImage(), strip, IsStaleStrip).isEmpty());
  platform.shown.clear();
  platform.fileNames.push_back(PathOf("stale.svg"));
  form->PictureButton->click();
  int printers = 0;
  form->SetPrinterChoice([&printers](QPrinter&) {
    ++printers;
    return false;
  });
  form->PrnButton->click();
  const std::string refusal =
      "The load plan shown is of an earlier run: the job, its node file or the lane load kept "
      "beside it has changed since, so it is neither saved nor printed. Analyse the job again, "
      "then Show Loads.";
  EXPECT_EQ(platform.Texts(BoxKind::Message), std::vector<std::string>(2, refusal));
  EXPECT_FALSE(std::filesystem::exists(PathOf("stale.svg")));
  EXPECT_EQ(printers, 0);
  platform.fileNames.clear();

  // Analysed again, the plan is the job's once more.
  Analyse();
  form->LoadsButton->click();
  EXPECT_TRUE(BoundsOf(form->PlotImage(), strip, IsStaleStrip).isEmpty());
}

// The light green tint of a lane load on white.
bool IsLaneTint(QRgb c) { return qGreen(c) - qRed(c) > 10 && qGreen(c) - qBlue(c) > 10; }

// A lane-loaded run's plan tints the lane strip under the discs, in the window and in the
// saved picture; a run without one has no tint.
TEST_F(PlotLoadsTest, TheLaneLoadIsATintUnderTheDiscs) {
  Analyse();
  form->PlotGrid();
  form->LoadsButton->click();
  ASSERT_EQ(form->LoadsShown(), 1);
  EXPECT_TRUE(BoundsOf(form->PlotImage(), form->PlotImage().rect(), IsLaneTint).isEmpty());

  run.laneLoad = LaneLoadRequest{.pressure = 2, .width = 3};
  Analyse();
  form->LoadsButton->click();
  ASSERT_EQ(form->LoadsShown(), 1);
  const QRect tint = BoundsOf(form->PlotImage(), form->PlotImage().rect(), IsLaneTint);
  EXPECT_GT(tint.width(), form->PlotImage().width() / 3);
  EXPECT_GT(tint.height(), 5);
  EXPECT_GT(DiscPixels(), 0);

  platform.fileNames.push_back(PathOf("lane.png"));
  form->PictureButton->click();
  QImage saved(QString::fromStdString(PathOf("lane.png")));
  ASSERT_FALSE(saved.isNull());
  EXPECT_GT(BoundsOf(saved, saved.rect(), IsLaneTint).width(), saved.width() / 3);
}

TEST_F(PlotLoadsTest, TheNodeFileChangedSinceTheRunIsAChangedJob) {
  Analyse();
  form->PlotGrid();
  WriteFile("GRID.NOD", PlotNodeFileText() + "999 50 50 0\n");
  form->LoadsButton->click();
  EXPECT_EQ(form->LoadsShown(), 0);
}

// The lane load and contact patches kept beside the job (GRID.lanes) are read by every run of
// the job: written, edited by hand or removed since the run, the plan is no longer the job's.
TEST_F(PlotLoadsTest, TheLaneLoadsKeptBesideTheJobChangedSinceTheRunAreAChangedJob) {
  struct Row {
    const char* name;
    std::optional<std::string> atRun, now;  // GRID.lanes; nothing: no such file
    bool current;
  };
  const std::string lane = "MELDORAN AREA LOADS 1\r\nLANE 2 3\r\n";
  const std::vector<Row> rows = {
      {"kept as it was", lane, lane, true},
      {"none at the run and none now", std::nullopt, std::nullopt, true},
      {"written after the run", std::nullopt, lane, false},
      {"edited by hand", lane, "MELDORAN AREA LOADS 1\r\nLANE 2 4\r\n", false},
      {"contact patches added", lane, lane + "CONTACT PATCHES\r\n", false},
      {"removed", lane, std::nullopt, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove(PathOf("GRID.lanes"));
    if (row.atRun) WriteFile("GRID.lanes", *row.atRun);
    Analyse();
    form->PlotGrid();
    form->LoadsButton->click();
    ASSERT_EQ(form->LoadsShown(), 1);
    std::filesystem::remove(PathOf("GRID.lanes"));
    if (row.now) WriteFile("GRID.lanes", *row.now);
    form->CheckLoadPlanShown();
    const QRect strip(0, 0, kAreaWidth, 8);
    EXPECT_EQ(BoundsOf(form->PlotImage(), strip, IsStaleStrip).isEmpty(), row.current);
    form->PlotGrid();
    form->LoadsButton->click();
    EXPECT_EQ(form->LoadsShown(), row.current ? 1 : 0);
  }
}

// An ADVERSE line beside the job loads its position's lane where the ordinates of the file it
// names have the line's sign, so that file changed since the run changes the job's loads too.
TEST_F(PlotLoadsTest, TheOrdinateFileAnAdverseLineNamesChangedSinceTheRunIsAChangedJob) {
  struct Row {
    const char* name;
    std::optional<std::string> now;  // ord.csv; nothing: no such file
    bool current;
  };
  const auto ordinates = [](int sign) {
    std::string text = "node,M\n";
    for (int n : {101, 102, 103, 104, 105, 106, 107, 7, 109, 110, 111, 112, 113, 114, 115}) {
      text += std::to_string(n) + "," + std::to_string(sign) + "\n";
    }
    return text;
  };
  WriteFile("GRID.lanes", "MELDORAN AREA LOADS 1\r\nLANE 2 3\r\nADVERSE 1 MAX M ord.csv\r\n");
  const std::vector<Row> rows = {
      {"kept as it was", ordinates(1), true},
      {"its signs turned", ordinates(-1), false},
      {"removed", std::nullopt, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WriteFile("ord.csv", ordinates(1));
    Analyse();
    form->PlotGrid();
    form->LoadsButton->click();
    ASSERT_EQ(form->LoadsShown(), 1);
    std::filesystem::remove(PathOf("ord.csv"));
    if (row.now) WriteFile("ord.csv", *row.now);
    form->PlotGrid();
    form->LoadsButton->click();
    EXPECT_EQ(form->LoadsShown(), row.current ? 1 : 0);
  }
}

TEST_F(PlotLoadsTest, PageKeysStepThePositionsOfTheLoadPlan) {
  Analyse();
  form->PlotGrid();
  form->LoadsButton->click();
  ASSERT_EQ(form->LoadsShown(), 1);
  QTest::keyClick(form.get(), Qt::Key_PageDown);
  QTest::keyClick(form.get(), Qt::Key_PageDown);
  EXPECT_EQ(form->LoadsShown(), 3);
  EXPECT_EQ(form->PositionEdit->text(), QStringLiteral("3"));
  QTest::keyClick(form.get(), Qt::Key_PageDown);  // beyond the last: stays on it
  EXPECT_EQ(form->LoadsShown(), 3);
  QTest::keyClick(form.get(), Qt::Key_PageUp);
  EXPECT_EQ(form->LoadsShown(), 2);
  form->WheelPos->click();  // the grid plot again, with the wheels of position 2
  EXPECT_EQ(form->LoadsShown(), 0);
  EXPECT_EQ(DiscPixels(), 0);
}

TEST_F(PlotLoadsTest, SavePictureWritesTheKindItsEndingNamesAtAFixedSize) {
  Analyse();
  form->PlotGrid();
  form->LoadsButton->click();
  struct Row {
    const char* name;
    const char* magic;
  } rows[] = {{"plan.svg", "<?xml"}, {"plan.PNG", "\x89PNG"}, {"plan.pdf", "%PDF"}};
  for (const Row& row : rows) {
    platform.fileNames.push_back(PathOf(row.name));
    form->PictureButton->click();
    const std::string bytes = ReadFile(row.name);
    EXPECT_EQ(bytes.rfind(row.magic, 0), 0u) << row.name;
  }
  EXPECT_NE(ReadFile("plan.svg").find("width=\"1600\" height=\"1000\""), std::string::npos);
  const QImage png(QString::fromStdString(PathOf("plan.PNG")));
  EXPECT_EQ(png.size(), QSize(1600, 1000));
  form->resize(300, 200);
  platform.fileNames.push_back(PathOf("small.svg"));
  form->PictureButton->click();
  EXPECT_EQ(ReadFile("small.svg"), ReadFile("plan.svg"));
  EXPECT_TRUE(platform.Texts(BoxKind::Error).empty());
}

TEST_F(PlotLoadsTest, AnUnwritablePictureOrAnUnknownEndingWritesNothingAndSaysWhy) {
  Analyse();
  form->PlotGrid();
  form->LoadsButton->click();
  platform.fileNames.push_back(PathOf("missing/plan.svg"));
  form->PictureButton->click();
  ASSERT_EQ(platform.Texts(BoxKind::Error).size(), 1u);
  EXPECT_EQ(platform.Texts(BoxKind::Error)[0].rfind("Cannot write file", 0), 0u);
  platform.fileNames.push_back(PathOf("plan.txt"));
  form->PictureButton->click();
  ASSERT_FALSE(platform.Texts(BoxKind::Message).empty());
  EXPECT_NE(platform.Texts(BoxKind::Message).back().find(".svg, .png or .pdf"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(PathOf("plan.txt")));
}

TEST_F(PlotLoadsTest, ThePrintedPageCarriesTheLoadPlanWhenItIsShown) {
  Analyse();
  form->PlotGrid();
  QImage before(1200, 1650, QImage::Format_RGB32);
  before.fill(Qt::white);
  form->PrintPlot(before);
  form->LoadsButton->click();
  QImage with(1200, 1650, QImage::Format_RGB32);
  with.fill(Qt::white);
  form->PrintPlot(with);
  EXPECT_TRUE(BoundsOf(before, before.rect(), IsDiscFill).isEmpty());
  EXPECT_FALSE(BoundsOf(with, with.rect(), IsDiscFill).isEmpty());
}

}  // namespace
}  // namespace meldoran
