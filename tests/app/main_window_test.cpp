// The main window driven through its menus: menus are opened by their aboutToShow signal and
// items chosen by triggering them, every box and file dialog is answered by ScriptedPlatform,
// and modal windows are handed to the test instead of being shown.
#include "app/main_window.h"
#include "forms/lane_load_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/progress_form.h"
#include "editor/find_replace.h"
#include "editor/font_dialog.h"
#include "editor/text_files.h"
#include "editor/text_printer.h"
#include "forms/data_entry_form.h"
#include "forms/disk_opt_form.h"
#include "forms/job_form.h"
#include "forms/out_opt_form.h"
#include "forms/position_form.h"
#include "forms/search_form.h"
#include "forms/vehicle_library_form.h"
#include "forms/wheel_form.h"
#include "help/help_topics.h"
#include "help/help_window.h"
#include "plot/plot_form.h"
#include "tests/support/qt_temp_folder.h"
#include "tests/support/scripted_platform.h"
#include "widgets/qt_platform.h"
#include "widgets/string_grid.h"

namespace meldoran {
namespace {

class TestMainForm : public MainWindow {
 public:
  using MainWindow::MainWindow;

  // Runs in place of every modal showing; the default closes the window at once.
  std::function<int(QDialog&)> onModal;
  std::vector<std::string> modalShown;
  int terminations = 0;

 protected:
  int ShowModal(QDialog& dialog) override {
    modalShown.push_back(dialog.metaObject()->className());
    return onModal ? onModal(dialog) : QDialog::Rejected;
  }
  void Terminate() override { ++terminations; }
};

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// A job whose corner node 99 is not in the node file: the run stops at the corner check.
const char* const kMissingCornerJob =
    "Missing corner\r\nDECK1.NOD\r\nRECT\r\n1  5  25  99  0\r\nTRUCK\r\n"
    "    0       0.00000       1.00000      1\r\n    50.000       0.000       0.000\r\n"
    "Lane\r\n    1       2.500       1.20000       0.000\r\nSTOP\r\n";

class MainWindowTest : public ::testing::Test {
 public:
  MainWindowTest() : previousFolder_(QDir::currentPath()) {
    QDir::setCurrent(folder_.path());
    for (const char* name : {"deck1.grd", "DECK1.NOD"}) {
      std::filesystem::copy_file(std::string(MELDORAN_EXAMPLES_DIR) + "/deck1/" + name, Path(name));
    }
    form_ = std::make_unique<TestMainForm>(job_, platform_.platform());
  }
  ~MainWindowTest() override {
    form_.reset();
    QDir::setCurrent(previousFolder_);
  }

  std::string Path(const std::string& name) const {
    return QDir(folder_.path()).filePath(QString::fromStdString(name)).toStdString();
  }

  TestMainForm& Form() { return *form_; }

  // Opens a menu of the bar as the user does; it must be enabled.
  void OpenMenu(QMenu* menu) {
    ASSERT_TRUE(menu->menuAction()->isEnabled()) << menu->objectName().toStdString();
    emit menu->aboutToShow();
  }
  // Opens the menu and chooses the item; both must be enabled.
  void Choose(QMenu* menu, QAction* item) {
    OpenMenu(menu);
    ASSERT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    item->trigger();
  }
  void OpenJobFile(const std::string& path) {
    platform_.fileNames.push_back(path);
    Choose(Form().Job, Form().OpenJob);
  }
  void OpenDeck() { OpenJobFile(Path("deck1.grd")); }

  std::vector<std::string> Confirms() const { return platform_.Texts(BoxKind::Confirm); }
  std::string Hint() { return Form().TipEdit->text().toStdString(); }
  std::string Memo() { return Form().Memo->toPlainText().toStdString(); }

  QtTempFolder folder_;
  QString previousFolder_;
  Job job_;
  ScriptedPlatform platform_;
  std::unique_ptr<TestMainForm> form_;
};

// ---------------------------------------------------------------------------------------
// Start-up

TEST_F(MainWindowTest, StartsWithItsHintFortyEmptyLinesAndTheJobDefaults) {
  EXPECT_EQ(Hint(), "Open Job for Data input or Analysis or Text File for editing");
  EXPECT_TRUE(Form().TipEdit->isReadOnly());
  EXPECT_EQ(Form().Memo->document()->blockCount(), 40);
  EXPECT_EQ(Memo(), std::string(39, '\n'));
  EXPECT_FALSE(Form().Memo->document()->isModified());
  EXPECT_EQ(Form().Memo->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(Form().Memo->font().pointSize(), 8);
  EXPECT_TRUE(Form().Memo->font().fixedPitch());
  EXPECT_EQ(job_.data.JobTitle.str(), "My Job");
  EXPECT_EQ(job_.data.VehicleName.str(), "TRUCK");
  EXPECT_FALSE(job_.state.JobOpen);
}

TEST_F(MainWindowTest, MenuBarCarriesTheCaptionsAndShortcuts) {
  QStringList bar;
  for (QAction* action : Form().menuBar()->actions()) bar << action->text();
  EXPECT_EQ(bar.join("|").toStdString(), "&Job|&TextFile|&Edit|&Data Forms|Anal&yse|&Plot|&Help");
  struct Item {
    QAction* action;
    const char* caption;
    const char* shortcut;
  };
  const std::vector<Item> items = {
      {Form().NewJob, "&New", ""},
      {Form().OpenJob, "&Open", "Ctrl+O"},
      {Form().SaveJob, "&Save", "Ctrl+S"},
      {Form().JobSaveAs, "Save &As", ""},
      {Form().JobClose, "&Close", ""},
      {Form().ExitJob, "E&xit", ""},
      {Form().OpenFile, "&Open...", "Ctrl+O"},
      {Form().SaveFile, "&Save", "Ctrl+S"},
      {Form().SaveAsFile, "Sa&ve As...", ""},
      {Form().TextFonts, "&Fonts", ""},
      {Form().PrintText, "&Print", "Ctrl+P"},
      {Form().CloseTextFile, "&Close", ""},
      {Form().ExitFile, "E&xit", ""},
      {Form().Undo, "&Undo", "Ctrl+Z"},
      {Form().Cut, "Cu&t", "Ctrl+X"},
      {Form().Copy, "&Copy", "Ctrl+C"},
      {Form().Paste, "&Paste", "Ctrl+V"},
      {Form().Find, "&Find...", "Ctrl+F"},
      {Form().Replace, "R&eplace...", ""},
      {Form().GridData, "&Grid Data", ""},
      {Form().WheelLoads, "&Wheel Loads", ""},
      {Form().Positions, "&Position", ""},
      {Form().ScreenOut, "Output to &Screen", ""},
      {Form().DiskOut, "Output to &Disk", ""},
      {Form().ExportOut, "&Export Node Loads...", ""},
      {Form().LaneLoad, "&Lane Load...", ""},
      {Form().HelpContents, "&Contents", ""},
      {Form().SearchHelp, "&Search for Help On...", ""},
      {Form().About, "&About...", ""},
  };
  for (const Item& item : items) {
    EXPECT_EQ(item.action->text().toStdString(), item.caption);
    EXPECT_EQ(item.action->shortcut().toString().toStdString(), item.shortcut) << item.caption;
  }
}

// Alt and a menu's letter open the menu and leave it open, also where opening it enables or
// disables other items of the bar (TextFile: Job and Plot off, Edit on), with the states its
// opening sets; the right arrow key goes on to the next menu the bar offers then.
TEST_F(MainWindowTest, AltAndAMenusLetterOpenTheMenu) {
  struct Row {
    const char* name;
    bool jobOpen;
    Qt::Key letter;
    QMenu* MainWindow::*menu;
    QMenu* MainWindow::*next;  // after the right arrow key; nullptr: not tried
  };
  const std::vector<Row> rows = {
      {"Job", false, Qt::Key_J, &MainWindow::Job, &MainWindow::TextFile},
      {"TextFile", false, Qt::Key_T, &MainWindow::TextFile, &MainWindow::Edit},
      {"Help", false, Qt::Key_H, &MainWindow::Help, nullptr},
      {"Job with a job open", true, Qt::Key_J, &MainWindow::Job, &MainWindow::DataForms},
      {"Data Forms", true, Qt::Key_D, &MainWindow::DataForms, nullptr},
      {"Analyse", true, Qt::Key_Y, &MainWindow::Analyse, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    form_ = std::make_unique<TestMainForm>(job_, platform_.platform());
    Form().setGeometry(0, 0, 1000, 700);
    Form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
    if (row.jobOpen) OpenDeck();
    QMenu* menu = Form().*row.menu;
    QTest::keyClick(&Form(), row.letter, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), menu);
    EXPECT_TRUE(menu->isVisible());
    if (menu == Form().TextFile) {
      EXPECT_FALSE(Form().Job->menuAction()->isEnabled());
      EXPECT_FALSE(Form().Plot->isEnabled());
      EXPECT_TRUE(Form().Edit->menuAction()->isEnabled());
    }
    if (row.next != nullptr) {
      QTest::keyClick(menu, Qt::Key_Right);
      EXPECT_EQ(QApplication::activePopupWidget(), Form().*row.next);
    }
    if (QWidget* open = QApplication::activePopupWidget()) open->close();
  }
}

// ---------------------------------------------------------------------------------------
// The three ways of working: each row is the state right after its event; Same is unchanged.

enum class Want { On, Off, Same };

struct MenuState {
  std::array<bool, 10> enabled;  // Job NewJob OpenJob JobClose ExitJob TextFile Edit
                                 // DataForms Analyse Plot
  bool jobOpen;
};

MenuState StateOf(MainWindow& form) {
  return MenuState{{form.Job->menuAction()->isEnabled(), form.NewJob->isEnabled(),
                    form.OpenJob->isEnabled(), form.JobClose->isEnabled(),
                    form.ExitJob->isEnabled(), form.TextFile->menuAction()->isEnabled(),
                    form.Edit->menuAction()->isEnabled(), form.DataForms->menuAction()->isEnabled(),
                    form.Analyse->menuAction()->isEnabled(), form.Plot->isEnabled()},
                   form.CurrentJob().state.JobOpen};
}

struct EventRow {
  const char* name;
  std::function<void(MainWindowTest&)> before;
  std::function<void(MainWindowTest&)> event;
  std::array<Want, 10> want;
  Want jobOpen;
};

class MenuTableTest : public MainWindowTest, public ::testing::WithParamInterface<int> {
 public:
  static const std::vector<EventRow>& Rows();
  // Public doors for the rows.
  void DoOpen() { OpenDeck(); }
  void DoNew(bool confirm) {
    platform_.fileNames.push_back(confirm ? std::optional<std::string>(Path("NEW.GRD"))
                                          : std::nullopt);
    Choose(Form().Job, Form().NewJob);
  }
  void DoMenu(QMenu* menu) { OpenMenu(menu); }
  void DoChoose(QMenu* menu, QAction* item) { Choose(menu, item); }
  TestMainForm& F() { return Form(); }
};

constexpr Want On = Want::On;
constexpr Want Off = Want::Off;
constexpr Want Same = Want::Same;

const std::vector<EventRow>& MenuTableTest::Rows() {
  static const std::vector<EventRow> rows = {
      {"StartUp",
       [](MainWindowTest&) {},
       [](MainWindowTest&) {},
       {On, On, On, On, On, On, Off, Off, Off, Off},
       Off},
      {"JobOpenFileChosen",
       [](MainWindowTest&) {},
       [](MainWindowTest& t) { static_cast<MenuTableTest&>(t).DoOpen(); },
       {Same, Off, Same, On, Off, Off, Same, On, On, On},
       On},
      {"JobNewNameConfirmed",
       [](MainWindowTest&) {},
       [](MainWindowTest& t) { static_cast<MenuTableTest&>(t).DoNew(true); },
       {Same, Same, Off, On, Off, Off, Same, On, Off, Off},
       On},
      {"JobNewCancelled",
       [](MainWindowTest& t) {
         auto& m = static_cast<MenuTableTest&>(t);
         m.DoOpen();
         m.DoChoose(m.F().Job, m.F().JobClose);
       },
       [](MainWindowTest& t) { static_cast<MenuTableTest&>(t).DoNew(false); },
       {Same, Same, Same, On, Same, Same, Same, Same, Off, Off},
       Same},
      {"DataFormsMenuOpened",
       [](MainWindowTest& t) { static_cast<MenuTableTest&>(t).DoOpen(); },
       [](MainWindowTest& t) {
         auto& m = static_cast<MenuTableTest&>(t);
         m.DoMenu(m.F().DataForms);
       },
       {Same, Same, Off, Same, Same, Same, Same, Same, Off, On},
       Same},
      {"JobCloseNotCancelled",
       [](MainWindowTest& t) {
         auto& m = static_cast<MenuTableTest&>(t);
         m.DoOpen();
         m.DoMenu(m.F().DataForms);
       },
       [](MainWindowTest& t) {
         auto& m = static_cast<MenuTableTest&>(t);
         m.DoChoose(m.F().Job, m.F().JobClose);
       },
       {Same, On, On, Off, On, On, Same, Off, Off, Off},
       Off},
      {"TextFileMenuOpened",
       [](MainWindowTest&) {},
       [](MainWindowTest& t) {
         auto& m = static_cast<MenuTableTest&>(t);
         m.DoMenu(m.F().TextFile);
       },
       {Off, Same, Same, Same, Same, Same, On, Off, Off, Off},
       Same},
      {"TextFileClose",
       [](MainWindowTest& t) {
         auto& m = static_cast<MenuTableTest&>(t);
         m.DoMenu(m.F().TextFile);
       },
       [](MainWindowTest& t) {
         auto& m = static_cast<MenuTableTest&>(t);
         m.DoChoose(m.F().TextFile, m.F().CloseTextFile);
       },
       {On, Same, Same, Same, Same, Same, Off, Same, Same, Same},
       Same},
  };
  return rows;
}

TEST_P(MenuTableTest, StateAfterEvent) {
  const EventRow& row = Rows()[GetParam()];
  row.before(*this);
  const MenuState before = StateOf(Form());
  row.event(*this);
  const MenuState after = StateOf(Form());
  const char* names[] = {"Job",      "NewJob", "OpenJob",   "JobClose", "ExitJob",
                         "TextFile", "Edit",   "DataForms", "Analyse",  "Plot"};
  for (std::size_t i = 0; i < after.enabled.size(); ++i) {
    const bool expected = row.want[i] == Want::Same ? before.enabled[i] : row.want[i] == On;
    EXPECT_EQ(after.enabled[i], expected) << row.name << ": " << names[i];
  }
  const bool expectedOpen = row.jobOpen == Want::Same ? before.jobOpen : row.jobOpen == On;
  EXPECT_EQ(after.jobOpen, expectedOpen) << row.name << ": JobOpen";
}

INSTANTIATE_TEST_SUITE_P(Events, MenuTableTest,
                         ::testing::Range(0, static_cast<int>(MenuTableTest::Rows().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(MenuTableTest::Rows()[info.param].name);
                         });

// ---------------------------------------------------------------------------------------
// Job commands

TEST_F(MainWindowTest, SaveAndSaveAsFollowWhetherAJobIsOpen) {
  OpenMenu(Form().Job);
  EXPECT_FALSE(Form().SaveJob->isEnabled());
  EXPECT_FALSE(Form().JobSaveAs->isEnabled());
  EXPECT_FALSE(Form().DataForms->menuAction()->isEnabled());
  OpenDeck();
  OpenMenu(Form().Job);
  EXPECT_TRUE(Form().SaveJob->isEnabled());
  EXPECT_TRUE(Form().JobSaveAs->isEnabled());
}

TEST_F(MainWindowTest, OpenReadsTheJobAndShowsTheLinesRead) {
  OpenDeck();
  EXPECT_EQ(job_.state.JobFileName.str(), Path("deck1.grd"));
  EXPECT_EQ(job_.data.JobTitle.str(), "Example bridge deck");
  EXPECT_EQ(Hint(), "Reading File " + Path("deck1.grd") + "  No. Lines read 11");
  EXPECT_FALSE(Form().Memo->isEnabled());
  ASSERT_EQ(platform_.dialogRequests.size(), 1u);
  const FileDialogRequest& request = platform_.dialogRequests[0];
  EXPECT_TRUE(request.mustExist);
  EXPECT_FALSE(request.refuseReadOnly);  // a read-only job opens to be looked at and run
  ASSERT_EQ(request.filters.size(), 5u);
  EXPECT_EQ(request.filters[0].description, "GRID DATA (TEXT) FILE");
  EXPECT_EQ(request.filters[0].pattern, "*.GRD");
  EXPECT_EQ(request.filters[4].pattern, "*.*");
}

TEST_F(MainWindowTest, CancelledOpenChangesNothing) {
  platform_.fileNames.push_back(std::nullopt);
  Choose(Form().Job, Form().OpenJob);
  EXPECT_FALSE(job_.state.JobOpen);
  EXPECT_EQ(Hint(), "Open Job for Data input or Analysis or Text File for editing");
}

TEST_F(MainWindowTest, FailedReadStillOpensTheJobWithTheLinesReadInTheHint) {
  WriteBytes(Path("bad.grd"), "Title\r\nDECK1.NOD\r\nSQUARE\r\n1 2 3 0\r\n");
  OpenJobFile(Path("bad.grd"));
  EXPECT_EQ(platform_.Texts(BoxKind::Abort),
            std::vector<std::string>{"Grid Pattern TRIA or RECT required in line3"});
  EXPECT_EQ(platform_.Texts(BoxKind::Message),
            std::vector<std::string>{"Error reading data after line No.   3   Close Job and "
                                     "Edit the Text data file"});
  EXPECT_TRUE(job_.state.JobOpen);
  EXPECT_TRUE(Form().Analyse->menuAction()->isEnabled());
  EXPECT_EQ(Hint(), "Reading File " + Path("bad.grd") + "  No. Lines read 3");
}

TEST_F(MainWindowTest, HintAfterOpenIsCutToEightyCharacters) {
  // A name of exactly 70 characters with the folder.
  const std::size_t folder = folder_.path().size() + 1;
  const std::string name = std::string(70 - folder - 4, 'J') + ".GRD";
  std::filesystem::copy_file(Path("deck1.grd"), Path(name));
  OpenJobFile(Path(name));
  ASSERT_EQ(job_.state.JobFileName.size(), 70u);
  const std::string full = "Reading File " + Path(name) + "  No. Lines read 11";
  EXPECT_EQ(Hint(), full.substr(0, 80));
}

TEST_F(MainWindowTest, PathLongerThanTheJobNameIsKeptRelativeNotCut) {
  const std::string name = std::string(60, 'L') + ".GRD";
  std::filesystem::copy_file(Path("deck1.grd"), Path(name));
  OpenJobFile(Path(name));
  // The folder is the current directory, so the bare name reaches the same file.
  EXPECT_EQ(job_.state.JobFileName.str(), name);
  EXPECT_EQ(job_.data.JobTitle.str(), "Example bridge deck");
}

TEST_F(MainWindowTest, NewRightAfterStartUpWritesTheFileOnlyWhenNamed) {
  Form().onModal = [](QDialog& dialog) {
    auto& jobForm = dynamic_cast<JobForm&>(dialog);
    jobForm.SaveJobDatClick();  // no job open yet: stores, writes nothing
    return QDialog::Accepted;
  };
  platform_.fileNames.push_back(Path("NEW.GRD"));
  Choose(Form().Job, Form().NewJob);
  EXPECT_EQ(Form().modalShown, std::vector<std::string>{"meldoran::JobForm"});
  EXPECT_EQ(Hint(), "Data saved in " + Path("NEW.GRD"));
  ASSERT_TRUE(Exists(Path("NEW.GRD")));
  EXPECT_EQ(ReadBytes(Path("NEW.GRD")).substr(0, 17), "My Job\r\n*.NOD\r\nTR");
  EXPECT_TRUE(job_.state.JobOpen);
}

TEST_F(MainWindowTest, NewCancelledWritesNothing) {
  platform_.fileNames.push_back(std::nullopt);
  Choose(Form().Job, Form().NewJob);
  EXPECT_EQ(Hint(), "Open Job or Text File for editing");
  EXPECT_FALSE(job_.state.JobOpen);
  EXPECT_TRUE(Form().JobClose->isEnabled());
}

TEST_F(MainWindowTest, NewWhoseFileCannotBeWrittenStillOffersClose) {
  OpenDeck();
  Choose(Form().Job, Form().JobClose);
  ASSERT_FALSE(Form().JobClose->isEnabled());
  platform_.fileNames.push_back(Path("no-such-folder/NEW.GRD"));
  Choose(Form().Job, Form().NewJob);
  ASSERT_EQ(platform_.Texts(BoxKind::Error).size(), 1u);
  EXPECT_NE(platform_.Texts(BoxKind::Error)[0].find("Cannot write file"), std::string::npos);
  EXPECT_TRUE(job_.state.JobOpen);
  EXPECT_TRUE(Form().JobClose->isEnabled());
  EXPECT_FALSE(Form().Analyse->menuAction()->isEnabled());
  EXPECT_FALSE(Form().Plot->isEnabled());

  platform_.fileNames.push_back(Path("NEW.GRD"));
  Choose(Form().Job, Form().JobSaveAs);
  EXPECT_TRUE(Exists(Path("NEW.GRD")));
  Choose(Form().Job, Form().JobClose);
  EXPECT_FALSE(job_.state.JobOpen);
}

TEST_F(MainWindowTest, AnalyseStaysDisabledOnceTheDataFormsMenuOpened) {
  OpenDeck();
  OpenMenu(Form().DataForms);
  EXPECT_FALSE(Form().Analyse->menuAction()->isEnabled());
  EXPECT_FALSE(Form().OpenJob->isEnabled());
  Choose(Form().DataForms, Form().GridData);
  OpenMenu(Form().Job);
  EXPECT_FALSE(Form().Analyse->menuAction()->isEnabled());
  Choose(Form().Job, Form().JobClose);
  OpenDeck();
  EXPECT_TRUE(Form().Analyse->menuAction()->isEnabled());
}

TEST_F(MainWindowTest, DataFormCommandsShowTheirFormsWithTheirHints) {
  OpenDeck();
  Choose(Form().DataForms, Form().GridData);
  EXPECT_EQ(Hint(), "Input Job data");
  Choose(Form().DataForms, Form().WheelLoads);
  EXPECT_EQ(Hint(), "Input wheel loads and co-ordinates");
  Choose(Form().DataForms, Form().Positions);
  EXPECT_EQ(Hint(), "Input vehicle positions on grid");
  ASSERT_EQ(Form().modalShown.size(), 3u);
  EXPECT_EQ(Form().modalShown[0], "meldoran::JobForm");
}

TEST_F(MainWindowTest, CloseAsksOnlyAfterAFormStored) {
  OpenDeck();
  Choose(Form().Job, Form().JobClose);
  EXPECT_TRUE(Confirms().empty());
  EXPECT_EQ(Hint(), "Edit a Text File, or Open Job for Analysis, or Exit");
  EXPECT_EQ(Memo(), "");

  // The Wheel loads form's Accept stores; the Job data form's Accept also writes the file
  // but leaves its flag set. Either way Close asks, and Cancel keeps the job open.
  struct Store {
    QAction* item;
    std::function<void(QDialog&)> accept;
  };
  const std::vector<Store> stores = {
      {Form().WheelLoads, [](QDialog& d) { dynamic_cast<WheelForm&>(d).SaveBtnClick(); }},
      {Form().GridData, [](QDialog& d) { dynamic_cast<JobForm&>(d).SaveJobDatClick(); }},
  };
  for (const Store& store : stores) {
    OpenDeck();
    Form().onModal = [&store](QDialog& dialog) {
      store.accept(dialog);
      return QDialog::Accepted;
    };
    Choose(Form().DataForms, store.item);
    Form().Progress->show();
    Form().PlotForm->show();
    platform_.answers.push_back(Answer::Cancel);
    Choose(Form().Job, Form().JobClose);
    EXPECT_EQ(Confirms().back(), "FILE MODIFIED?  SAVE NOW?");
    EXPECT_EQ(platform_.confirmButtons.back(), ConfirmButtons::YesNoCancel);
    EXPECT_TRUE(job_.state.JobOpen);
    EXPECT_FALSE(Form().Progress->isVisible());
    EXPECT_FALSE(Form().PlotForm->isVisible());
    platform_.answers.push_back(Answer::No);
    Choose(Form().Job, Form().JobClose);
    EXPECT_FALSE(job_.state.JobOpen);
  }
  EXPECT_EQ(Confirms().size(), 4u);
}

TEST_F(MainWindowTest, CloseWithYesSavesTheJobAndClosesIt) {
  OpenDeck();
  job_.data.JobTitle = "Changed title";
  job_.state.PositionDataSet = true;
  platform_.answers.push_back(Answer::Yes);
  Choose(Form().Job, Form().JobClose);
  EXPECT_FALSE(job_.state.JobOpen);
  EXPECT_FALSE(job_.state.PositionDataSet);
  EXPECT_EQ(ReadBytes(Path("deck1.grd")).substr(0, 15), "Changed title\r\n");
}

TEST_F(MainWindowTest, FailedSaveOnCloseKeepsTheJobOpenWithItsChanges) {
  OpenDeck();
  // A folder where the job file was: the save cannot rename its file over it.
  std::filesystem::remove(Path("deck1.grd"));
  std::filesystem::create_directory(Path("deck1.grd"));
  job_.state.WheelDataSet = true;
  platform_.answers.push_back(Answer::Yes);
  Choose(Form().Job, Form().JobClose);
  ASSERT_EQ(platform_.Texts(BoxKind::Error).size(), 1u);
  EXPECT_NE(platform_.Texts(BoxKind::Error)[0].find("Cannot write file"), std::string::npos);
  EXPECT_TRUE(job_.state.JobOpen);
  EXPECT_TRUE(job_.state.WheelDataSet);
}

// A file taken in a dialog makes its folder the current directory, where the next dialog
// opens; a save that fails or is refused leaves the folder, the names and the hint alone.
TEST_F(MainWindowTest, OnlyAFileTakenMovesTheCurrentFolder) {
  std::filesystem::create_directory(Path("elsewhere"));
  std::filesystem::create_directory(Path("saved"));
  struct Row {
    const char* name;
    QMenu* menu;
    QAction* item;
    std::string file;         // the dialog's answer
    const char* folderAfter;  // nullptr: the current folder stays
  };
  const std::vector<Row> rows = {
      {"job saved into a missing folder", Form().Job, Form().JobSaveAs,
       Path("no-such-folder/deck1.grd"), nullptr},
      {"job name too long to keep", Form().Job, Form().JobSaveAs,
       Path("saved/" + std::string(80, 'N') + ".GRD"), nullptr},
      {"results refused over the job file", Form().Analyse, Form().DiskOut, Path("deck1.grd"),
       nullptr},
      {"results written", Form().Analyse, Form().DiskOut, Path("saved/loads.out"), "saved"},
      {"job saved as", Form().Job, Form().JobSaveAs, Path("saved/copy.grd"), "saved"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    OpenDeck();
    QDir::setCurrent(QString::fromStdString(Path("elsewhere")));
    platform_.shown.clear();
    OpenMenu(row.menu);
    const std::string hint = Hint();
    platform_.fileNames.push_back(row.file);
    row.item->trigger();
    const std::string folder = Path(row.folderAfter != nullptr ? row.folderAfter : "elsewhere");
    EXPECT_EQ(QDir::currentPath().toStdString(), folder);
    if (row.folderAfter == nullptr) {
      EXPECT_EQ(platform_.shown.size(), 1u);
      EXPECT_EQ(Hint(), hint);
      EXPECT_EQ(job_.state.JobFileName.str(), Path("deck1.grd"));
    }
    QDir::setCurrent(folder_.path());
    Choose(Form().Job, Form().JobClose);
  }

  // The text editor's Save As the same way.
  OpenMenu(Form().TextFile);
  Form().Memo->insertPlainText("notes");
  QDir::setCurrent(QString::fromStdString(Path("elsewhere")));
  platform_.fileNames.push_back(Path("no-such-folder/notes.txt"));
  Form().SaveAsFile->trigger();
  EXPECT_EQ(QDir::currentPath().toStdString(), Path("elsewhere"));
  EXPECT_TRUE(Form().TextFileName().isEmpty());
  platform_.fileNames.push_back(Path("saved/notes.txt"));
  Form().SaveAsFile->trigger();
  EXPECT_EQ(QDir::currentPath().toStdString(), Path("saved"));
}

// The job and the text file are read and written by their full paths: a name kept short (the
// bare name of a long path) is only what is shown, whichever folder a later dialog made
// current.
TEST_F(MainWindowTest, SavesAndReadsGoToTheFilesOwnFolder) {
  std::filesystem::create_directory(Path("results"));
  const std::string name = std::string(66, 'L') + ".GRD";
  std::filesystem::copy_file(Path("deck1.grd"), Path(name));
  OpenJobFile(Path(name));
  ASSERT_EQ(job_.state.JobFileName.str(), name);

  platform_.fileNames.push_back(Path("results/loads.out"));
  Choose(Form().Analyse, Form().DiskOut);
  ASSERT_TRUE(Exists(Path("results/loads.out")));
  QDir::setCurrent(QString::fromStdString(Path("results")));

  // The analysis menu reads the job from its own file, and the run finds the node file and
  // writes its report beside it.
  WriteBytes(Path(name), "Changed title" + ReadBytes(Path(name)).substr(19));
  Choose(Form().Analyse, Form().ScreenOut);
  EXPECT_EQ(job_.data.JobTitle.str(), "Changed title");
  EXPECT_NE(ReadBytes(Path("TARV2OUT.TXT")).find("NORMAL TERMINATION."), std::string::npos);
  EXPECT_TRUE(platform_.Texts(BoxKind::Error).empty());

  Choose(Form().Job, Form().SaveJob);
  EXPECT_FALSE(Exists(Path("results/" + name)));
  Choose(Form().Job, Form().JobClose);

  const std::string text = std::string(74, 'T') + ".TXT";
  WriteBytes(Path(text), "old\r\n");
  QDir::setCurrent(folder_.path());
  platform_.fileNames.push_back(Path(text));
  Choose(Form().TextFile, Form().OpenFile);
  ASSERT_EQ(Form().TextFileName().toStdString(), text);
  QDir::setCurrent(QString::fromStdString(Path("results")));
  Form().Memo->setPlainText("new");
  Choose(Form().TextFile, Form().SaveFile);
  EXPECT_EQ(ReadBytes(Path(text)), "new\r\n");
  EXPECT_FALSE(Exists(Path("results/" + text)));
}

// A job whose last reading failed holds part of its file over a new job's defaults: the
// analysis and the plot refuse it until a reading succeeds.
TEST_F(MainWindowTest, AJobWhoseReadingFailedIsNeitherAnalysedNorPlotted) {
  OpenDeck();
  Choose(Form().Analyse, Form().ScreenOut);
  Choose(Form().Job, Form().JobClose);
  const std::string good = ReadBytes(Path("deck1.grd"));
  std::string bad = good;
  bad.replace(bad.find("RECT"), 4, "SQUARE");
  WriteBytes(Path("bad.grd"), bad);
  std::filesystem::remove(Path("TARV2OUT.TXT"));
  Form().modalShown.clear();
  platform_.progressShows = 0;
  OpenJobFile(Path("bad.grd"));
  EXPECT_EQ(job_.data.CornerCount, 0);
  EXPECT_EQ(job_.data.PositionCount, 1);
  EXPECT_EQ(job_.data.LoadTitle[1].str(), "Position   1");

  const std::string refusal = "The job file " + Path("bad.grd") +
                              " could not be read after line No.   3. Correct the file first: "
                              "Close Job and Edit the Text data file";
  const std::vector<std::pair<const char*, QAction*>> commands = {{"screen", Form().ScreenOut},
                                                                  {"disk", Form().DiskOut},
                                                                  {"export", Form().ExportOut},
                                                                  {"plot", Form().Plot}};
  for (const auto& [name, command] : commands) {
    SCOPED_TRACE(name);
    platform_.shown.clear();
    if (command == Form().Plot) {
      command->trigger();
    } else {
      Choose(Form().Analyse, command);
    }
    EXPECT_EQ(platform_.Texts(BoxKind::Message).back(), refusal);
  }
  EXPECT_FALSE(Exists(Path("TARV2OUT.TXT")));
  EXPECT_TRUE(Form().modalShown.empty());
  EXPECT_FALSE(Form().PlotForm->isVisible());
  EXPECT_EQ(platform_.progressShows, 0);

  // Once the file reads again, the analysis runs.
  WriteBytes(Path("bad.grd"), good);
  platform_.shown.clear();
  Choose(Form().Analyse, Form().ScreenOut);
  EXPECT_TRUE(platform_.Texts(BoxKind::Message).empty());
  EXPECT_NE(Memo().find("NORMAL TERMINATION."), std::string::npos);
}

// A job whose reading failed holds the start of its file and defaults behind it: no way of
// saving writes it over that file, which keeps every byte; Save As keeps it elsewhere, and
// from then on it is saved there.
TEST_F(MainWindowTest, AJobWhoseReadingFailedIsNeverWrittenOverItsFile) {
  std::string bad = ReadBytes(Path("deck1.grd"));
  const std::size_t line6 = bad.find("\r\n", bad.find("TRUCK")) + 2;
  const std::size_t count = bad.find("\r\n", line6) - 2;
  bad.replace(count, 2, "200");
  WriteBytes(Path("bad.grd"), bad);
  OpenJobFile(Path("bad.grd"));
  ASSERT_FALSE(job_.state.UnreadFilePath.empty());
  platform_.shown.clear();

  const std::string refusal = "The job file " + Path("bad.grd") +
                              " could not be read after line No. 8, so the job holds only what "
                              "was read before that line. Saving it would replace the file. "
                              "Correct the file first (Close the job and open it as a Text File), "
                              "or keep these data under another name with Save As.";
  Choose(Form().Job, Form().SaveJob);
  EXPECT_EQ(Hint(), "Not saved: use Save As to keep the data under another name");
  Form().onModal = [](QDialog& dialog) {
    if (auto* jobForm = qobject_cast<JobForm*>(&dialog)) jobForm->SaveJobDatClick();
    return QDialog::Rejected;
  };
  Choose(Form().DataForms, Form().GridData);
  job_.state.WheelDataSet = true;
  platform_.answers.push_back(Answer::Yes);
  Choose(Form().Job, Form().JobClose);
  EXPECT_TRUE(job_.state.JobOpen);
  platform_.fileNames.push_back(Path("bad.grd"));
  Choose(Form().Job, Form().JobSaveAs);
  EXPECT_EQ(platform_.Texts(BoxKind::Message), std::vector<std::string>(4, refusal));
  EXPECT_EQ(ReadBytes(Path("bad.grd")), bad);
  EXPECT_EQ(job_.state.JobFileName.str(), Path("bad.grd"));

  platform_.fileNames.push_back(Path("kept.grd"));
  Choose(Form().Job, Form().JobSaveAs);
  EXPECT_TRUE(Exists(Path("kept.grd")));
  job_.data.JobTitle = "Kept";
  Choose(Form().Job, Form().SaveJob);
  EXPECT_EQ(ReadBytes(Path("kept.grd")).substr(0, 6), "Kept\r\n");
  EXPECT_EQ(Hint(), "Data saved in " + Path("kept.grd"));
  EXPECT_EQ(platform_.Texts(BoxKind::Message).size(), 4u);
  EXPECT_EQ(ReadBytes(Path("bad.grd")), bad);
}

// A read-only job (an installed example) opens and runs where its report can be written; what
// would write over it or into its read-only folder says why and points to Save As.
TEST_F(MainWindowTest, AReadOnlyJobOpensAndWhatWouldWriteThereSaysWhy) {
  namespace fs = std::filesystem;
  const std::string original = ReadBytes(Path("deck1.grd"));
  fs::permissions(Path("deck1.grd"),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  OpenDeck();
  EXPECT_EQ(job_.data.JobTitle, "Example bridge deck");
  job_.state.JobDataSet = true;
  Choose(Form().Job, Form().SaveJob);
  const std::string readOnly = "The job file " + Path("deck1.grd") +
                               " is read-only, so the job cannot be saved there. Save it under "
                               "another name, in a folder you can write to, with Save As.";
  EXPECT_EQ(platform_.Texts(BoxKind::Message), std::vector<std::string>{readOnly});
  EXPECT_EQ(ReadBytes(Path("deck1.grd")), original);
  EXPECT_TRUE(job_.state.JobDataSet);

  // In a read-only folder the report cannot go beside the job.
  fs::create_directory(Path("installed"));
  fs::copy_file(Path("DECK1.NOD"), Path("installed/DECK1.NOD"));
  WriteBytes(Path("installed/deck1.grd"), original);
  Choose(Form().Job, Form().JobClose);
  OpenJobFile(Path("installed/deck1.grd"));
  fs::permissions(Path("installed"),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  platform_.shown.clear();
  Choose(Form().Analyse, Form().ScreenOut);
  fs::permissions(Path("installed"), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(platform_.Texts(BoxKind::Message),
            std::vector<std::string>{
                "The report TARV2OUT.TXT is written beside the job, and the folder is read-only: " +
                Path("installed") +
                ". Save the job in a folder you can write to with Job > Save As, then analyse "
                "it there."});
  EXPECT_FALSE(Exists(Path("installed/TARV2OUT.TXT")));
  EXPECT_TRUE(Form().modalShown.empty());

  // Saved elsewhere, it runs there.
  platform_.fileNames.push_back(Path("mine.grd"));
  Choose(Form().Job, Form().JobSaveAs);
  Choose(Form().Analyse, Form().ScreenOut);
  EXPECT_NE(Memo().find("NORMAL TERMINATION."), std::string::npos);
  EXPECT_TRUE(Exists(Path("TARV2OUT.TXT")));
}

TEST_F(MainWindowTest, ExitJobEndsTheProgramWithoutAQuestion) {
  Choose(Form().Job, Form().ExitJob);
  EXPECT_EQ(Form().terminations, 1);
  EXPECT_TRUE(platform_.shown.empty());
}

TEST_F(MainWindowTest, CommandLineJobOpensLikeJobOpenFromItsFolder) {
  QDir::setCurrent(QDir::tempPath());
  Form().OpenJobFile(QString::fromStdString(Path("deck1.grd")));
  EXPECT_EQ(QDir::currentPath(), QDir(folder_.path()).canonicalPath());
  EXPECT_TRUE(job_.state.JobOpen);
  EXPECT_EQ(job_.data.NodeFileName.str(), "DECK1.NOD");
  // Started on a job, the hint says what to do next; a job that could not be read keeps the
  // hint of its reading.
  EXPECT_EQ(Hint(),
            "Job deck1.grd is open. Next: Analyse > Output to Screen runs it, Data Forms edit it, "
            "Help explains every menu");
  Choose(Form().Job, Form().JobClose);
  std::string bad = ReadBytes(Path("deck1.grd"));
  bad.replace(bad.find("RECT"), 4, "SQUARE");
  WriteBytes(Path("bad.grd"), bad);
  Form().OpenJobFile(QString::fromStdString(Path("bad.grd")));
  EXPECT_EQ(Hint(), "Reading File " + Path("bad.grd") + "  No. Lines read 3");
}

TEST_F(MainWindowTest, CommandLineJobThatDoesNotExistIsReportedAndNothingOpens) {
  Form().OpenJobFile(QString::fromStdString(Path("none.grd")));
  ASSERT_EQ(platform_.Texts(BoxKind::Error).size(), 1u);
  EXPECT_NE(platform_.Texts(BoxKind::Error)[0].find("none.grd"), std::string::npos);
  EXPECT_FALSE(job_.state.JobOpen);
}

// ---------------------------------------------------------------------------------------
// Analysis runs

TEST_F(MainWindowTest, ScreenRunLoadsTheReportIntoTheMemo) {
  OpenDeck();
  Form().PlotForm->show();
  OpenMenu(Form().Analyse);
  EXPECT_EQ(Hint(), "Analysing " + Path("deck1.grd"));
  EXPECT_FALSE(Form().PlotForm->isVisible());
  Form().onModal = [](QDialog& dialog) {
    auto& options = dynamic_cast<OutOptForm&>(dialog);
    options.NodeCoordsBox->setChecked(true);
    options.GoAnalyseClick();
    return QDialog::Accepted;
  };
  Choose(Form().Analyse, Form().ScreenOut);
  const std::string report = ReadBytes(Path("TARV2OUT.TXT"));
  ASSERT_FALSE(report.empty());
  EXPECT_NE(report.find("NORMAL TERMINATION."), std::string::npos);
  EXPECT_NE(report.find("Node"), std::string::npos);
  EXPECT_EQ(Form().Memo->toPlainText(),
            QString::fromLatin1(report).replace("\r\n", "\n").chopped(1));
  EXPECT_FALSE(Form().Memo->document()->isModified());
  EXPECT_EQ(Hint(),
            "Results in TARV2OUT.TXT Make approximate check on results & print or TextFile "
            "SaveAs");
  EXPECT_TRUE(Form().Plot->isEnabled());
  EXPECT_TRUE(Form().Memo->isEnabled());
  EXPECT_TRUE(Form().TextFile->menuAction()->isEnabled());
  EXPECT_EQ(platform_.progress, (std::vector<int>{50, 100}));
  EXPECT_TRUE(Form().Progress->isVisible());
  EXPECT_EQ(Form().Progress->PercentGauge->value(), 100);
}

// Analyse > Lane Load... keeps the lane load beside the job, and the next run applies it.
TEST_F(MainWindowTest, LaneLoadKeptBesideTheJobIsApplied) {
  OpenDeck();
  Form().onModal = [](QDialog& dialog) -> int {
    if (auto* lane = dynamic_cast<LaneLoadForm*>(&dialog)) {
      lane->LaneBox->setChecked(true);
      lane->PressureEdit->setText("2");
      lane->WidthEdit->setText("1");
      lane->OkBtnClick();
      return lane->result();
    }
    dynamic_cast<OutOptForm&>(dialog).GoAnalyseClick();
    return QDialog::Accepted;
  };
  Choose(Form().Analyse, Form().LaneLoad);
  EXPECT_EQ(ReadBytes(Path("deck1.lanes")), "MELDORAN AREA LOADS 1\r\nLANE 2 1\r\n");
  Choose(Form().Analyse, Form().ScreenOut);
  const std::string report = ReadBytes(Path("TARV2OUT.TXT"));
  EXPECT_NE(report.find("Lane load applied: pressure 2 over width 1"), std::string::npos);
  EXPECT_NE(report.find("** LANE LOAD - EQUIVALENT JOINT LOADS ON GRID"), std::string::npos);

  // An ADVERSE line (as a governing job's side file has) loads its position's lane where
  // adverse only, and Lane Load... keeps it while the lane load stays.
  std::string csv = "node,M\n";
  for (int n = 1; n <= 25; ++n) csv += std::to_string(n) + "," + std::to_string(n % 5 - 2) + "\n";
  WriteBytes(Path("ord.csv"), csv);
  WriteBytes(Path("deck1.lanes"), "MELDORAN AREA LOADS 1\r\nLANE 2 1\r\nADVERSE 1 MAX M ord.csv\r\n");
  Choose(Form().Analyse, Form().LaneLoad);
  EXPECT_EQ(ReadBytes(Path("deck1.lanes")),
            "MELDORAN AREA LOADS 1\r\nLANE 2 1\r\nADVERSE 1 MAX M ord.csv\r\n");
  Choose(Form().Analyse, Form().ScreenOut);
  EXPECT_NE(ReadBytes(Path("TARV2OUT.TXT")).find("Lane loaded only where M's ordinate is above 0"),
            std::string::npos);
}

TEST_F(MainWindowTest, ScreenRunClosedWithoutGoKeepsTheBoxesCopiedBeforeShowing) {
  OpenDeck();
  Form().OutOptForm->WheelOrdinatesBox->setChecked(true);
  Choose(Form().Analyse, Form().ScreenOut);  // the dialog is closed without GO
  EXPECT_TRUE(Form().RunReportOptions().OutputWheelOrdinates);
  EXPECT_NE(Memo().find("NORMAL TERMINATION."), std::string::npos);
}

TEST_F(MainWindowTest, DiskRunWritesTheChosenFileAndShowsIt) {
  WriteBytes(Path("TARV2OUT.TXT"), "old report\r\n");
  OpenDeck();
  platform_.fileNames.push_back(Path("loads.out"));
  Choose(Form().Analyse, Form().DiskOut);
  ASSERT_EQ(Form().modalShown, std::vector<std::string>{"meldoran::DiskOptForm"});
  const FileDialogRequest& request = platform_.dialogRequests.back();
  EXPECT_EQ(request.title, "SAVE RESULTS IN FILE");
  ASSERT_EQ(request.filters.size(), 1u);
  EXPECT_EQ(request.filters[0].description, "Node load outputs, *.out");
  EXPECT_EQ(request.filters[0].pattern, "*.out");
  EXPECT_EQ(request.defaultExtension, "out");
  EXPECT_TRUE(request.confirmOverwrite);
  EXPECT_FALSE(request.refuseReadOnly);
  const std::string loads = ReadBytes(Path("loads.out"));
  ASSERT_EQ(loads.rfind("Program TARVIK2 by QUORNEL\r\nExample bridge deck\r\nOutput File :", 0),
            0u);
  EXPECT_NE(loads.find("NODELOADS"), std::string::npos);
  EXPECT_EQ(Form().Memo->toPlainText(),
            QString::fromLatin1(loads).replace("\r\n", "\n").chopped(1));
  EXPECT_EQ(Hint(), "Output written to file " + Path("loads.out"));
  EXPECT_NE(ReadBytes(Path("TARV2OUT.TXT")).find("NORMAL TERMINATION."), std::string::npos);
}

// A results file whose path is too long for the name the run keeps is named below the job's
// folder, or by its bare name, never by a folder cut short.
TEST_F(MainWindowTest, ResultsInALongFolderAreNamedBelowTheJobsFolder) {
  const std::string below = std::string(55, 'r') + "/loads.out";
  std::filesystem::create_directory(Path(std::string(55, 'r')));
  OpenDeck();
  platform_.fileNames.push_back(Path(below));
  Choose(Form().Analyse, Form().DiskOut);
  EXPECT_NE(ReadBytes(Path(below)).find("\r\nOutput File :" + below + "\r\n"), std::string::npos);
  EXPECT_EQ(Hint(), "Output written to file " + below);
}

// Output to Disk's file dialog, Export Node Loads...' file dialog or its question which way the
// loads go, or the Lane Load dialog cancelled: nothing is run or written, and the hint is the
// one shown before the Analyse menu said "Analysing", however often the menu was opened.
TEST_F(MainWindowTest, CancelledResultsDialogWritesNothing) {
  struct Row {
    const char* name;
    QAction* command;
    bool asksForFile;
    std::optional<std::string> file;  // the file dialog's answer
    bool askedWhichWay;               // the question is answered Cancel
  };
  WriteBytes(Path("TARV2OUT.TXT"), "old report\r\n");
  OpenDeck();
  const std::string hint = Hint();
  ASSERT_EQ(hint.rfind("Reading File ", 0), 0u) << hint;
  const std::vector<Row> rows = {
      {"results dialog", Form().DiskOut, true, std::nullopt, false},
      {"export dialog", Form().ExportOut, true, std::nullopt, false},
      {"export's question", Form().ExportOut, true, Path("loads.inp"), true},
      {"lane load dialog", Form().LaneLoad, false, std::nullopt, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    OpenMenu(Form().Analyse);
    EXPECT_EQ(Hint(), "Analysing " + Path("deck1.grd"));
    if (row.asksForFile) platform_.fileNames.push_back(row.file);
    if (row.askedWhichWay) platform_.answers.push_back(Answer::Cancel);
    Choose(Form().Analyse, row.command);
    EXPECT_EQ(ReadBytes(Path("TARV2OUT.TXT")), "old report\r\n");
    EXPECT_FALSE(Exists(Path("loads.inp")));
    EXPECT_FALSE(Exists(Path("deck1.lanes")));
    EXPECT_EQ(platform_.progressShows, 0);
    EXPECT_EQ(Hint(), hint);
    EXPECT_TRUE(Form().TextFile->menuAction()->isEnabled());
  }
}

TEST_F(MainWindowTest, ResultsAreNeverWrittenOverTheRunsOwnFiles) {
  WriteBytes(Path("TARV2OUT.TXT"), "old report\r\n");
  OpenDeck();
  const std::vector<std::pair<const char*, const char*>> own = {
      {"deck1.grd", "the job file"},
      {"DECK1.NOD", "the node data file"},
      {"TARV2OUT.TXT", "the report file"},
  };
  for (const auto& [name, what] : own) {
    const std::string before = ReadBytes(Path(name));
    platform_.shown.clear();
    platform_.fileNames.push_back(Path(name));
    Choose(Form().Analyse, Form().DiskOut);
    EXPECT_EQ(platform_.Texts(BoxKind::Message),
              std::vector<std::string>{"The results cannot be written to " + Path(name) +
                                       ": it is " + what + " of the run. Choose another name."});
    EXPECT_EQ(ReadBytes(Path(name)), before) << name;
  }
  EXPECT_EQ(platform_.progressShows, 0);
}

// Export Node Loads...: a screen run that also writes the file in the format its extension
// names, the same bytes as tarvik --export writes (the committed exports of the example).
TEST_F(MainWindowTest, ExportNodeLoadsRunsOnTheScreenAndWritesTheChosenFormat) {
  OpenDeck();
  for (const std::string extension : {"csv", "json", "inp", "tcl", "py", "std"}) {
    SCOPED_TRACE(extension);
    Form().modalShown.clear();
    const std::string name = "exports/loads." + extension;
    std::filesystem::create_directories(Path("exports"));
    platform_.fileNames.push_back(Path(name));
    platform_.answers.push_back(Answer::Yes);  // the model's vertical axis points up
    Choose(Form().Analyse, Form().ExportOut);
    EXPECT_EQ(Form().modalShown, std::vector<std::string>{"meldoran::OutOptForm"});
    EXPECT_EQ(ReadBytes(Path(name)),
              ReadBytes(std::string(MELDORAN_EXAMPLES_DIR) + "/deck1/deck1." + extension));
    EXPECT_NE(Memo().find("** RESULTS - EQUIVALENT JOINT LOADS ON GRID"), std::string::npos);
    EXPECT_EQ(Hint().rfind("Node loads exported to file " + Path(name) + " (", 0), 0u) << Hint();
    EXPECT_TRUE(Form().Plot->isEnabled());
    // The folder of a file taken becomes the current one; the next job's files stay beside it.
    QDir::setCurrent(folder_.path());
  }
  const FileDialogRequest& request = platform_.dialogRequests.back();
  EXPECT_EQ(request.title, "EXPORT NODE LOADS");
  std::vector<std::string> types;
  for (const FileFilter& filter : request.filters) types.push_back(filter.description);
  EXPECT_EQ(types, (std::vector<std::string>{"CSV table, *.csv", "JSON, *.json",
                                             "CalculiX input, *.inp", "OpenSees Tcl, *.tcl",
                                             "OpenSeesPy, *.py", "STAAD input, *.std"}));
  EXPECT_EQ(request.filters[2].pattern, "*.inp");
  EXPECT_EQ(request.defaultExtension, "csv");
  EXPECT_TRUE(request.extensionFromFilter);
  EXPECT_TRUE(request.confirmOverwrite);
}

// After the file, the question which way the model's vertical axis points: Yes (up) writes the
// loads downward, negative; No as the run gives them; Cancel runs nothing.
TEST_F(MainWindowTest, ExportNodeLoadsAsksWhichWayTheModelsVerticalAxisPoints) {
  OpenDeck();
  const std::string committed = ReadBytes(std::string(MELDORAN_EXAMPLES_DIR) + "/deck1/deck1.csv");
  struct Row {
    Answer answer;
    const char* file;
    const char* firstLoad;  // empty: no file
  };
  const Row rows[] = {{Answer::Yes, "down.csv", "1,1,\"Lane 1 centre\",2,0,0,-8.99999999999\r\n"},
                      {Answer::No, "up.csv", "1,1,\"Lane 1 centre\",2,0,0,8.99999999999\r\n"},
                      {Answer::Cancel, "none.csv", ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    platform_.shown.clear();
    platform_.fileNames.push_back(Path(row.file));
    platform_.answers.push_back(row.answer);
    Choose(Form().Analyse, Form().ExportOut);
    ASSERT_EQ(platform_.Texts(BoxKind::Confirm).size(), 1u);
    EXPECT_EQ(platform_.Texts(BoxKind::Confirm)[0].rfind(
                  "Does the vertical axis of the model the loads go into point up?", 0),
              0u);
    EXPECT_EQ(platform_.confirmButtons.back(), ConfirmButtons::YesNoCancel);
    if (std::string(row.firstLoad).empty()) {
      EXPECT_FALSE(Exists(Path(row.file)));
      continue;
    }
    const std::string text = ReadBytes(Path(row.file));
    EXPECT_NE(text.find(row.firstLoad), std::string::npos) << text;
    if (row.answer == Answer::Yes) {
      EXPECT_EQ(text, committed);
    }
    QDir::setCurrent(folder_.path());
  }
}

TEST_F(MainWindowTest, ExportNodeLoadsRefusesANameWithoutAFormatAndTheRunsOwnFiles) {
  std::filesystem::copy_file(Path("deck1.grd"), Path("deck1.inp"));
  OpenJobFile(Path("deck1.inp"));  // refused before the question: no answer is asked for
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"loads.txt", ": its extension chooses the format (.csv, .json, .inp, .tcl, .py or .std)."},
      {"deck1.inp", ": it is the job file of the run."},
  };
  for (const auto& [name, why] : rows) {
    const std::string before = ReadBytes(Path(name));
    platform_.shown.clear();
    platform_.fileNames.push_back(Path(name));
    Choose(Form().Analyse, Form().ExportOut);
    EXPECT_EQ(platform_.Texts(BoxKind::Message),
              std::vector<std::string>{"The node loads cannot be exported to " + Path(name) + why +
                                       " Choose another name."});
    EXPECT_EQ(ReadBytes(Path(name)), before);
  }
  EXPECT_EQ(platform_.progressShows, 0);
  EXPECT_FALSE(Exists(Path("TARV2OUT.TXT")));
}

TEST_F(MainWindowTest, ExportNodeLoadsRefusesANodeFileWhoseAxisCarriesNoLoad) {
  std::string nodes = ReadBytes(Path("DECK1.NOD"));
  nodes.replace(nodes.find("\r\nZ"), 3, "\r\nz");
  WriteBytes(Path("DECK1.NOD"), nodes);
  OpenDeck();
  platform_.fileNames.push_back(Path("loads.json"));
  platform_.answers.push_back(Answer::Yes);
  Choose(Form().Analyse, Form().ExportOut);
  EXPECT_EQ(platform_.Texts(BoxKind::Error),
            std::vector<std::string>{"Cannot write file " + Path("loads.json") +
                                     ": the vertical axis of the node data file is 'z'; the node "
                                     "loads need X, Y or Z"});
  EXPECT_FALSE(Exists(Path("loads.json")));
  EXPECT_EQ(Memo(), "");
}

// A node number twice: the screen run tells it in a box and shows its results; Export Node
// Loads... refuses the run with the reason and writes nothing.
TEST_F(MainWindowTest, ANodeNumberTwiceIsToldAndExportNodeLoadsRefusesTheRun) {
  std::string nodes = ReadBytes(Path("DECK1.NOD"));
  nodes.replace(nodes.find("\n    2    2.000"), 6, "\n    3");
  WriteBytes(Path("DECK1.NOD"), nodes);
  OpenDeck();
  const std::string repeat =
      "node number 3 (lines 4 and 5) appears twice in the node data file DECK1.NOD";
  Choose(Form().Analyse, Form().ScreenOut);
  ASSERT_EQ(platform_.Texts(BoxKind::Message).size(), 1u);
  EXPECT_EQ(platform_.Texts(BoxKind::Message)[0].rfind("N" + repeat.substr(1) + ". ", 0), 0u);
  EXPECT_NE(Memo().find("** RESULTS - EQUIVALENT JOINT LOADS ON GRID"), std::string::npos);

  platform_.shown.clear();
  platform_.fileNames.push_back(Path("loads.inp"));
  platform_.answers.push_back(Answer::Yes);
  Choose(Form().Analyse, Form().ExportOut);
  EXPECT_EQ(platform_.Texts(BoxKind::Message).size(), 1u);
  EXPECT_EQ(platform_.Texts(BoxKind::Error),
            std::vector<std::string>{"Cannot write file " + Path("loads.inp") + ": " + repeat +
                                     "; the analysis program would take two loads for one node"});
  EXPECT_FALSE(Exists(Path("loads.inp")));
}

TEST_F(MainWindowTest, FatalStopLeavesTheMemoEmptyAndTheReportEndsPrematurely) {
  WriteBytes(Path("corner.grd"), kMissingCornerJob);
  OpenJobFile(Path("corner.grd"));
  Choose(Form().Analyse, Form().ScreenOut);
  EXPECT_EQ(platform_.Texts(BoxKind::Abort),
            std::vector<std::string>{"No co-ordinates available for Corner node 99"});
  EXPECT_EQ(Memo(), "");
  const std::string report = ReadBytes(Path("TARV2OUT.TXT"));
  const std::string ending = "\r\n       PREMATURE PROGRAM TERMINATION\r\n";
  ASSERT_GE(report.size(), ending.size());
  EXPECT_EQ(report.substr(report.size() - ending.size()), ending);
  EXPECT_EQ(Hint(), "Analysing " + Path("corner.grd"));
  EXPECT_TRUE(platform_.Texts(BoxKind::Error).empty());
}

TEST_F(MainWindowTest, RunFailuresAreReportedInWordsAndTheProgramGoesOn) {
  struct Failure {
    const char* name;
    std::function<void(MainWindowTest&)> cause;
    const char* words;
    std::string hint;
  };
  const std::vector<Failure> failures = {
      {"missing node file", [](MainWindowTest& t) { std::filesystem::remove(t.Path("DECK1.NOD")); },
       "DECK1.NOD: No such file",
       "Analysis not completed: Cannot open file " + Path("DECK1.NOD") +
           ": No such file or directory"},
      {"overflow",
       [](MainWindowTest& t) {
         std::string job = ReadBytes(t.Path("deck1.grd"));
         job.replace(job.find("1.20000"), 7, "1.0E30 ");
         job.replace(job.find("50.000"), 6, "1.0E30");
         WriteBytes(t.Path("deck1.grd"), job);
       },
       "Floating point overflow", "Analysis not completed: floating point overflow"},
  };
  for (const Failure& failure : failures) {
    OpenDeck();
    failure.cause(*this);
    platform_.shown.clear();
    Choose(Form().Analyse, Form().ScreenOut);
    const std::vector<std::string> errors = platform_.Texts(BoxKind::Error);
    ASSERT_EQ(errors.size(), 1u) << failure.name;
    EXPECT_NE(errors[0].find(failure.words), std::string::npos) << errors[0];
    EXPECT_EQ(Memo(), "") << failure.name;
    EXPECT_EQ(Hint(), failure.hint);
    EXPECT_TRUE(Form().Analyse->menuAction()->isEnabled());
    Choose(Form().Job, Form().JobClose);
    EXPECT_FALSE(job_.state.JobOpen);
    std::filesystem::remove(Path("deck1.grd"));
    std::filesystem::remove(Path("DECK1.NOD"));
    for (const char* name : {"deck1.grd", "DECK1.NOD"}) {
      std::filesystem::copy_file(std::string(MELDORAN_EXAMPLES_DIR) + "/deck1/" + name, Path(name));
    }
  }
}

// An export that cannot be written where it is named is refused before the run writes
// anything: the error box names it, the hint says the analysis did not complete, and the last
// run's report stays as it was.
TEST_F(MainWindowTest, AnExportThatCannotBeWrittenIsRefusedBeforeTheRun) {
  OpenDeck();
  const bool hadReport = std::filesystem::exists(Path("TARV2OUT.TXT"));
  const std::string report = hadReport ? ReadWholeFile(Path("TARV2OUT.TXT")) : "";
  platform_.fileNames.push_back(Path("no-such-folder/loads.csv"));
  platform_.answers.push_back(Answer::Yes);
  Choose(Form().Analyse, Form().ExportOut);
  ASSERT_EQ(platform_.Texts(BoxKind::Error).size(), 1u);
  EXPECT_EQ(
      platform_.Texts(BoxKind::Error)[0],
      "Cannot write file " + Path("no-such-folder/loads.csv") + ": No such file or directory");
  EXPECT_EQ(Hint(), "Analysis not completed: Cannot write file " +
                        Path("no-such-folder/loads.csv") + ": No such file or directory");
  EXPECT_EQ(std::filesystem::exists(Path("TARV2OUT.TXT")), hadReport);
  if (hadReport) {
    EXPECT_EQ(ReadWholeFile(Path("TARV2OUT.TXT")), report);
  }
}

TEST_F(MainWindowTest, HelpCommandsOpenTheHelpWindowAndAboutIsModal) {
  Form().setGeometry(0, 0, 1200, 900);
  Choose(Form().Help, Form().HelpContents);
  EXPECT_TRUE(Form().HelpWindow->isVisible());
  // Over the middle of the main window, clear of its menu bar.
  EXPECT_LE((Form().HelpWindow->frameGeometry().center() - Form().frameGeometry().center())
                .manhattanLength(),
            8);
  Form().HelpWindow->close();
  Choose(Form().Help, Form().SearchHelp);
  EXPECT_TRUE(Form().HelpWindow->isVisible());
  Choose(Form().Help, Form().About);
  EXPECT_EQ(Form().modalShown, std::vector<std::string>{"meldoran::AboutBox"});
}

// F1 opens the help page of the topic where it is pressed: a highlighted menu item's, else the
// nearest of the widget and its parents that has one.
TEST_F(MainWindowTest, F1OpensTheHelpPageOfWhereItIsPressed) {
  Form().setGeometry(0, 0, 1000, 700);
  Form().show();
  struct Row {
    const char* name;
    QWidget* where;
    QAction* highlighted;
    const char* page;
  };
  const std::vector<Row> rows = {
      {"hint line", Form().TipEdit, nullptr, "getting-started.html"},
      {"memo", Form().Memo, nullptr, "menus.html#edit"},
      {"Job menu", Form().Job, Form().NewJob, "getting-started.html"},
      {"TextFile menu", Form().TextFile, nullptr, "menus.html#textfile"},
      {"TextFile item", Form().TextFile, Form().OpenFile, "menus.html#textfile"},
      {"Data Forms menu", Form().DataForms, nullptr, "menus.html#dataforms"},
      {"Grid Data item", Form().DataForms, Form().GridData, "data-forms.html#job"},
      {"Wheel Loads item", Form().DataForms, Form().WheelLoads, "data-forms.html#wheels"},
      {"Position item", Form().DataForms, Form().Positions, "data-forms.html#positions"},
      {"Job data form", Form().JobForm, nullptr, "data-forms.html#job"},
      {"Wheel loads form", Form().WheelForm, nullptr, "data-forms.html#wheels"},
      {"Vehicle library", Form().WheelForm->LibraryForm, nullptr, "vehicle-library.html"},
      {"Position form", Form().PositionForm, nullptr, "data-forms.html#positions"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Form().HelpWindow->close();
    auto* menu = qobject_cast<QMenu*>(row.where);
    if (menu != nullptr) {
      menu->popup(Form().mapToGlobal(QPoint(20, 20)));
      if (row.highlighted != nullptr) menu->setActiveAction(row.highlighted);
    } else if (auto* form = qobject_cast<QDialog*>(row.where)) {
      form->show();
    }
    QWidget* target = row.where;
    if (auto* form = qobject_cast<QDialog*>(row.where)) {
      const QList<QLineEdit*> edits = form->findChildren<QLineEdit*>();
      if (!edits.isEmpty()) target = edits.first();
    }
    QTest::keyClick(target, Qt::Key_F1);
    EXPECT_TRUE(Form().HelpWindow->isVisible());
    EXPECT_EQ(Form().HelpWindow->Browser->source().toString().toStdString(),
              std::string("qrc:/help/") + row.page);
    if (menu != nullptr) {
      EXPECT_FALSE(menu->isVisible());
    }
    if (auto* form = qobject_cast<QDialog*>(row.where)) form->hide();
  }
}

// Over a modal data form the help window is modal itself, so it can be read and closed while
// the form waits; over the main window it is an ordinary window.
TEST_F(MainWindowTest, HelpOverAModalFormCanBeReadAndClosed) {
  Form().show();
  Form().JobForm->setWindowModality(Qt::ApplicationModal);
  Form().JobForm->show();
  QTest::keyClick(Form().JobForm, Qt::Key_F1);
  EXPECT_TRUE(Form().HelpWindow->isVisible());
  EXPECT_EQ(Form().HelpWindow->windowModality(), Qt::ApplicationModal);
  Form().HelpWindow->close();
  Form().JobForm->hide();
  QTest::keyClick(Form().Memo, Qt::Key_F1);
  EXPECT_TRUE(Form().HelpWindow->isVisible());
  EXPECT_EQ(Form().HelpWindow->windowModality(), Qt::NonModal);
}

// The offscreen platform of the tests gives the keyboard to every window it shows; a window
// system leaves it with the main window when the progress window asks to be shown without
// taking it, so that request is what is checked.
TEST_F(MainWindowTest, TheProgressWindowLeavesTheKeyboardAndTheMenusToTheMainWindow) {
  Form().setGeometry(0, 0, 1000, 700);
  Form().show();
  OpenDeck();
  Choose(Form().Analyse, Form().ScreenOut);
  ASSERT_TRUE(Form().Progress->isVisible());
  EXPECT_TRUE(Form().Progress->testAttribute(Qt::WA_ShowWithoutActivating));
  const QRect bar(Form().menuBar()->mapToGlobal(QPoint(0, 0)), Form().menuBar()->size());
  EXPECT_FALSE(Form().Progress->frameGeometry().intersects(bar));
  EXPECT_TRUE(Form().geometry().contains(Form().Progress->geometry()));
  EXPECT_GT(Form().Progress->x(), Form().x() + Form().width() / 2);
}

TEST_F(MainWindowTest, PlotShowsTheGridAndClosesTheProgressWindow) {
  OpenDeck();
  Choose(Form().Analyse, Form().ScreenOut);
  ASSERT_TRUE(Form().Progress->isVisible());
  Form().Plot->trigger();
  EXPECT_TRUE(Form().PlotForm->isVisible());
  EXPECT_FALSE(Form().Progress->isVisible());
}

// Each job opened or created plots from its first position, shown in the field.
TEST_F(MainWindowTest, EveryJobPlotsFromItsFirstPosition) {
  EXPECT_EQ(Form().PlotForm->PositionEdit->text(), "1");
  OpenDeck();
  Form().PlotForm->PositionEdit->setText("7");
  Choose(Form().Job, Form().JobClose);
  OpenDeck();
  EXPECT_EQ(Form().PlotForm->PositionEdit->text(), "1");
  Form().PlotForm->PositionEdit->setText("7");
  Choose(Form().Job, Form().JobClose);
  platform_.fileNames.push_back(Path("new.grd"));
  Choose(Form().Job, Form().NewJob);
  EXPECT_EQ(Form().PlotForm->PositionEdit->text(), "1");
}

TEST_F(MainWindowTest, ShowLoadsDrawsTheLoadPlanOfTheLastRunOnly) {
  OpenDeck();
  Form().Plot->trigger();
  Form().PlotForm->LoadsButton->click();
  EXPECT_EQ(Form().PlotForm->LoadsShown(), 0);
  ASSERT_FALSE(platform_.Texts(BoxKind::Message).empty());
  EXPECT_NE(platform_.Texts(BoxKind::Message).back().find("has not been analysed"),
            std::string::npos);
  Choose(Form().Analyse, Form().ScreenOut);
  Form().Plot->trigger();
  Form().PlotForm->LoadsButton->click();
  EXPECT_EQ(Form().PlotForm->LoadsShown(), 1);
}

// What changes the job after a run leaves no load plan passing for the job's: a data form that
// stores marks the plan shown out of date at once, before the plot window is used again, and
// a lane load kept after the run leaves no plan to show until the job is analysed again.
TEST_F(MainWindowTest, AJobChangedAfterTheRunLeavesNoLoadPlanPassingForTheJobs) {
  const auto showLoads = [this] {
    Form().onModal = [](QDialog& dialog) {
      dynamic_cast<OutOptForm&>(dialog).GoAnalyseClick();
      return QDialog::Accepted;
    };
    Choose(Form().Analyse, Form().ScreenOut);
    Form().Plot->trigger();
    Form().PlotForm->LoadsButton->click();
    ASSERT_EQ(Form().PlotForm->LoadsShown(), 1);
  };
  // The warning strip across the top of a plan gone out of date.
  const auto marked = [this] {
    return Form().PlotForm->PlotImage().pixelColor(2, 2) == QColor(255, 236, 150);
  };
  OpenDeck();
  showLoads();
  EXPECT_FALSE(marked());
  Form().onModal = [](QDialog& dialog) {
    auto& positions = dynamic_cast<PositionForm&>(dialog);
    positions.PositionGrid->SetCell(1, 1, "Lane 1 moved");
    positions.SaveBtnClick();
    return QDialog::Accepted;
  };
  Choose(Form().DataForms, Form().Positions);
  EXPECT_TRUE(marked());

  platform_.answers.push_back(Answer::No);  // FILE MODIFIED?  SAVE NOW?
  Choose(Form().Job, Form().JobClose);
  OpenDeck();
  showLoads();
  Form().onModal = [](QDialog& dialog) -> int {
    auto& lane = dynamic_cast<LaneLoadForm&>(dialog);
    lane.LaneBox->setChecked(true);
    lane.PressureEdit->setText("2");
    lane.WidthEdit->setText("1");
    lane.OkBtnClick();
    return lane.result();
  };
  Choose(Form().Analyse, Form().LaneLoad);
  ASSERT_TRUE(Exists(Path("deck1.lanes")));
  Form().Plot->trigger();
  platform_.shown.clear();
  Form().PlotForm->LoadsButton->click();
  EXPECT_EQ(Form().PlotForm->LoadsShown(), 0);
  ASSERT_EQ(platform_.Texts(BoxKind::Message).size(), 1u);
  EXPECT_NE(platform_.Texts(BoxKind::Message)[0].find("has not been analysed"), std::string::npos);

  // The side file edited by hand after the run (in the editor or elsewhere): the plan shown is
  // marked out of date and refused.
  showLoads();
  EXPECT_FALSE(marked());
  WriteBytes(Path("deck1.lanes"), "MELDORAN AREA LOADS 1\r\nLANE 2 5\r\n");
  platform_.shown.clear();
  Form().PlotForm->LoadsButton->click();
  EXPECT_TRUE(marked());
  ASSERT_EQ(platform_.Texts(BoxKind::Message).size(), 1u);
  EXPECT_NE(platform_.Texts(BoxKind::Message)[0].find("has not been analysed"), std::string::npos);
}

// The Analyse menu reads the job as last saved, so Fill Position Form offers to save the job:
// declined, the window says so and a run and Show Loads keep the job file's position; accepted,
// they take the governing positions straight away.
TEST_F(MainWindowTest, GoverningPositionsFilledFromTheSearchAreRunAndDrawnOnceSaved) {
  for (const char* name : {"bridge.grd", "DECK30.NOD", "model-unit.dat"}) {
    std::filesystem::copy_file(std::string(MELDORAN_EXAMPLES_DIR) + "/influence-search/" + name,
                               Path(name));
  }
  const std::string saved = ReadBytes(Path("bridge.grd"));
  OpenJobFile(Path("bridge.grd"));
  ASSERT_EQ(job_.data.PositionCount, 1);
  Count filled = 0;
  std::vector<std::string> titles;
  const auto searchAndFill = [&](Answer save) {
    Form().onModal = [&, save](QDialog& dialog) {
      auto* search = qobject_cast<SearchForm*>(&dialog);
      if (search == nullptr) return int(QDialog::Rejected);
      search->OrdinateEdit->setText(QString::fromStdString(Path("model-unit.dat")));
      search->ResponsesEdit->setText("MID=U3@33 LEFT=RF3@1+14+27+40+53+66");
      search->RangeEdit->setText("-10,1,41,0,1,11");
      search->SearchBtn->click();
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (search->Searching() && std::chrono::steady_clock::now() < deadline) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      if (search->Searching() || !search->FillBtn->isEnabled()) return int(QDialog::Rejected);
      platform_.answers.push_back(save);
      search->FillBtn->click();
      filled = job_.data.PositionCount;
      titles.clear();
      for (Count p = 1; p <= filled; ++p) titles.push_back(job_.data.LoadTitle[p].str());
      return int(QDialog::Accepted);
    };
    Choose(Form().Analyse, Form().FindGoverning);
    Form().onModal = nullptr;
  };
  const auto runAndShowLast = [&](Count positions) {
    Choose(Form().Analyse, Form().ScreenOut);
    ASSERT_NE(Memo().find("NORMAL TERMINATION."), std::string::npos);
    Form().Plot->trigger();
    Form().PlotForm->PositionEdit->setText(QString::number(positions));
    Form().PlotForm->LoadsButton->click();
    EXPECT_EQ(Form().PlotForm->LoadsShown(), positions);
  };

  searchAndFill(Answer::No);
  ASSERT_GT(filled, 1);
  ASSERT_EQ(Confirms().size(), 1u);
  EXPECT_NE(Confirms().back().find("Analyse reads the job as last saved"), std::string::npos);
  EXPECT_NE(platform_.Texts(BoxKind::Message).back().find("not saved"), std::string::npos);
  EXPECT_NE(Hint().find("not saved"), std::string::npos) << Hint();
  EXPECT_EQ(ReadBytes(Path("bridge.grd")), saved);
  runAndShowLast(1);
  EXPECT_EQ(job_.data.PositionCount, 1);
  EXPECT_EQ(Memo().find(titles.front()), std::string::npos);

  searchAndFill(Answer::Yes);
  EXPECT_EQ(Confirms().size(), 2u);
  EXPECT_NE(Hint().find("Governing positions saved in"), std::string::npos) << Hint();
  runAndShowLast(filled);
  ASSERT_EQ(job_.data.PositionCount, filled);
  for (Count p = 1; p <= filled; ++p) {
    EXPECT_EQ(job_.data.LoadTitle[p].str(), titles[static_cast<std::size_t>(p - 1)]);
    EXPECT_NE(Memo().find(titles[static_cast<std::size_t>(p - 1)]), std::string::npos);
  }
  EXPECT_EQ(Form().PlotForm->LoadsShown(), filled);
}

// ---------------------------------------------------------------------------------------
// Text editor

class EditorTest : public MainWindowTest {
 public:
  void OpenText(const std::string& path) {
    platform_.fileNames.push_back(path);
    Choose(Form().TextFile, Form().OpenFile);
  }
  void Type(const QString& text) {
    Form().Memo->moveCursor(QTextCursor::End);
    Form().Memo->insertPlainText(text);
  }
};

TEST_F(EditorTest, OpenShowsTheFileUnderItsNameInTheCaption) {
  OpenText(Path("deck1.grd"));
  EXPECT_EQ(Form().TextFileName().toStdString(), Path("deck1.grd"));
  EXPECT_EQ(Form().windowTitle(), "deck1.grd");
  EXPECT_EQ(Hint(), "Edit the file " + Path("deck1.grd"));
  EXPECT_EQ(Memo().substr(0, 30), "Example bridge deck\nDECK1.NOD\n");
  EXPECT_TRUE(Form().Edit->menuAction()->isEnabled());
  EXPECT_TRUE(Form().SaveFile->isEnabled());
  EXPECT_FALSE(Form().Memo->document()->isModified());
}

TEST_F(EditorTest, TheOpenDialogOffersTheTextFilesOpenedBefore) {
  OpenText(Path("deck1.grd"));
  EXPECT_TRUE(platform_.dialogRequests.back().history.empty());
  OpenText(Path("DECK1.NOD"));
  EXPECT_EQ(platform_.dialogRequests.back().history, std::vector<std::string>{Path("deck1.grd")});
  OpenText(Path("deck1.grd"));
  const std::vector<std::string> both = {Path("deck1.grd"), Path("DECK1.NOD")};
  EXPECT_EQ(platform_.dialogRequests.back().history, both);

  // The job commands use the same dialog but add nothing to its list.
  Choose(Form().TextFile, Form().CloseTextFile);
  OpenDeck();
  EXPECT_EQ(platform_.dialogRequests.back().history, both);
  Choose(Form().Job, Form().JobClose);
  OpenText(Path("deck1.grd"));
  EXPECT_EQ(platform_.dialogRequests.back().history, both);
}

TEST_F(EditorTest, CancelledOpenLeavesTheEditMenuDisabled) {
  OpenMenu(Form().TextFile);
  ASSERT_TRUE(Form().Edit->menuAction()->isEnabled());
  platform_.fileNames.push_back(std::nullopt);
  Form().OpenFile->trigger();
  EXPECT_FALSE(Form().Edit->menuAction()->isEnabled());
  EXPECT_TRUE(Form().TextFileName().isEmpty());
}

TEST_F(EditorTest, LoadAndSaveKeepEveryByte) {
  std::string bytes;
  for (int line = 0; line < 4; ++line) {
    for (int c = 1; c < 256; ++c) {
      if (c != '\r' && c != '\n' && (c % 4) == line) bytes += static_cast<char>(c);
    }
    bytes += "\r\n";
  }
  WriteBytes(Path("bytes.txt"), bytes);
  OpenText(Path("bytes.txt"));
  Type("x");
  Form().Memo->textCursor().deletePreviousChar();
  Form().Memo->document()->setModified(true);
  Choose(Form().TextFile, Form().SaveFile);
  EXPECT_EQ(ReadBytes(Path("bytes.txt")), bytes);
  EXPECT_FALSE(Form().Memo->document()->isModified());
}

// A text file holds one byte a character: the save asks before a character beyond ISO 8859-1
// becomes "?", naming it, and a read-only file is refused with the way out.
TEST_F(EditorTest, SaveAsksBeforeLosingCharactersAndRefusesAReadOnlyFile) {
  WriteBytes(Path("notes.txt"),
             "Br\xFC"
             "cke\r\n");
  OpenText(Path("notes.txt"));
  Type(QString::fromUtf8("\xE6\xA1\xA5\xE2\x82\xAC"));  // a Chinese character and the euro sign
  Choose(Form().TextFile, Form().SaveFile);  // no answer queued: the question is declined
  EXPECT_EQ(Confirms(), std::vector<std::string>{
                            "The text holds \xE6\xA1\xA5 (U+6865), which the file cannot hold: "
                            "text files are saved one byte a character (ISO 8859-1), and every "
                            "such character becomes \"?\". Save all the same?"});
  EXPECT_EQ(platform_.confirmButtons.back(), ConfirmButtons::YesNo);
  EXPECT_EQ(ReadBytes(Path("notes.txt")),
            "Br\xFC"
            "cke\r\n");
  EXPECT_TRUE(Form().Memo->document()->isModified());
  platform_.answers.push_back(Answer::Yes);
  Choose(Form().TextFile, Form().SaveFile);
  EXPECT_EQ(ReadBytes(Path("notes.txt")),
            "Br\xFC"
            "cke??\r\n");
  EXPECT_FALSE(Form().Memo->document()->isModified());

  std::filesystem::permissions(Path("notes.txt"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  Type("more");
  Choose(Form().TextFile, Form().SaveFile);
  EXPECT_EQ(platform_.Texts(BoxKind::Message),
            std::vector<std::string>{"The file " + Path("notes.txt") +
                                     " is read-only, so the text cannot be saved there. Save it "
                                     "under another name with Save As."});
  EXPECT_EQ(ReadBytes(Path("notes.txt")),
            "Br\xFC"
            "cke??\r\n");
  EXPECT_TRUE(Form().Memo->document()->isModified());
}

TEST_F(EditorTest, SaveWithoutANameGoesToSaveAsAndNeverWritesTheJobFile) {
  platform_.fileNames.push_back(Path("NEW.GRD"));
  Choose(Form().Job, Form().NewJob);
  Choose(Form().Job, Form().JobClose);
  const std::string job = ReadBytes(Path("NEW.GRD"));
  Type("typed text");
  platform_.fileNames.push_back(std::nullopt);
  Choose(Form().TextFile, Form().SaveFile);
  EXPECT_EQ(platform_.dialogRequests.back().title, "Save As");
  EXPECT_EQ(ReadBytes(Path("NEW.GRD")), job);
  EXPECT_TRUE(Form().Memo->document()->isModified());

  platform_.fileNames.push_back(Path("notes.txt"));
  Choose(Form().TextFile, Form().SaveFile);
  EXPECT_EQ(ReadBytes(Path("notes.txt")), "typed text\r\n");
  EXPECT_EQ(ReadBytes(Path("NEW.GRD")), job);
  EXPECT_EQ(Form().TextFileName().toStdString(), Path("notes.txt"));
  EXPECT_EQ(Form().windowTitle(), "notes.txt");
}

TEST_F(EditorTest, SaveAsProposesTheCurrentName) {
  OpenText(Path("deck1.grd"));
  platform_.fileNames.push_back(Path("copy.grd"));
  Choose(Form().TextFile, Form().SaveAsFile);
  EXPECT_EQ(platform_.dialogRequests.back().initialName, Path("deck1.grd"));
  EXPECT_TRUE(platform_.dialogRequests.back().confirmOverwrite);
  EXPECT_TRUE(platform_.dialogRequests.back().refuseReadOnly);
  EXPECT_TRUE(platform_.dialogRequests.back().defaultExtension.empty());
  EXPECT_EQ(ReadBytes(Path("copy.grd")), ReadBytes(Path("deck1.grd")));
  EXPECT_EQ(Form().TextFileName().toStdString(), Path("copy.grd"));
}

TEST_F(EditorTest, CloseWithCancelKeepsTextNameAndMenus) {
  OpenText(Path("deck1.grd"));
  Type("more");
  const std::string text = Memo();
  platform_.answers.push_back(Answer::Cancel);
  Choose(Form().TextFile, Form().CloseTextFile);
  EXPECT_EQ(Confirms(), std::vector<std::string>{"FILE MODIFIED!  SAVE NOW?"});
  EXPECT_EQ(Memo(), text);
  EXPECT_EQ(Form().TextFileName().toStdString(), Path("deck1.grd"));
  EXPECT_TRUE(Form().Edit->menuAction()->isEnabled());
  EXPECT_FALSE(Form().Job->menuAction()->isEnabled());
  EXPECT_TRUE(Form().SaveFile->isEnabled());
}

TEST_F(EditorTest, CloseWithNoClearsEverythingAndUnlocksTheJobMenu) {
  OpenText(Path("deck1.grd"));
  Type("more");
  platform_.answers.push_back(Answer::No);
  Choose(Form().TextFile, Form().CloseTextFile);
  EXPECT_EQ(Memo(), "");
  EXPECT_TRUE(Form().TextFileName().isEmpty());
  EXPECT_EQ(Form().windowTitle(), "MELDORAN, Ver 2");  // the program's title again
  EXPECT_FALSE(Form().SaveFile->isEnabled());
  EXPECT_FALSE(Form().SaveAsFile->isEnabled());
  EXPECT_TRUE(Form().Job->menuAction()->isEnabled());
  EXPECT_EQ(Hint(), "Open a Job file for Analysis or Exit");
  EXPECT_NE(ReadBytes(Path("deck1.grd")).find("STOP"), std::string::npos);
}

TEST_F(EditorTest, ExitOffersOnlyYesAndNo) {
  OpenText(Path("deck1.grd"));
  Type("more");
  platform_.answers.push_back(Answer::No);
  Choose(Form().TextFile, Form().ExitFile);
  EXPECT_EQ(platform_.confirmButtons, std::vector<ConfirmButtons>{ConfirmButtons::YesNo});
  EXPECT_EQ(Form().terminations, 1);
}

TEST_F(EditorTest, ExitWithYesSavesFirstAndStaysWhenTheSaveDidNotHappen) {
  Type("unnamed");
  platform_.answers.push_back(Answer::Yes);
  platform_.fileNames.push_back(std::nullopt);  // Save As cancelled
  Choose(Form().TextFile, Form().ExitFile);
  EXPECT_EQ(Form().terminations, 0);

  platform_.answers.push_back(Answer::Yes);
  platform_.fileNames.push_back(Path("kept.txt"));
  Choose(Form().TextFile, Form().ExitFile);
  EXPECT_EQ(Form().terminations, 1);
  EXPECT_NE(ReadBytes(Path("kept.txt")).find("unnamed\r\n"), std::string::npos);
}

TEST_F(EditorTest, FailedSaveKeepsTheNameAndTheModifiedFlag) {
  OpenText(Path("deck1.grd"));
  Type("more");
  platform_.fileNames.push_back(Path("no-such-folder/x.txt"));
  Choose(Form().TextFile, Form().SaveAsFile);
  ASSERT_EQ(platform_.Texts(BoxKind::Error).size(), 1u);
  EXPECT_EQ(platform_.Texts(BoxKind::Error)[0].rfind(
                "Cannot write file " + Path("no-such-folder/x.txt") + ": ", 0),
            0u);
  EXPECT_EQ(Form().TextFileName().toStdString(), Path("deck1.grd"));
  EXPECT_TRUE(Form().Memo->document()->isModified());
}

TEST_F(EditorTest, ClosingTheWindowAsksAboutUnsavedTextOnly) {
  Form().show();
  Type("more");
  platform_.answers.push_back(Answer::Cancel);
  EXPECT_FALSE(Form().close());
  EXPECT_TRUE(Form().isVisible());
  EXPECT_EQ(Confirms(), std::vector<std::string>{"FILE MODIFIED!  SAVE NOW?"});

  platform_.answers.push_back(Answer::No);
  EXPECT_TRUE(Form().close());
  EXPECT_EQ(Confirms().size(), 2u);
}

// Fonts opens on the printing font; what OK takes there, effects and colour included, is
// what Print draws with.
TEST_F(EditorTest, PrintDrawsInTheFontAndColourChosenUnderFonts) {
  OpenText(Path("deck1.grd"));
  QFont chosen;
  Form().onModal = [&chosen](QDialog& dialog) {
    auto& fonts = dynamic_cast<FontDialog&>(dialog);
    EXPECT_FALSE(fonts.CurrentFont().italic());
    EXPECT_EQ(fonts.CurrentFont().pointSize(), 11);
    EXPECT_EQ(fonts.CurrentColour(), QColor(Qt::black));
    chosen = fonts.CurrentFont();
    chosen.setUnderline(true);
    fonts.Fonts->setCurrentFont(chosen);
    fonts.SetCurrentColour(Qt::red);
    return QDialog::Accepted;
  };
  Choose(Form().TextFile, Form().TextFonts);
  ASSERT_EQ(Form().modalShown, std::vector<std::string>{"meldoran::FontDialog"});
  EXPECT_TRUE(Form().Printing().PrintingFont().underline());

  // Cancel keeps the font chosen.
  Form().onModal = [](QDialog&) { return QDialog::Rejected; };
  Choose(Form().TextFile, Form().TextFonts);
  EXPECT_EQ(Form().Printing().PrintingColour(), QColor(Qt::red));

  const QSize page(850, 1100);
  auto printed = std::make_shared<ImagePageTarget>(page, 100);
  Form().Printing().SetPagesOf([printed](QPrinter&) { return printed; });
  Form().onModal = [](QDialog& dialog) {
    EXPECT_NE(dynamic_cast<QPrintDialog*>(&dialog), nullptr);
    return QDialog::Accepted;
  };
  Choose(Form().TextFile, Form().PrintText);
  EXPECT_EQ(Hint(), "File sent to printer");
  ASSERT_FALSE(printed->Pages().empty());

  ImagePageTarget expected(page, 100);
  const std::string stamp = RunStampText(platform_.now);
  PrintListing(expected, ListingRequest{Form().Memo->toPlainText().split('\n'),
                                        Form().TextFileName(),
                                        chosen,
                                        [&stamp] { return stamp; },
                                        {},
                                        Qt::red});
  ASSERT_EQ(printed->Pages().size(), expected.Pages().size());
  EXPECT_TRUE(printed->Pages()[0] == expected.Pages()[0]);
  const QImage& first = printed->Pages()[0];
  bool red = false;
  for (int y = 0; y < first.height() && !red; ++y) {
    for (int x = 0; x < first.width() && !red; ++x) red = first.pixel(x, y) == qRgb(255, 0, 0);
  }
  EXPECT_TRUE(red);
}

// A file larger than the editor serves well is opened only when the user agrees to the
// question that states the limit; Cancel leaves the memo and its file as they were.
TEST_F(EditorTest, AFileLargerThanTheEditorServesWellIsAskedAbout) {
  OpenText(Path("DECK1.NOD"));
  const std::string memo = Memo();
  const std::string large = Path("large.txt");
  const qint64 size = kLargestServedFile + kLongestShownLine;
  WriteBytes(large, "");
  std::filesystem::resize_file(large, static_cast<std::uintmax_t>(size));  // NUL bytes
  platform_.answers.push_back(Answer::Cancel);
  OpenText(large);
  ASSERT_EQ(platform_.Texts(BoxKind::Warning).size(), 1u);
  EXPECT_EQ(platform_.Texts(BoxKind::Warning)[0],
            LargeFileQuestion(PathText(large), size).toStdString());
  EXPECT_EQ(Memo(), memo);
  EXPECT_EQ(Form().TextFileName().toStdString(), Path("DECK1.NOD"));

  platform_.answers.push_back(Answer::Ok);
  OpenText(large);
  EXPECT_EQ(Form().TextFileName().toStdString(), large);
  EXPECT_EQ(Form().Memo->document()->blockCount(),
            (size + kLongestShownLine - 1) / kLongestShownLine);
}

// A file whose lines are too long for the memo to lay out shows in rows of the longest line
// it shows, read-only; saving it writes the file as it was read, and the next file opened is
// editable again.
TEST_F(EditorTest, AFileWithoutLineBreaksShowsInRowsAndSavesAsItWasRead) {
  std::string bytes;
  for (int i = 0; i < 2 * kLongestShownLine + 5; ++i) bytes += static_cast<char>('a' + i % 26);
  bytes += "\r\nNODE 1\r\n";
  WriteBytes(Path("wide.txt"), bytes);
  OpenText(Path("wide.txt"));
  ASSERT_EQ(platform_.Texts(BoxKind::Message).size(), 1u);
  EXPECT_NE(platform_.Texts(BoxKind::Message)[0].find("has lines longer than 10000 characters"),
            std::string::npos);
  QTextDocument& document = *Form().Memo->document();
  ASSERT_EQ(document.blockCount(), 4);
  EXPECT_EQ(document.findBlockByNumber(0).text().toStdString(), bytes.substr(0, kLongestShownLine));
  EXPECT_EQ(document.findBlockByNumber(2).text().toStdString(),
            bytes.substr(2 * kLongestShownLine, 5));
  EXPECT_EQ(document.findBlockByNumber(3).text(), "NODE 1");
  EXPECT_TRUE(Form().Memo->isReadOnly());

  // Replace cannot change the text; Save As writes the file's own lines.
  Choose(Form().Edit, Form().Replace);
  Form().FindReplaceDialogs->ReplaceWindow->SetFindText("NODE");
  Form().FindReplaceDialogs->ReplaceWindow->ReplaceAllButton->click();
  EXPECT_EQ(document.findBlockByNumber(3).text(), "NODE 1");
  EXPECT_EQ(Form().FindReplaceDialogs->ReplaceWindow->Status->text(),
            "The text is read-only: nothing replaced.");
  platform_.fileNames.push_back(Path("copy.txt"));
  Choose(Form().TextFile, Form().SaveAsFile);
  EXPECT_EQ(ReadBytes(Path("copy.txt")), bytes);

  OpenText(Path("DECK1.NOD"));
  EXPECT_FALSE(Form().Memo->isReadOnly());
  Type("x");
  Choose(Form().TextFile, Form().SaveFile);
  EXPECT_NE(ReadBytes(Path("DECK1.NOD")).find("x\r\n"), std::string::npos);
}

// The listing's headers name the file whose text the memo shows: the report after a run, the
// text file opened since, never the job file that was open before.
TEST_F(EditorTest, TheListingNamesTheFileTheMemoShows) {
  const QSize page(850, 1100);
  auto printed = std::make_shared<ImagePageTarget>(page, 100);
  Form().Printing().SetPagesOf([printed](QPrinter&) { return printed; });
  auto printAs = [&](const QString& name) {
    Form().onModal = [](QDialog&) { return QDialog::Accepted; };
    Choose(Form().TextFile, Form().PrintText);
    ImagePageTarget expected(page, 100);
    const std::string stamp = RunStampText(platform_.now);
    PrintListing(expected, ListingRequest{Form().Memo->toPlainText().split('\n'), name,
                                          DefaultPrintingFont(), [&stamp] { return stamp; }});
    ASSERT_EQ(printed->Pages().size(), expected.Pages().size()) << name.toStdString();
    EXPECT_TRUE(printed->Pages()[0] == expected.Pages()[0]) << name.toStdString();
  };

  OpenDeck();
  Choose(Form().Analyse, Form().ScreenOut);
  ASSERT_NE(Memo().find("NORMAL TERMINATION."), std::string::npos);
  printAs("TARV2OUT.TXT");

  Choose(Form().TextFile, Form().CloseTextFile);
  Choose(Form().Job, Form().JobClose);
  OpenText(Path("DECK1.NOD"));
  printAs(QString::fromStdString(Path("DECK1.NOD")));

  Choose(Form().TextFile, Form().CloseTextFile);
  Type("typed");
  printAs(QString());
}

// The usual shortcuts run what the current way of working enables, as the menus would.
class ShortcutTest;
struct ShortcutRow {
  const char* name;
  std::function<void(ShortcutTest&)> before;
  QKeySequence keys;
  std::function<void(ShortcutTest&)> check;
};

class ShortcutTest : public EditorTest, public ::testing::WithParamInterface<int> {
 public:
  static const std::vector<ShortcutRow>& Rows();
};

const std::vector<ShortcutRow>& ShortcutTest::Rows() {
  static const std::vector<ShortcutRow> rows = {
      {"CtrlOOpensAJobWhenNothingIsOpen",
       [](ShortcutTest& t) { t.platform_.fileNames.push_back(t.Path("deck1.grd")); },
       QKeySequence("Ctrl+O"),
       [](ShortcutTest& t) {
         EXPECT_TRUE(t.job_.state.JobOpen);
         EXPECT_TRUE(t.Form().TextFileName().isEmpty());
       }},
      {"CtrlOInTheOpenJobMenuOpensOneJob",
       [](ShortcutTest& t) {
         t.Form().Job->popup(t.Form().mapToGlobal(QPoint(10, 10)));
         t.platform_.fileNames.push_back(t.Path("deck1.grd"));
       },
       QKeySequence("Ctrl+O"),
       [](ShortcutTest& t) {
         EXPECT_TRUE(t.job_.state.JobOpen);
         EXPECT_EQ(t.platform_.dialogRequests.size(), 1u);
       }},
      {"CtrlOOpensATextFileWhileEditing",
       [](ShortcutTest& t) {
         t.OpenMenu(t.Form().TextFile);
         t.platform_.fileNames.push_back(t.Path("deck1.grd"));
       },
       QKeySequence("Ctrl+O"),
       [](ShortcutTest& t) {
         EXPECT_FALSE(t.job_.state.JobOpen);
         EXPECT_EQ(t.Form().TextFileName().toStdString(), t.Path("deck1.grd"));
       }},
      {"CtrlODoesNothingOnceTheDataFormsMenuLockedOpen",
       [](ShortcutTest& t) {
         t.OpenDeck();
         t.OpenMenu(t.Form().DataForms);
       },
       QKeySequence("Ctrl+O"),
       [](ShortcutTest& t) { EXPECT_EQ(t.platform_.dialogRequests.size(), 1u); }},
      {"CtrlSDoesNothingWhenNothingIsOpen", [](EditorTest&) {}, QKeySequence("Ctrl+S"),
       [](ShortcutTest& t) {
         EXPECT_TRUE(t.platform_.shown.empty());
         EXPECT_TRUE(t.platform_.dialogRequests.empty());
       }},
      {"CtrlSSavesTheOpenJob",
       [](ShortcutTest& t) {
         t.OpenDeck();
         t.job_.data.JobTitle = "Saved by key";
       },
       QKeySequence("Ctrl+S"),
       [](ShortcutTest& t) {
         EXPECT_EQ(ReadBytes(t.Path("deck1.grd")).substr(0, 14), "Saved by key\r\n");
       }},
      {"CtrlSInAnotherWindowOfTheProgramDoesNothing",
       [](ShortcutTest& t) {
         t.OpenDeck();
         t.job_.data.JobTitle = "Not saved";
         t.Form().HelpWindow->ShowContents();
         QApplication::setActiveWindow(t.Form().HelpWindow);
       },
       QKeySequence("Ctrl+S"),
       [](ShortcutTest& t) {
         EXPECT_EQ(ReadBytes(t.Path("deck1.grd")).substr(0, 19), "Example bridge deck");
         t.Form().HelpWindow->close();
       }},
      {"CtrlSSavesTheTextBeingEdited",
       [](ShortcutTest& t) {
         t.OpenText(t.Path("deck1.grd"));
         t.Form().Memo->setPlainText("edited");
       },
       QKeySequence("Ctrl+S"),
       [](ShortcutTest& t) { EXPECT_EQ(ReadBytes(t.Path("deck1.grd")), "edited\r\n"); }},
      {"CtrlPPrintsTheText", [](ShortcutTest& t) { t.OpenMenu(t.Form().TextFile); },
       QKeySequence("Ctrl+P"),
       [](ShortcutTest& t) {
         EXPECT_EQ(t.Form().modalShown, std::vector<std::string>{"QPrintDialog"});
       }},
      {"CtrlFShowsTheFindDialogWhileEditing",
       [](ShortcutTest& t) { t.OpenMenu(t.Form().TextFile); }, QKeySequence("Ctrl+F"),
       [](ShortcutTest& t) { EXPECT_TRUE(t.Form().FindReplaceDialogs->FindWindow->isVisible()); }},
      {"CtrlFDoesNothingOutsideTheEditor", [](ShortcutTest& t) { t.OpenDeck(); },
       QKeySequence("Ctrl+F"),
       [](ShortcutTest& t) { EXPECT_FALSE(t.Form().FindReplaceDialogs->FindWindow->isVisible()); }},
      {"F3FindsTheNextOccurrence",
       [](ShortcutTest& t) {
         t.OpenText(t.Path("deck1.grd"));
         t.Form().FindReplaceDialogs->FindWindow->SetFindText("DECK");
       },
       QKeySequence("F3"),
       [](ShortcutTest& t) {
         EXPECT_EQ(t.Form().Memo->textCursor().selectedText(), "DECK");
         EXPECT_EQ(t.Form().Memo->textCursor().selectionStart(), 20);
       }},
  };
  return rows;
}

TEST_P(ShortcutTest, RunsTheCommandTheModeEnables) {
  const ShortcutRow& row = Rows()[GetParam()];
  Form().show();
  QApplication::setActiveWindow(&Form());
  row.before(*this);
  Form().modalShown.clear();
  Form().onModal = [](QDialog&) { return QDialog::Rejected; };
  QWidget* target = QApplication::activePopupWidget();
  if (target == nullptr) target = QApplication::activeWindow();
  QTest::keySequence(target != nullptr ? target : &Form(), row.keys);
  row.check(*this);
  if (QWidget* open = QApplication::activePopupWidget()) open->close();
}

INSTANTIATE_TEST_SUITE_P(Keys, ShortcutTest,
                         ::testing::Range(0, static_cast<int>(ShortcutTest::Rows().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(ShortcutTest::Rows()[info.param].name);
                         });

TEST_F(EditorTest, EditCommandsWorkOnTheMemo) {
  OpenText(Path("deck1.grd"));
  QTextCursor cursor = Form().Memo->textCursor();
  cursor.setPosition(0);
  cursor.setPosition(7, QTextCursor::KeepAnchor);
  Form().Memo->setTextCursor(cursor);
  Choose(Form().Edit, Form().Cut);
  EXPECT_EQ(Memo().substr(0, 12), " bridge deck");
  Choose(Form().Edit, Form().Undo);
  EXPECT_EQ(Memo().substr(0, 19), "Example bridge deck");
  Form().Memo->moveCursor(QTextCursor::Start);
  Choose(Form().Edit, Form().Paste);
  EXPECT_EQ(Memo().substr(0, 14), "ExampleExample");
}

}  // namespace
}  // namespace meldoran
