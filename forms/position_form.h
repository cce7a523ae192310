#pragma once
// The Position form: the vehicle positions on the grid, one load case each, with load title,
// load case number, location X and Y and angle.
#include <QDialog>

#include "common/platform.h"
#include "job/job_data.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace meldoran {

class StringGrid;

class TPositionForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kHelpTopic = 430;

  TPositionForm(Job& job, Messages& messages, QWidget* parent = nullptr);

  // Loads the form from the job; run before every showing.
  void FormCreate();
  // Writes grid rows first..last (clipped to the grid) from positions first..last of the job.
  void SetPositionValues(int first, int last);
  // Stores the form into the job (throws ConversionError for a count or load case number that
  // is no integer).
  void StorePosValues();

  // The text of the number of positions changed (by the user, keystroke by keystroke): resizes
  // the table, refilling rows above the stored count.
  void NumCasesChange();
  // "&Accept": stores; the form stays open.
  void SaveBtnClick();
  // "Accept+Q&uit": stores and closes unless the store ended early.
  void SaveQuitBtnClick();
  // "&Quit": closes; nothing is stored.
  void QuitBtnClick();

  QLabel* Label1;
  QLineEdit* NumCases;
  QLabel* Label2;
  StringGrid* LcaseBox;
  QPushButton* SaveBtn;
  QPushButton* SaveQuitBtn;
  QPushButton* QuitBtn;

 private:
  void CreateControls();
  void ConnectHandlers();

  Job& job_;
  Messages& messages_;
};

}  // namespace meldoran
