#pragma once
// Analyse > Find Governing Positions...: the ordinates (a CSV file, or the .dat file CalculiX
// printed for the unit-load deck with its responses), the lattice, angles and parameter values
// searched; the search runs beside the window with a progress bar that can be cancelled, the
// summary and the table show what it did and each response's extremes, and Fill Position Form puts the governing positions
// into the job (an ordinary job: the forms, a run and the plot take them as typed ones). The
// Analyse menu reads the job as last saved, so filling offers to save the job at once.
#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>

#include "analysis/influence.h"
#include "analysis/influence_search.h"
#include "analysis/search_results.h"
#include "common/platform.h"
#include "job/job_data.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

namespace meldoran {

class SearchForm : public QDialog {
  Q_OBJECT

 public:
  // jobFolder: where a relative node file name of the job is found.
  SearchForm(Job& job, Platform platform, QWidget* parent = nullptr);
  ~SearchForm() override;

  // Loads the job's first angle and the vehicle's parameter into the form; run before every
  // showing.
  void LoadFromJob(const std::string& jobFolder);
  // "&Browse...": the ordinate file from the open dialog.
  void BrowseBtnClick();
  // "&Search": reads the fields, loads the grid and the ordinates and starts the search;
  // a field or file that is refused says why in a message box.
  void SearchBtnClick();
  // "&Cancel search": the search stops at its next round and keeps what it found.
  void CancelBtnClick();
  // "&Fill Position Form": the governing positions become the job's positions (those of the
  // first parameter value when several govern, with its vehicle). With a job saver the user is
  // asked to save the job there and then, as a run and the plot take the job file's positions;
  // declined (or refused), a box says that they are not saved yet.
  void FillBtnClick();
  // How the job is saved (Job > Save of the main window): true when it was written.
  void SetJobSaver(std::function<bool()> save) { saveJob_ = std::move(save); }
  // What Fill Position Form did since the form was last loaded.
  enum class Filled { Nothing, Saved, NotSaved };
  Filled LastFill() const { return filled_; }
  // Whether a search is running.
  bool Searching() const { return worker_.joinable(); }

  QLineEdit* OrdinateEdit;  // the ordinate file
  QPushButton* BrowseBtn;
  QLineEdit* ResponsesEdit;  // "MID=U3@33 LEFT=RF3@1+14" for a CalculiX .dat file
  QLineEdit* RangeEdit;      // X0,DX,NX,Y0,DY,NY
  QLineEdit* AnglesEdit;     // A,...
  QLineEdit* ParameterEdit;  // P0,DP,NP, for a library vehicle with a parameter
  QCheckBox* OnGridBox;
  // The lane kept beside the job loaded, for each extreme, only where the response's ordinate
  // has its sign; Fill Position Form then gives each extreme a position and, when the job is
  // saved, keeps an ADVERSE line for each in the side file.
  QCheckBox* AdverseBox;
  QPushButton* SearchBtn;
  QPushButton* CancelBtn;
  QProgressBar* Progress;
  QLabel* SummaryLabel;  // what the last search did, worded as tarvik's summary
  QTableWidget* ResultsTable;
  QPushButton* FillBtn;
  QPushButton* CloseBtn;

 signals:
  // The search ended (done or cancelled) and its table is shown.
  void searchEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Run;
  // Polls the running search: the progress bar, and the table once it has ended.
  void Poll();
  void ShowResults();
  void Refuse(const std::string& text);
  // After a fill saved with the job: the side file's ADVERSE lines for the positions taken (with
  // the lane loaded where adverse), or none.
  void KeepAdverseLines(std::span<const GoverningPosition> taken);

  Job& job_;
  Platform platform_;
  std::string jobFolder_;
  std::function<bool()> saveJob_;
  Filled filled_ = Filled::Nothing;
  std::unique_ptr<Run> run_;
  std::thread worker_;
  std::atomic<int> permille_ = 0;
  std::atomic<bool> cancel_ = false;
  std::atomic<bool> done_ = false;
  QTimer* poll_;
};

}  // namespace meldoran
