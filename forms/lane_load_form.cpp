#include "forms/lane_load_form.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <vector>

#include "common/errors.h"
#include "common/number_text.h"
#include "forms/data_entry_form.h"

namespace meldoran {

namespace {

QString Number(double value) {
  return value == 0 ? QString() : QString::number(value, 'g', 17);
}

}  // namespace

LaneLoadForm::LaneLoadForm(Platform platform, QWidget* parent)
    : QDialog(parent), platform_(platform) {
  setObjectName("LaneLoadForm");
  setWindowTitle("Lane Load");
  setFont(DataFormFont());
  LaneBox = new QCheckBox("&Lane load with every position, centred on the vehicle's centre line",
                          this);
  GivenBtn = new QRadioButton("&Pressure and width as given", this);
  CodeBtn = new QRadioButton("The &code's lane load of the library vehicle", this);
  GivenBtn->setChecked(true);
  PressureEdit = new QLineEdit(this);
  WidthEdit = new QLineEdit(this);
  WidthEdit->setPlaceholderText("with the code: for a load per metre of lane");
  FromEdit = new QLineEdit(this);
  ToEdit = new QLineEdit(this);
  FromEdit->setPlaceholderText("empty: the whole grid");
  ToEdit->setPlaceholderText("empty: the whole grid");
  ContactBox = new QCheckBox("Spread the library wheels over their code's c&ontact areas", this);
  auto* fields = new QFormLayout;
  fields->addRow("", GivenBtn);
  fields->addRow("", CodeBtn);
  fields->addRow("P&ressure", PressureEdit);
  fields->addRow("&Width", WidthEdit);
  fields->addRow("From &U", FromEdit);
  fields->addRow("&To U", ToEdit);
  OkBtn = new QPushButton("OK", this);
  OkBtn->setDefault(true);
  CancelBtn = new QPushButton("Cancel", this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LaneBox);
  layout->addLayout(fields);
  layout->addWidget(ContactBox);
  layout->addLayout(buttons);
  const auto enable = [this] {
    const bool lane = LaneBox->isChecked();
    const bool given = lane && GivenBtn->isChecked();
    GivenBtn->setEnabled(lane);
    CodeBtn->setEnabled(lane);
    PressureEdit->setEnabled(given);
    WidthEdit->setEnabled(lane);
    FromEdit->setEnabled(given);
    ToEdit->setEnabled(given);
  };
  connect(LaneBox, &QCheckBox::toggled, this, enable);
  connect(GivenBtn, &QRadioButton::toggled, this, enable);
  enable();
  connect(OkBtn, &QPushButton::clicked, this, &LaneLoadForm::OkBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void LaneLoadForm::LoadFromJob(const std::string& jobPath) {
  jobPath_ = jobPath;
  AreaLoadChoice choice;
  try {
    if (const std::optional<AreaLoadChoice> kept = ReadAreaLoads(jobPath)) choice = *kept;
  } catch (const std::exception& e) {
    platform_.messages.MessageBox(e.what());
  }
  const LaneLoadRequest lane = choice.lane.value_or(LaneLoadRequest{});
  LaneBox->setChecked(choice.lane.has_value());
  (lane.code ? CodeBtn : GivenBtn)->setChecked(true);
  PressureEdit->setText(Number(lane.pressure));
  WidthEdit->setText(Number(lane.width));
  FromEdit->setText(lane.bounded ? QString::number(lane.from, 'g', 17) : QString());
  ToEdit->setText(lane.bounded ? QString::number(lane.to, 'g', 17) : QString());
  ContactBox->setChecked(choice.contactPatches);
  adverse_ = choice.adverse;
}

std::optional<AreaLoadChoice> LaneLoadForm::Choice(std::string& why) const {
  AreaLoadChoice choice;
  choice.contactPatches = ContactBox->isChecked();
  if (!LaneBox->isChecked()) return choice;
  const bool code = CodeBtn->isChecked();
  std::vector<double> numbers;
  const auto take = [&](QLineEdit* edit, const char* name) {
    const std::string text = edit->text().trimmed().toStdString();
    long double value = 0;
    if (!ParseRealToken(text, value)) {
      why = std::string(name) + ": '" + text + "' is not a number";
      return false;
    }
    numbers.push_back(static_cast<double>(value));
    return true;
  };
  if (code) {
    if (!WidthEdit->text().trimmed().isEmpty() && !take(WidthEdit, "Width")) return std::nullopt;
  } else {
    if (!take(PressureEdit, "Pressure") || !take(WidthEdit, "Width")) return std::nullopt;
    const bool bounded =
        !FromEdit->text().trimmed().isEmpty() || !ToEdit->text().trimmed().isEmpty();
    if (bounded && (!take(FromEdit, "From U") || !take(ToEdit, "To U"))) return std::nullopt;
  }
  const LaneLoadMade made = MakeLaneLoad(code, numbers);
  if (!made.lane) {
    why = "Lane load: " + made.fault;
    return std::nullopt;
  }
  choice.lane = made.lane;
  return choice;
}

void LaneLoadForm::OkBtnClick() {
  std::string why;
  const std::optional<AreaLoadChoice> choice = Choice(why);
  if (!choice) {
    platform_.messages.MessageBox(why);
    return;
  }
  AreaLoadChoice kept = *choice;
  if (kept.lane) kept.adverse = adverse_;
  try {
    WriteAreaLoads(jobPath_, kept);
  } catch (const IoError& e) {
    platform_.messages.ErrorBox(e.what());
    return;
  }
  accept();
}

}  // namespace meldoran
