#pragma once
// Analyse > Lane Load...: the job's lane load and contact-patch choice, kept in the side file
// beside the job file (job/area_loads_file.h), which every run of the job applies.
#include <QDialog>
#include <string>
#include <vector>

#include "common/platform.h"
#include "job/area_loads_file.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace meldoran {

class LaneLoadForm : public QDialog {
  Q_OBJECT

 public:
  explicit LaneLoadForm(Platform platform, QWidget* parent = nullptr);

  // Fills the form from the side file of the job at jobPath (empty when there is none; a side
  // file that is refused says why and fills nothing); run before every showing.
  void LoadFromJob(const std::string& jobPath);
  // "OK": the fields as a choice written beside the job, and the form closed; a field that is
  // refused, or a side file that cannot be written, says why and keeps the form open.
  void OkBtnClick();
  // The choice the fields give, or why they are refused.
  std::optional<AreaLoadChoice> Choice(std::string& why) const;

  QCheckBox* LaneBox;       // a lane load with every position
  QRadioButton* GivenBtn;   // of the pressure and width given
  QRadioButton* CodeBtn;    // of the code of the library vehicle
  QLineEdit* PressureEdit;  // load per unit area
  QLineEdit* WidthEdit;     // the strip's width (with the code: for a load per metre)
  QLineEdit* FromEdit;      // U from; empty with ToEdit: the whole grid
  QLineEdit* ToEdit;
  QCheckBox* ContactBox;    // wheels spread over their code's contact areas
  QPushButton* OkBtn;
  QPushButton* CancelBtn;

 private:
  Platform platform_;
  std::string jobPath_;
  // The side file's ADVERSE lines, kept as they are while the lane load stays.
  std::vector<AdverseLaneLine> adverse_;
};

}  // namespace meldoran
