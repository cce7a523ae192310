#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <filesystem>
#include <new>

#include "analysis/adverse_lanes.h"
#include "analysis/analysis_run.h"
#include "analysis/node_load_export.h"
#include "analysis/report.h"
#include "analysis/run_job.h"
#include "app/about_box.h"
#include "app/progress_form.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/number_text.h"
#include "common/real48.h"
#include "editor/text_editor.h"
#include "forms/disk_opt_form.h"
#include "forms/job_form.h"
#include "forms/lane_load_form.h"
#include "forms/out_opt_form.h"
#include "forms/position_form.h"
#include "forms/search_form.h"
#include "forms/wheel_form.h"
#include "help/help_window.h"
#include "job/area_loads_file.h"
#include "job/job_file.h"
#include "plot/plot_form.h"
#include "widgets/file_requests.h"
#include "widgets/latin1_text.h"
#include "widgets/qt_platform.h"

namespace meldoran {

namespace {

// The run's progress goes to the progress window (once it exists) and to the platform's own
// sink.
class ProgressToBoth : public ProgressSink {
 public:
  explicit ProgressToBoth(ProgressSink& platform) : platform_(platform) {}
  void SetWindow(ProgressSink* window) { window_ = window; }
  void ShowProgress() override {
    if (window_ != nullptr) window_->ShowProgress();
    platform_.ShowProgress();
  }
  void SetProgress(int percent) override {
    if (window_ != nullptr) window_->SetProgress(percent);
    platform_.SetProgress(percent);
  }

 private:
  ProgressSink* window_ = nullptr;
  ProgressSink& platform_;
};

QString JobFileNameText(const meldoran::Job& job) { return DisplayText(job.state.JobFileName); }

// Export Node Loads... asks which way the model's vertical axis points.
constexpr const char* kExportSignQuestion =
    "Does the vertical axis of the model the loads go into point up?\n\n"
    "Yes (nearly every model): the loads are written negative, acting downward.\n"
    "No (a model whose vertical axis points down): the loads are written as the run gives "
    "them, positive along the axis.";

}  // namespace

MainWindow::MainWindow(meldoran::Job& job, Platform platform, QWidget* parent)
    : QMainWindow(parent), job_(job), platform_(platform) {
  setObjectName("MainForm");
  setWindowTitle(kApplicationTitle);
  resize(640, 440);
  CreateMemo();
  CreateHintLine();
  CreateMenus();
  SetUpWindow();
  CreateForms();
  CreateShortcuts();
  SetHelpTopics();
}

MainWindow::~MainWindow() = default;

void MainWindow::CreateMemo() {
  Memo = new QPlainTextEdit;
  Memo->setObjectName("Memo");
  QFont courier("Courier New", 8);
  courier.setStyleHint(QFont::TypeWriter);
  courier.setFixedPitch(true);
  Memo->setFont(courier);
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->setPlainText(QString(39, QChar('\n')));
  Memo->document()->setModified(false);
  QPalette selection = Memo->palette();
  selection.setColor(QPalette::Inactive, QPalette::Highlight,
                     selection.color(QPalette::Active, QPalette::Highlight));
  selection.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     selection.color(QPalette::Active, QPalette::HighlightedText));
  Memo->setPalette(selection);
}

void MainWindow::CreateHintLine() {
  TipEdit = new QLineEdit;
  TipEdit->setObjectName("TipEdit");
  TipEdit->setReadOnly(true);
  TipEdit->setFont(QFont("MS Sans Serif", 8));

  // The window's aqua background; the menu bar keeps the system colours.
  auto* page = new QWidget;
  QPalette aqua = page->palette();
  aqua.setColor(QPalette::Window, QColor(0, 255, 255));
  page->setPalette(aqua);
  page->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(7);
  layout->addWidget(Memo, 1);
  layout->addWidget(TipEdit);
  setCentralWidget(page);
}

// The other windows in the order of start-up; the job defaults are set by now.
void MainWindow::CreateForms() {
  auto progress = std::make_unique<ProgressToBoth>(platform_.progress);
  ProgressToBoth& runProgress = *progress;
  progressSink_ = std::move(progress);
  runPlatform_ = std::make_unique<Platform>(
      Platform{platform_.messages, platform_.dialogs, platform_.clock, runProgress});
  WheelForm = new meldoran::WheelForm(job_, platform_.messages, this);
  PositionForm = new meldoran::PositionForm(job_, platform_.messages, this);
  SearchForm = new meldoran::SearchForm(job_, platform_, this);
  SearchForm->SetJobSaver([this] { return SaveTheJob(); });
  LaneLoadForm = new meldoran::LaneLoadForm(platform_, this);
  OutOptForm = new meldoran::OutOptForm(reportOptions_, this);
  JobForm = new meldoran::JobForm(job_, platform_.messages, this);
  DiskOptForm = new meldoran::DiskOptForm(diskOptions_, this);
  Progress = new ProgressForm(this);
  Progress->setWindowFlag(Qt::Window);
  runProgress.SetWindow(Progress);
  AboutBox = new meldoran::AboutBox(this);
  PlotForm = new meldoran::PlotForm(job_, platform_, this);
  PlotForm->setWindowFlag(Qt::Window);
  PlotForm->SetLoadPlan(&loadPlan_);
  HelpWindow = new meldoran::HelpWindow(this);
  editor_ = std::make_unique<TextEditor>(
      *Memo, platform_.messages, platform_.dialogs, this,
      [this](QDialog& dialog) { return ShowModal(dialog); },
      // Without a text file the window carries the program's title again.
      [this](const QString& caption) {
        setWindowTitle(caption.isEmpty() ? QString(kApplicationTitle) : caption);
      });
  FindReplaceDialogs = &editor_->Dialogs();
}

const QString& MainWindow::TextFileName() const { return editor_->FileName(); }

TextPrinting& MainWindow::Printing() { return editor_->Printing(); }

void MainWindow::Guarded(const std::function<void()>& command) {
  try {
    command();
  } catch (const RunAbort&) {
    // The fatal stop has shown its box: the command does nothing more.
  } catch (const std::exception& failure) {
    ShowFailure(failure);
  } catch (...) {
    platform_.messages.ErrorBox("The command failed for an unknown reason.");
  }
}

void MainWindow::ShowFailure(const std::exception& failure) {
  if (dynamic_cast<const FloatOverflow*>(&failure) != nullptr) {
    platform_.messages.ErrorBox(
        "Floating point overflow: a value is too large for the program's numbers "
        "(about 1.7E38). Check the loads, the multiplier and the co-ordinates of the job.");
  } else if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
    platform_.messages.ErrorBox("Out of memory: the command could not be completed.");
  } else {
    platform_.messages.ErrorBox(failure.what());
  }
}

int MainWindow::ShowModal(QDialog& dialog) { return dialog.exec(); }

void MainWindow::Terminate() { QCoreApplication::exit(0); }

void MainWindow::Hint(const QString& text) {
  TipEdit->setText(text);
  restingHint_ = text;
}

void MainWindow::RestoreHint() { TipEdit->setText(restingHint_); }

// ---------------------------------------------------------------------------------------
// Window creation

void MainWindow::SetUpWindow() {
  ApplyMenuState(MenuEvent::StartUp);
  Hint("Open Job for Data input or Analysis or Text File for editing");
  SetJobDefaults(job_.data);
  job_.state.JobOpen = false;
  ClearDataSetFlags(job_.state);
}

// ---------------------------------------------------------------------------------------
// Job menu

void MainWindow::JobClick() { ApplyMenuState(MenuEvent::JobMenuOpened); }

bool MainWindow::BindJobFile(const std::string& path) {
  const std::optional<std::string> name = FittingName(path, kJobFileNameLimit);
  if (!name) {
    platform_.messages.MessageBox(NameTooLongText(path, kJobFileNameLimit));
    return false;
  }
  job_.state.JobFileName = *name;
  job_.state.JobFilePath = AbsolutePath(path);
  return true;
}

// A new job whose first write fails is open all the same, under its name and with its data:
// Close is offered in every case, so the job can be saved elsewhere or closed.
void MainWindow::NewJobClick() {
  struct OfferClose {
    MainWindow& form;
    ~OfferClose() { form.ApplyMenuState(MenuEvent::NewJobEnded); }
  };
  ClearDataSetFlags(job_.state);
  GridDataClick();
  const std::optional<std::string> chosen =
      platform_.dialogs.SaveFile(SaveAsRequest(JobFilePathOf(job_.state)));
  const OfferClose closing{*this};
  if (chosen && BindJobFile(*chosen)) {
    ApplyMenuState(MenuEvent::NewJobNamed);
    job_.state.JobOpen = true;
    job_.state.UnreadFilePath.clear();
    PlotForm->PositionEdit->setText("1");
    WriteJobFile(job_);
    EnterFolderOf(*chosen);
    Hint("Data saved in " + JobFileNameText(job_));
  } else {
    Hint("Open Job or Text File for editing");
  }
}

void MainWindow::OpenJobClick() {
  const std::optional<std::string> chosen =
      platform_.dialogs.OpenFile(OpenFileRequest(editor_->OpenHistory()));
  if (chosen) OpenChosenJob(*chosen);
}

void MainWindow::OpenJobFile(const QString& path) {
  const QFileInfo file(path);
  if (!file.isFile()) {
    platform_.messages.ErrorBox(
        IoError("open", PathBytes(QDir::toNativeSeparators(path)), "No such file").what());
    return;
  }
  QDir::setCurrent(file.absolutePath());
  Guarded([this, &file] { OpenChosenJob(PathBytes(file.absoluteFilePath())); });
  // Started on a job, the program says where to go from here.
  if (job_.state.JobOpen && job_.state.UnreadFilePath.empty()) {
    Hint("Job " + file.fileName() +
         " is open. Next: Analyse > Output to Screen runs it, Data Forms edit it, Help explains "
         "every menu");
  }
}

void MainWindow::OpenChosenJob(const std::string& path) {
  if (!BindJobFile(path)) return;
  EnterFolderOf(path);
  PlotForm->PositionEdit->setText("1");  // a job's plot starts at its first position
  ApplyMenuState(MenuEvent::JobOpened);
  const Count lines = ReadJob();
  Hint(("Reading File " + JobFileNameText(job_) + "  No. Lines read " + QString::number(lines))
           .left(80));
  job_.state.JobOpen = true;
  ClearDataSetFlags(job_.state);
}

void MainWindow::SaveJobClick() { SaveTheJob(); }

// A job that may not be written over its file (read failed, read-only) is refused with the
// reason and the way out; the file stays as it is.
bool MainWindow::SaveTheJob() {
  if (const std::optional<std::string> refusal = JobSaveRefusal(job_)) {
    platform_.messages.MessageBox(*refusal);
    Hint("Not saved: use Save As to keep the data under another name");
    return false;
  }
  WriteJobFile(job_);
  ClearDataSetFlags(job_.state);
  Hint("Data saved in " + JobFileNameText(job_));
  return true;
}

// The job takes the new name only once it is written there: a save that fails leaves the job
// bound to its file, the hint and the current directory as they were.
void MainWindow::JobSaveAsClick() {
  const std::optional<std::string> chosen =
      platform_.dialogs.SaveFile(SaveAsRequest(JobFilePathOf(job_.state)));
  if (!chosen) return;
  const JobState previous = job_.state;
  if (!BindJobFile(*chosen)) return;
  const auto restoreName = [this, &previous] {
    job_.state.JobFileName = previous.JobFileName;
    job_.state.JobFilePath = previous.JobFilePath;
  };
  if (const std::optional<std::string> refusal = JobSaveRefusal(job_)) {
    restoreName();
    platform_.messages.MessageBox(*refusal);
    return;
  }
  try {
    WriteJobFile(job_);
  } catch (...) {
    restoreName();
    throw;
  }
  // The new file holds every value the job has: it is read completely from now on.
  job_.state.UnreadFilePath.clear();
  EnterFolderOf(*chosen);
  Hint("Current file is " + JobFileNameText(job_));
  ClearDataSetFlags(job_.state);
}

// The job is closed only once it is saved (or the user declined to save it): a save that
// fails leaves the job open with its changes, so nothing is lost behind the error box.
void MainWindow::JobCloseClick() {
  struct CloseRunWindows {
    MainWindow& form;
    ~CloseRunWindows() {
      form.Progress->close();
      form.PlotForm->close();
    }
  } closing{*this};
  const JobState& state = job_.state;
  if (state.JobDataSet || state.WheelDataSet || state.PositionDataSet) {
    switch (platform_.messages.Confirm("FILE MODIFIED?  SAVE NOW?", ConfirmButtons::YesNoCancel)) {
      case Answer::Yes:
        if (!SaveTheJob()) return;
        EndJob();
        break;
      case Answer::No:
        EndJob();
        break;
      default:
        break;
    }
  } else {
    EndJob();
  }
}

void MainWindow::EndJob() {
  ApplyMenuState(MenuEvent::JobEnded);
  Hint("Edit a Text File, or Open Job for Analysis, or Exit");
  job_.state.JobOpen = false;
  Memo->clear();
}

void MainWindow::ExitJobClick() { Terminate(); }

// ---------------------------------------------------------------------------------------
// Data Forms menu

void MainWindow::DataFormsClick() { ApplyMenuState(MenuEvent::DataFormsMenuOpened); }

void MainWindow::GridDataClick() {
  Hint("Input Job data");
  JobForm->LoadFromJob();
  ShowModal(*JobForm);
  ApplyMenuState(MenuEvent::JobDataShown);
  PlotForm->CheckLoadPlanShown();
}

void MainWindow::WheelLoadsClick() {
  Hint("Input wheel loads and co-ordinates");
  WheelForm->LoadFromJob();
  ShowModal(*WheelForm);
  PlotForm->CheckLoadPlanShown();
}

void MainWindow::PositionsClick() {
  Hint("Input vehicle positions on grid");
  PositionForm->LoadFromJob();
  ShowModal(*PositionForm);
  PlotForm->CheckLoadPlanShown();
}

// ---------------------------------------------------------------------------------------
// Analyse menu

void MainWindow::AnalyseClick() {
  ApplyMenuState(MenuEvent::AnalyseMenuOpened);
  // Shown while a command of the menu runs; one cancelled puts the last hint back.
  TipEdit->setText("Analysing " + JobFileNameText(job_));
  ReadJob();
  PlotForm->close();
}

Count MainWindow::ReadJob() { return ReadJobFile(job_, platform_.messages).lineCount; }

// A job whose last reading failed holds only part of its file: analysing or plotting it would
// show results that belong to no job file.
bool MainWindow::RefuseUnreadJob() {
  if (job_.state.UnreadFilePath.empty()) return false;
  platform_.messages.MessageBox("The job file " + job_.state.JobFileName.str() +
                                " could not be read after line No. " +
                                IntText(job_.state.UnreadLines, 3) +
                                ". Correct the file first: Close Job and Edit the Text data file");
  return true;
}

// The report is written beside the job: in a read-only folder (an installed example) the
// run says so before it starts, and where the job could go.
bool MainWindow::RefuseReadOnlyReport() {
  const std::string report = ReportPath(BaseRequest());
  const std::string folder = runFolder_.empty() ? "." : runFolder_;
  if (!IsReadOnlyPath(folder) && !IsReadOnlyPath(report)) return false;
  platform_.messages.MessageBox(
      std::string("The report ") + kReportFileName + " is written beside the job, and " +
      (IsReadOnlyPath(report) ? "it is read-only in " : "the folder is read-only: ") +
      PathBytes(QDir::toNativeSeparators(PathText(folder))) +
      ". Save the job in a folder you can write to with Job > Save As, then analyse it there.");
  Hint("Save the job elsewhere with Job > Save As to analyse it");
  return true;
}

// The node data file named in the job and the report are taken beside the job file.
void MainWindow::BindRunFolder() { runFolder_ = FolderOf(JobFilePathOf(job_.state)); }

RunRequest MainWindow::BaseRequest() const {
  return {.jobPath = JobFilePathOf(job_.state),
          .jobFolder = runFolder_,
          .reportPath = runFolder_.empty()
                            ? std::string()
                            : (std::filesystem::path(runFolder_) / kReportFileName).string(),
          .options = reportOptions_,
          .disk = diskOptions_};
}

// The job as the Analyse menu read it, run with its files beside the job file. A fatal stop has
// shown its box and the command does nothing more; any other failure goes on to the command's error
// box.
bool MainWindow::RunTheJob(char outputMode, const std::string& diskPath,
                           const std::string& diskName, RunObserver* exportWriter,
                           const std::string& exportPath) {
  RunRequest request = BaseRequest();
  request.outputMode = outputMode;
  request.diskPath = diskPath;
  request.diskName = diskName;
  // Every run builds the load plan the plot shows.
  request.writers = {&loadPlan_};
  if (exportWriter != nullptr) {
    request.writers.push_back(exportWriter);
    request.writerPaths.push_back(exportPath);
  }
  // The lane load and contact patches kept beside the job.
  try {
    if (const std::optional<AreaLoadChoice> kept = ReadAreaLoads(JobFilePathOf(job_.state))) {
      request.laneLoad = kept->lane;
      request.contactPatches = kept->contactPatches;
      // The positions whose lane its ADVERSE lines load where adverse.
      if (!kept->adverse.empty()) {
        request.positions = PositionsWithAdverseLanes(
            job_.data, ReadAdverseLanesOfJob(job_.data, runFolder_, kept->adverse,
                                             AreaLoadsPath(JobFilePathOf(job_.state))));
      }
    }
  } catch (const AreaLoadsError& e) {
    platform_.messages.ErrorBox(e.what());
    Hint("Analysis not started: the lane load beside the job is refused");
    return false;
  }
  const RunOutcome outcome = RunJob(job_, request, *runPlatform_);
  if (outcome.error) {
    // The hint says the analysis did not end, in place of "Analysing ..."; the error box
    // gives the reason.
    Hint(QString("Analysis not completed: ") + (outcome.end == RunEnd::Overflow
                                                    ? QString("floating point overflow")
                                                    : DisplayText(outcome.message)));
    std::rethrow_exception(outcome.error);
  }
  return outcome.end == RunEnd::Normal;
}

void MainWindow::ScreenOutClick() {
  if (RefuseUnreadJob()) return;
  BindRunFolder();
  if (RefuseReadOnlyReport()) return;
  if (!ShowScreenRun(nullptr, "")) return;
  Hint("Results in " + QString(kReportFileName) + " Make approximate check on results & print" +
       " or TextFile SaveAs");
}

bool MainWindow::ShowScreenRun(RunObserver* exportWriter, const std::string& exportPath) {
  OutOptForm->GoAnalyseClick();
  ShowModal(*OutOptForm);
  Memo->clear();
  // An export that cannot be written keeps the last report too: the error box says why.
  if (!RunTheJob(kScreenOutput, "", "", exportWriter, exportPath)) return false;
  ApplyMenuState(MenuEvent::ScreenRunEnded);
  editor_->Load(PathText(ReportPath(BaseRequest())), QString(kReportFileName));
  return true;
}

void MainWindow::DiskOutClick() {
  if (RefuseUnreadJob()) return;
  BindRunFolder();
  if (RefuseReadOnlyReport()) return;
  DiskOptForm->FormActivate();
  ShowModal(*DiskOptForm);
  ApplyMenuState(MenuEvent::DiskOptionsClosed);
  const std::optional<std::string> chosen = platform_.dialogs.SaveFile(ResultsFileRequest());
  if (!chosen) {
    RestoreHint();
    return;
  }
  if (const std::optional<std::string> own = OwnFileOfTheRun(job_.data, BaseRequest(), *chosen)) {
    platform_.messages.MessageBox("The results cannot be written to " + *chosen + ": it is " +
                                  *own + " of the run. Choose another name.");
    return;
  }
  // The name the node-load file's header shows, cut to its 70 characters.
  const BoundedText<70> shownName(FittingFileName(*chosen, runFolder_, 70));
  if (!RunTheJob(kDiskOutput, *chosen, shownName.str())) return;
  EnterFolderOf(*chosen);
  Hint("Output written to file " + DisplayText(shownName));
  editor_->Load(PathText(*chosen), DisplayText(shownName));
}

void MainWindow::ExportOutClick() {
  if (RefuseUnreadJob()) return;
  BindRunFolder();
  if (RefuseReadOnlyReport()) return;
  const std::optional<std::string> chosen = platform_.dialogs.SaveFile(ExportFileRequest());
  if (!chosen) {
    RestoreHint();
    return;
  }
  const ExportFormat* format = ExportFormatOfFile(*chosen);
  if (format == nullptr) {
    platform_.messages.MessageBox("The node loads cannot be exported to " + *chosen +
                                  ": its extension chooses the format (" + ExportFormatList(true) +
                                  "). Choose another name.");
    return;
  }
  if (const std::optional<std::string> own = OwnFileOfTheRun(job_.data, BaseRequest(), *chosen)) {
    platform_.messages.MessageBox("The node loads cannot be exported to " + *chosen + ": it is " +
                                  *own + " of the run. Choose another name.");
    return;
  }
  // Which way the loads go: most models' vertical axis points up, so Yes writes them downward.
  const Answer up = platform_.messages.Confirm(kExportSignQuestion, ConfirmButtons::YesNoCancel);
  if (up == Answer::Cancel) {
    RestoreHint();
    return;
  }
  NodeLoadExport writer(*format, *chosen,
                        ExportOptions{.sign = up == Answer::Yes ? LoadSign::Down : LoadSign::Up});
  if (!ShowScreenRun(&writer, *chosen)) return;
  EnterFolderOf(*chosen);
  Hint("Node loads exported to file " + PathText(*chosen) + " (" + Latin1Text(format->fileType) +
       "), results in " + QString(kReportFileName));
}

void MainWindow::LaneLoadClick() {
  if (RefuseUnreadJob()) return;
  LaneLoadForm->LoadFromJob(JobFilePathOf(job_.state));
  if (ShowModal(*LaneLoadForm) != QDialog::Accepted) {
    RestoreHint();
    return;
  }
  // The last run's load plan carries the lane load it was run with: it is no longer the job's.
  loadPlan_.complete = false;
  Hint("Lane load kept in " + PathText(AreaLoadsPath(JobFilePathOf(job_.state))));
}

void MainWindow::FindGoverningClick() {
  if (RefuseUnreadJob()) return;
  SearchForm->LoadFromJob(FolderOf(JobFilePathOf(job_.state)));
  ShowModal(*SearchForm);
  switch (SearchForm->LastFill()) {
    case SearchForm::Filled::Saved:
      Hint("Governing positions saved in " + JobFileNameText(job_) +
           ": Analyse > Output to Screen runs them, Plot > Show Loads draws them");
      break;
    case SearchForm::Filled::NotSaved:
      Hint("Governing positions in the Position form, not saved: Job > Save before Analyse "
           "runs them");
      break;
    case SearchForm::Filled::Nothing:
      Hint("Governing positions of " + JobFileNameText(job_));
      break;
  }
}

// ---------------------------------------------------------------------------------------
// Plot and Help

void MainWindow::PlotClick() {
  if (RefuseUnreadJob()) return;
  BindRunFolder();
  PlotForm->show();
  PlotForm->raise();
  PlotForm->PlotGrid();
  Progress->close();
}

void MainWindow::HelpContentsClick() { HelpWindow->ShowContents(); }

void MainWindow::SearchHelpClick() { HelpWindow->ShowSearch(QString()); }

void MainWindow::AboutClick() { ShowModal(*AboutBox); }

// ---------------------------------------------------------------------------------------
// TextFile and Edit menus: the text editor does the work, the main window its menus and hints

void MainWindow::TextFileClick() {
  ApplyMenuState(MenuEvent::TextFileMenuOpened);
  Hint("Open a text file for editing");
}

// A cancelled or failed Open leaves the Edit menu disabled, as its first step left it.
void MainWindow::OpenFileClick() {
  ApplyMenuState(MenuEvent::TextFileOpening);
  if (!editor_->Open()) return;
  ApplyMenuState(MenuEvent::TextFileOpened);
  Hint("Edit the file " + editor_->FileName());
}

void MainWindow::SaveFileClick() { editor_->Save(); }

void MainWindow::SaveAsFileClick() { editor_->SaveAs(); }

void MainWindow::CloseTextFileClick() {
  if (!editor_->Close()) return;
  ApplyMenuState(MenuEvent::TextFileClosed);
  Hint("Open a Job file for Analysis or Exit");
}

void MainWindow::ExitFileClick() {
  if (!editor_->SaveModifiedText(ConfirmButtons::YesNo)) return;
  editor_->CloseDialogs();
  Terminate();
}

void MainWindow::TextFontsClick() { editor_->Fonts(); }

void MainWindow::PrintTextClick() {
  editor_->Print([this] { return RunStampText(platform_.clock.Now()); },
                 [this](const QString& text) { Hint(text); });
}

void MainWindow::UndoClick() { editor_->Undo(); }

void MainWindow::CutClick() { editor_->Cut(); }

void MainWindow::CopyClick() { editor_->Copy(); }

void MainWindow::PasteClick() { editor_->Paste(); }

void MainWindow::FindClick() { editor_->Find(); }

void MainWindow::ReplaceClick() { editor_->Replace(); }

void MainWindow::FindNextClick() { editor_->FindNext(); }

// ---------------------------------------------------------------------------------------
// Closing the window

void MainWindow::CloseOtherWindows() {
  for (QWidget* window : {static_cast<QWidget*>(Progress), static_cast<QWidget*>(PlotForm),
                          static_cast<QWidget*>(HelpWindow)}) {
    window->close();
  }
  editor_->CloseDialogs();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  bool close = false;
  Guarded([this, &close] { close = editor_->SaveModifiedText(ConfirmButtons::YesNoCancel); });
  JobForm->close();
  WheelForm->close();
  PositionForm->close();
  if (close) {
    CloseOtherWindows();
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace meldoran
