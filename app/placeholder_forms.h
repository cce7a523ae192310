#pragma once
// Stand-ins for the data forms and the plot window until they are built.
#include <QDialog>
#include <QWidget>

#include "analysis/analysis_data.h"
#include "common/platform.h"
#include "job/job_data.h"

namespace meldoran::placeholder {

class TDataForm : public QDialog {
 public:
  TDataForm(Job&, Messages&, QWidget* parent) : QDialog(parent) {}
  void FormCreate() {}
};
class TWheelForm : public TDataForm {
 public:
  using TDataForm::TDataForm;
};
class TPositionForm : public TDataForm {
 public:
  using TDataForm::TDataForm;
};
}  // namespace meldoran::placeholder
