// The pictures of the README, drawn offscreen into PNG files on every run: the main window
// holding a report, the two option dialogs, the progress window, the editor with a job file,
// its find dialog, the TextFile menu and the printing font dialog, the data forms and the
// vehicle library, the search for governing positions, the plot window and its printed page, and the help window. They go to
// $MELDORAN_SCREENSHOT_DIR when set (docs/screenshots is made that way), else to the folder
// screenshots of the build; the help's pictures of the library vehicles go to
// $MELDORAN_HELP_PICTURE_DIR (docs/help), else to help-pictures of the build, with the search
// window that the help's page on the search shows. Each scene is
// checked to be what its picture claims, with no box shown on the way, and each picture must
// show something: a window that draws nothing would be one flat colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "app/main_window.h"
#include "app/progress_form.h"
#include "common/number_text.h"
#include "editor/find_replace.h"
#include "editor/font_dialog.h"
#include "editor/text_printer.h"
#include "forms/disk_opt_form.h"
#include "forms/job_form.h"
#include "forms/out_opt_form.h"
#include "forms/position_form.h"
#include "forms/search_form.h"
#include "forms/vehicle_library_form.h"
#include "forms/wheel_form.h"
#include "forms/wheel_layout_picture.h"
#include "help/help_window.h"
#include "job/job_file.h"
#include "plot/plot_form.h"
#include "tests/support/qt_temp_folder.h"
#include "tests/support/scripted_platform.h"
#include "vehicles/vehicle_library.h"
#include "vehicles/vehicles.h"
#include "vehicles/wheel_layout.h"

namespace meldoran {
namespace {

class PictureMainForm : public MainWindow {
 public:
  using MainWindow::MainWindow;

 protected:
  int ShowModal(QDialog&) override { return QDialog::Accepted; }
  void Terminate() override {}
};

// The folder named by variable, else the folder fallback of the build.
QString FolderOf(const char* variable, const char* fallback) {
  const char* folder = std::getenv(variable);
  const QString path = folder != nullptr && *folder != '\0'
                           ? QString::fromLocal8Bit(folder)
                           : QString(MELDORAN_BIN_DIR) + "/../" + fallback;
  QDir().mkpath(path);
  return path;
}
QString PictureFolder() { return FolderOf("MELDORAN_SCREENSHOT_DIR", "screenshots"); }
QString HelpPictureFolder() { return FolderOf("MELDORAN_HELP_PICTURE_DIR", "help-pictures"); }

// Whether the picture holds more than a few colours.
bool ShowsSomething(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  }
  return colours.size() > 8;
}

void Save(const QImage& image, const QString& name, const QString& folder = PictureFolder()) {
  ASSERT_FALSE(image.isNull()) << name.toStdString();
  EXPECT_TRUE(ShowsSomething(image)) << name.toStdString();
  EXPECT_TRUE(image.save(folder + "/" + name + ".png")) << name.toStdString();
}

// Shows the window and grabs it, whole, into NAME.png.
void Picture(QWidget& window, const QString& name) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << name.toStdString();
  // Texts changed since the last showing have their room before the picture is taken.
  if (QLayout* layout = window.layout()) layout->activate();
  const QImage image = window.grab().toImage();
  EXPECT_EQ(image.size(), window.size() * window.devicePixelRatio()) << name.toStdString();
  Save(image, name);
}

class ScreenshotTest : public ::testing::Test {
 protected:
  ScreenshotTest() : previousFolder_(QDir::currentPath()) {
    const std::string example = std::string(MELDORAN_EXAMPLES_DIR) + "/t44-two-lane";
    for (const auto& entry : std::filesystem::directory_iterator(example)) {
      std::filesystem::copy_file(
          entry.path(), folder_.path().toStdString() + "/" + entry.path().filename().string());
    }
    QDir::setCurrent(folder_.path());
    platform_.now = DateTime{2026, 12, 21, 1, 10, 59, 11};
    form_ = std::make_unique<PictureMainForm>(job_, platform_.platform());
    form_->resize(900, 600);
  }
  ~ScreenshotTest() override {
    EXPECT_TRUE(platform_.shown.empty()) << platform_.shown.front().text;
    form_.reset();
    QDir::setCurrent(previousFolder_);
  }

  void OpenJob() {
    platform_.fileNames.push_back(JobPath());
    form_->OpenJob->trigger();
    ASSERT_TRUE(job_.state.JobOpen);
  }

  std::string JobPath() const { return folder_.path().toStdString() + "/t44.grd"; }

  QtTempFolder folder_;
  QString previousFolder_;
  Job job_;
  ScriptedPlatform platform_;
  std::unique_ptr<PictureMainForm> form_;
};

TEST_F(ScreenshotTest, MainWindowWithAReportAndTheRunWindows) {
  OpenJob();
  emit form_->Analyse->aboutToShow();
  form_->ScreenOut->trigger();
  ASSERT_NE(form_->Memo->toPlainText().indexOf("NORMAL TERMINATION."), -1);
  Picture(*form_, "main-window-report");
  EXPECT_EQ(form_->Progress->PercentGauge->value(), 100);
  Picture(*form_->Progress, "run-progress");
  Picture(*form_->OutOptForm, "run-output-options");
  form_->OutOptForm->hide();
  form_->DiskOptForm->FormActivate();
  Picture(*form_->DiskOptForm, "run-disk-options");
  form_->DiskOptForm->hide();
}

TEST_F(ScreenshotTest, EditorWithAJobFileAndTheFindDialog) {
  emit form_->TextFile->aboutToShow();
  platform_.fileNames.push_back(JobPath());
  form_->OpenFile->trigger();
  ASSERT_EQ(form_->TextFileName().toStdString(), JobPath());
  ASSERT_TRUE(form_->Memo->toPlainText().startsWith("Two-lane road bridge"));
  Picture(*form_, "editor-job-file");
  form_->Find->trigger();
  form_->FindReplaceDialogs->FindWindow->SetFindText("T44");
  ASSERT_EQ(form_->FindReplaceDialogs->FindWindow->FindText(), "T44");
  Picture(*form_->FindReplaceDialogs->FindWindow, "editor-find-dialog");
  form_->FindReplaceDialogs->CloseDialogs();
}

// The data forms over a job of their own: a RECT deck, a T44 truck and all fifteen positions.
TEST_F(ScreenshotTest, DataForms) {
  Job job;
  SetJobDefaults(job.data);
  job.data.JobTitle = "Bridge over the Ouse, 3-span deck";
  job.data.NodeFileName = "OUSE3SPN.NOD";
  job.data.VehicleName = "T44 TRUCK";
  job.data.GridPattern = kRectPattern;
  const int corners[] = {1, 11, 121, 111};
  for (int i = 0; i < 4; ++i) job.data.CornerNode[i + 1] = static_cast<Count>(corners[i]);
  job.data.VehicleType = kT44Truck;
  job.data.VehicleParam = 5.0L;
  job.data.LoadFactor = 1.2L;
  GenerateT44(job.data, 5.0L);
  job.data.PositionCount = 15;
  for (int p = 1; p <= 15; ++p) {
    job.data.LoadTitle[p] = "Lane 1 step " + IntText(p);
    job.data.LoadCaseNo[p] = static_cast<Count>(100 + p);
    job.data.PosX[p] = -12.0L + 2.5L * (p - 1);
    job.data.PosY[p] = 3.25L;
    job.data.PosAngle[p] = p > 10 ? 15.0L : 0.0L;
  }
  JobForm jobForm(job, platform_);
  jobForm.LoadFromJob();
  EXPECT_EQ(jobForm.TitleEdit->text(), "Bridge over the Ouse, 3-span deck");
  Picture(jobForm, "forms-job");
  WheelForm wheelForm(job, platform_);
  wheelForm.LoadFromJob();
  Picture(wheelForm, "forms-wheels");
  PositionForm positionForm(job, platform_);
  positionForm.LoadFromJob();
  EXPECT_EQ(positionForm.NumCases->text(), "15");
  Picture(positionForm, "forms-position");
}

// The Library... of the Wheel loads form, on the M1600 and on the HL-93 truck.
TEST_F(ScreenshotTest, VehicleLibraryDialog) {
  VehicleLibraryForm library;
  library.SelectVehicle(0);
  EXPECT_EQ(std::string(library.Chosen().name), "M1600");
  Picture(library, "forms-vehicle-library");
  library.SelectVehicle(5);
  library.ParamValue->setText("6.5");
  EXPECT_EQ(std::string(library.Chosen().name), "HL93-TRUCK");
  Picture(library, "forms-vehicle-library-hl93");
}

// The search for governing positions over the example influence-search: the ordinates from
// CalculiX's .dat file, its two responses, the lattice and both angles, searched to the end.
TEST_F(ScreenshotTest, SearchWindowWithItsExtremes) {
  const std::string example = std::string(MELDORAN_EXAMPLES_DIR) + "/influence-search/";
  for (const char* name : {"bridge.grd", "DECK30.NOD", "model-unit.dat"}) {
    std::filesystem::copy_file(example + name, folder_.path().toStdString() + "/" + name);
  }
  Job job;
  ASSERT_FALSE(ReadJobFile(job, platform_, folder_.path().toStdString() + "/bridge.grd").failed);
  SearchForm search(job, platform_.platform());
  search.LoadFromJob(folder_.path().toStdString());
  search.OrdinateEdit->setText("model-unit.dat");
  search.ResponsesEdit->setText("MID=U3@33 LEFT=RF3@1+14+27+40+53+66");
  search.RangeEdit->setText("-10,0.25,161,0,0.25,41");
  search.SearchBtn->click();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (search.Searching() && std::chrono::steady_clock::now() < deadline) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_FALSE(search.Searching()) << "the search did not end";
  QApplication::processEvents();
  ASSERT_EQ(search.ResultsTable->rowCount(), 4);
  EXPECT_EQ(search.ResultsTable->item(0, 0)->text(), "MID");
  EXPECT_EQ(search.Progress->value(), 1000);
  EXPECT_TRUE(search.FillBtn->isEnabled());
  search.resize(search.sizeHint().width(), 460);
  Picture(search, "search-window");
  // The help's page on the search shows it too.
  Save(search.grab().toImage(), "search-window", HelpPictureFolder());
}

// The help's pictures: the layout of every library vehicle at its standard parameter, named
// vehicle-NAME.png as the help pages show them.
TEST_F(ScreenshotTest, LibraryVehicleLayoutsOfTheHelp) {
  for (const StandardVehicle* vehicle : LibraryVehicles()) {
    const long double parameter = vehicle->parameter ? vehicle->parameter->standard : 0;
    JobData data;
    FillLibraryVehicle(data, *vehicle, parameter);
    ASSERT_GT(data.WheelCount, 0) << vehicle->name;
    LayoutPictureLabels labels;
    if (vehicle->parameter) {
      labels = {vehicle->parameter->spacing,
                QString::fromStdString(std::string(vehicle->parameter->name))};
    }
    QImage image(560, 180, QImage::Format_RGB32);
    QPainter painter(&image);
    DrawWheelLayout(painter, QRectF(image.rect()), WheelLayoutOf(data), labels);
    painter.end();
    const QString name = QString::fromStdString(std::string(vehicle->name)).toLower();
    Save(image, "vehicle-" + name, HelpPictureFolder());
  }
}

// The grid of the example with its node numbers and the wheels of position 4 (turning at
// 15 degrees), on the screen and on a printed page of 8.5 by 11 inches.
TEST_F(ScreenshotTest, PlotWindowAndItsPrintedPage) {
  OpenJob();
  form_->Plot->trigger();
  PlotForm& plot = *form_->PlotForm;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
  plot.NodeNum->click();
  plot.PositionEdit->setText("4");
  plot.WheelPos->click();
  const QImage& drawn = plot.PlotImage();
  bool wheels = false;
  for (int y = 0; y < drawn.height() && !wheels; ++y) {
    for (int x = 0; x < drawn.width() && !wheels; ++x)
      wheels = drawn.pixel(x, y) == qRgb(0, 0, 255);
  }
  EXPECT_TRUE(wheels) << "no wheel drawn";
  Picture(plot, "plot-window");

  // Printed at 300 dots an inch, as a printer has it, and shown at 100.
  QImage page(2550, 3300, QImage::Format_RGB32);
  page.setDotsPerMeterX(11811);
  page.setDotsPerMeterY(11811);
  page.fill(Qt::white);
  plot.PrintPlot(page);
  Save(page.scaled(850, 1100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), "plot-print");
}

// The load plan of position 5 (the truck across the deck, four wheels off it) after a screen
// run, in the window, and as the PDF that Save Picture writes, turned into a picture by
// pdftoppm as a PDF viewer shows it.
TEST_F(ScreenshotTest, LoadPlanWindowAndItsPdf) {
  OpenJob();
  emit form_->Analyse->aboutToShow();
  form_->ScreenOut->trigger();
  form_->Plot->trigger();
  PlotForm& plot = *form_->PlotForm;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
  plot.resize(900, 560);
  plot.PositionEdit->setText("5");
  plot.LoadsButton->click();
  ASSERT_EQ(plot.LoadsShown(), 5);
  Picture(plot, "plot-load-plan");

  const std::string pdf = folder_.path().toStdString() + "/plan.pdf";
  platform_.fileNames.push_back(pdf);
  plot.PictureButton->click();
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string png = folder_.path().toStdString() + "/plan-page";
  const std::string command = "pdftoppm -png -r 50 -singlefile '" + pdf + "' '" + png + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  Save(QImage(QString::fromStdString(png + ".png")), "load-plan-pdf");
}

TEST_F(ScreenshotTest, HelpWindowContentsAndIndex) {
  form_->HelpContents->trigger();
  form_->HelpWindow->resize(900, 620);
  EXPECT_GT(form_->HelpWindow->ContentsTree->topLevelItemCount(), 0);
  Picture(*form_->HelpWindow, "help-contents");
  form_->SearchHelp->trigger();
  form_->HelpWindow->SearchEdit->setText("node");
  QApplication::processEvents();
  EXPECT_GT(form_->HelpWindow->IndexList->count(), 0);
  form_->HelpWindow->ShowTopic("node-file.html");
  EXPECT_EQ(form_->HelpWindow->Browser->source().fileName(), "node-file.html");
  Picture(*form_->HelpWindow, "help-index");
}

TEST_F(ScreenshotTest, FontDialogAndTheMenusWithTheirKeys) {
  FontDialog fonts(DefaultPrintingFont(), Qt::black, form_.get());
  Picture(fonts, "text-font-dialog");
  form_->show();
  emit form_->TextFile->aboutToShow();
  form_->TextFile->popup(form_->mapToGlobal(QPoint(60, 24)));
  Picture(*form_->TextFile, "menu-textfile");
  form_->TextFile->close();
}

TEST_F(ScreenshotTest, AnalyseMenuWithExportNodeLoadsAndItsHelpPage) {
  platform_.fileNames.push_back(JobPath());
  form_->OpenJob->trigger();
  form_->show();
  emit form_->Analyse->aboutToShow();
  form_->Analyse->popup(form_->mapToGlobal(QPoint(300, 24)));
  Picture(*form_->Analyse, "menu-analyse");
  form_->Analyse->close();
  form_->HelpContents->trigger();
  form_->HelpWindow->resize(900, 620);
  form_->HelpWindow->ShowTopic("export.html#rules");
  Picture(*form_->HelpWindow, "help-export");
}

TEST_F(ScreenshotTest, HelpPageOfTheVehicleLibrary) {
  form_->HelpContents->trigger();
  form_->HelpWindow->resize(900, 620);
  form_->HelpWindow->ShowTopic("vehicle-library.html#m1600");
  Picture(*form_->HelpWindow, "help-vehicle-library");
}

}  // namespace
}  // namespace meldoran
