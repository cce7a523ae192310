#pragma once
// MainWindow: the program's main window. Its memo shows reports and is the text editor's page,
// the hint line under it tells what to do next, and its menus switch between three ways of
// working: nothing open, a job open (data forms, analysis, plot), and text editing.
//
// The window creates the program's other windows once, after setting the job defaults, so
// the data forms load the defaults when they are created. Modal windows are shown through
// ShowModal and the program ends through Terminate, which tests replace.
//
// Its parts: main_window.cpp holds the window, its other windows and the job, data form,
// analysis, plot and help commands; main_menus.cpp the menus (one table of commands), the
// shortcuts, the help topics and the table of enabled states; the text editor's state and
// file commands are a TextEditor (editor/text_editor.h); the file dialogs' requests are in
// widgets/file_requests.h.
#include <QMainWindow>
#include <QString>
#include <functional>
#include <utility>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/load_plan.h"
#include "analysis/run_job.h"
#include "analysis/run_options.h"
#include "common/platform.h"
#include "job/job_data.h"

class QAction;
class QDialog;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace meldoran {

class FindReplace;
class AboutBox;
class DiskOptForm;
class HelpWindow;
class JobForm;
class OutOptForm;
class PlotForm;
class PositionForm;
class SearchForm;
class LaneLoadForm;
class ProgressForm;
class WheelForm;
class TextEditor;
class TextPrinting;

// The events after which the main window's menus change, each one row of the table of enabled
// states (main_menus.cpp).
enum class MenuEvent {
  StartUp,
  JobMenuOpened,
  JobOpened,
  NewJobNamed,
  NewJobEnded,  // whether or not a name was confirmed and the job written
  JobEnded,
  DataFormsMenuOpened,
  JobDataShown,
  AnalyseMenuOpened,
  ScreenRunEnded,
  DiskOptionsClosed,
  TextFileMenuOpened,
  TextFileOpening,
  TextFileOpened,
  TextFileClosed,
};

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow(meldoran::Job& job, Platform platform, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Opens the job file at path as Job > Open does after its dialog: the file's folder becomes
  // the current directory first (the program's command-line argument).
  void OpenJobFile(const QString& path);

  // The job state and the text editor's file.
  meldoran::Job& CurrentJob() { return job_; }
  // The run options the dialogs set, kept for the next run of this window.
  const ReportOptions& RunReportOptions() const { return reportOptions_; }
  const DiskOptions& RunDiskOptions() const { return diskOptions_; }
  const QString& TextFileName() const;
  TextPrinting& Printing();

  // Window creation: menu states, first hint, job defaults.
  void SetUpWindow();

  // Job menu.
  void JobClick();
  void NewJobClick();
  void OpenJobClick();
  void SaveJobClick();
  void JobSaveAsClick();
  void JobCloseClick();
  void EndJob();
  void ExitJobClick();
  // Data Forms menu.
  void DataFormsClick();
  void GridDataClick();
  void WheelLoadsClick();
  void PositionsClick();
  // Analyse menu.
  void AnalyseClick();
  void ScreenOutClick();
  void DiskOutClick();
  // Analyse > Export Node Loads...: a screen run that also writes the node loads in the
  // format of the file type (the name's extension) chosen in its save dialog.
  void ExportOutClick();
  // Analyse > Find Governing Positions...: the search window over the job as last saved; its
  // Fill Position Form saves the job through Job > Save when the user agrees.
  void FindGoverningClick();
  // Analyse > Lane Load...: the job's lane load and contact patches, kept beside the job.
  void LaneLoadClick();
  // Plot and Help.
  void PlotClick();
  void HelpContentsClick();
  void SearchHelpClick();
  void AboutClick();
  // TextFile and Edit menus.
  void TextFileClick();
  void OpenFileClick();
  void SaveFileClick();
  void SaveAsFileClick();
  void CloseTextFileClick();
  void ExitFileClick();
  void TextFontsClick();
  void PrintTextClick();
  void UndoClick();
  void CutClick();
  void CopyClick();
  void PasteClick();
  void FindClick();
  void ReplaceClick();
  // F3: the find dialog's Find Next.
  void FindNextClick();

  QPlainTextEdit* Memo = nullptr;
  QLineEdit* TipEdit = nullptr;

  QMenu* Job = nullptr;
  QAction* NewJob = nullptr;
  QAction* OpenJob = nullptr;
  QAction* SaveJob = nullptr;
  QAction* JobSaveAs = nullptr;
  QAction* JobClose = nullptr;
  QAction* ExitJob = nullptr;
  QMenu* TextFile = nullptr;
  QAction* OpenFile = nullptr;
  QAction* SaveFile = nullptr;
  QAction* SaveAsFile = nullptr;
  QAction* TextFonts = nullptr;
  QAction* PrintText = nullptr;
  QAction* CloseTextFile = nullptr;
  QAction* ExitFile = nullptr;
  QMenu* Edit = nullptr;
  QAction* Undo = nullptr;
  QAction* Cut = nullptr;
  QAction* Copy = nullptr;
  QAction* Paste = nullptr;
  QAction* Find = nullptr;
  QAction* Replace = nullptr;
  QMenu* DataForms = nullptr;
  QAction* GridData = nullptr;
  QAction* WheelLoads = nullptr;
  QAction* Positions = nullptr;
  QMenu* Analyse = nullptr;
  QAction* ScreenOut = nullptr;
  QAction* DiskOut = nullptr;
  QAction* ExportOut = nullptr;
  QAction* FindGoverning = nullptr;
  QAction* LaneLoad = nullptr;
  QAction* Plot = nullptr;
  QMenu* Help = nullptr;
  QAction* HelpContents = nullptr;
  QAction* SearchHelp = nullptr;
  QAction* About = nullptr;
  // F3: the find dialog's Find Next (on no menu).
  QAction* FindNext = nullptr;

  // The other windows, created once with the main window. Each is named as its class, which
  // is then written meldoran::CLASS where the member would hide it.
  meldoran::WheelForm* WheelForm = nullptr;
  meldoran::PositionForm* PositionForm = nullptr;
  meldoran::SearchForm* SearchForm = nullptr;
  meldoran::LaneLoadForm* LaneLoadForm = nullptr;
  meldoran::OutOptForm* OutOptForm = nullptr;
  meldoran::JobForm* JobForm = nullptr;
  meldoran::DiskOptForm* DiskOptForm = nullptr;
  ProgressForm* Progress = nullptr;
  meldoran::AboutBox* AboutBox = nullptr;
  meldoran::PlotForm* PlotForm = nullptr;
  meldoran::HelpWindow* HelpWindow = nullptr;
  FindReplace* FindReplaceDialogs = nullptr;

 protected:
  // Shows a modal window and returns its result.
  virtual int ShowModal(QDialog& dialog);
  // Ends the program at once, asking nothing more.
  virtual void Terminate();
  // Closing the window asks about unsaved memo text.
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateMemo();
  void CreateHintLine();
  // main_menus.cpp: the menus and commands from their table, the shortcuts, the help topics
  // and the enabled states after each event.
  void CreateMenus();
  void CreateShortcuts();
  void SetHelpTopics();
  void ApplyMenuState(MenuEvent event);
  // Runs work (the menu bar answering a letter pressed with Alt) with the changes to the bar's
  // own items held until it is done: the bar forgets the menu it is opening when one of its
  // items changes meanwhile, and closes it as it enters keyboard navigation.
  void HoldingBarChanges(const std::function<void()>& work);
  // Runs handler as a command: when its action is chosen, or its menu opens.
  void Connect(QAction* action, void (MainWindow::*handler)());
  void ConnectMenuOpening(QMenu* menu, void (MainWindow::*handler)());

  void CreateForms();

  // Runs a command: a fatal stop has shown its box already and the command simply ends;
  // every other failure is shown in the error box.
  void Guarded(const std::function<void()>& command);
  void ShowFailure(const std::exception& failure);

  // The hint line; it stays until a command changes it.
  void Hint(const QString& text);
  // Puts back the hint that was shown before the Analyse menu said "Analysing NAME", for a
  // command of that menu cancelled before it ran.
  void RestoreHint();
  // Binds the job file name to a path confirmed in a dialog (or given to the program).
  bool BindJobFile(const std::string& path);
  void OpenChosenJob(const std::string& path);
  // Writes the job over its file unless that is refused (JobSaveRefusal, shown with its
  // reason); true when it was written.
  bool SaveTheJob();
  // Reads the job file (the job notes whether the reading failed); returns the lines read.
  Count ReadJob();
  // After a failed reading: says which line failed and that the file must be corrected first.
  bool RefuseUnreadJob();
  void BindRunFolder();
  // After BindRunFolder: the report cannot be written beside a job in a read-only folder.
  bool RefuseReadOnlyReport();
  // Reads the job and runs it (kScreenOutput, or kDiskOutput to diskPath, its header naming it
  // diskName); true when it ended normally.
  bool RunTheJob(char outputMode, const std::string& diskPath, const std::string& diskName,
                 RunObserver* exportWriter = nullptr, const std::string& exportPath = "");
  // The request of a run of the job beside its file, before its outputs are chosen.
  RunRequest BaseRequest() const;
  // The screen run's steps after its folder is bound: the output options, the run (with an
  // export writer when one is given), the report in the memo; true when it ended normally.
  bool ShowScreenRun(RunObserver* exportWriter, const std::string& exportPath);
  void CloseOtherWindows();

  meldoran::Job& job_;
  Platform platform_;
  std::unique_ptr<ProgressSink> progressSink_;
  std::unique_ptr<Platform> runPlatform_;  // the platform with the run's progress window
  ReportOptions reportOptions_;
  DiskOptions diskOptions_;
  bool holdBarChanges_ = false;
  bool reopeningMenu_ = false;  // the bar shows a menu again that is open already
  std::vector<std::pair<QAction*, bool>> heldBarChanges_;  // item of the bar, enabled
  QString restingHint_;    // the last hint but the Analyse menu's "Analysing NAME"
  std::string runFolder_;  // the job's folder: its node file and report are taken there
  LoadPlanWriter loadPlan_;
  std::unique_ptr<TextEditor> editor_;
};

}  // namespace meldoran
