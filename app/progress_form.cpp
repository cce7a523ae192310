#include "app/progress_form.h"

#include <QProgressBar>

namespace meldoran {

TProgress::TProgress(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setWindowTitle("Progress");
  setFixedSize(202, 51);
  Gauge1 = new QProgressBar(this);
  Gauge1->setGeometry(11, 17, 180, 17);
  Gauge1->setRange(0, 100);
  Gauge1->setValue(0);
  Gauge1->setAlignment(Qt::AlignCenter);
  Gauge1->setStyleSheet(
      "QProgressBar { border: 1px solid #808080; background: white; color: black; }"
      "QProgressBar::chunk { background: red; }");
}

void TProgress::ShowProgress() {
  show();
  raise();
}

void TProgress::SetProgress(int percent) {
  Gauge1->setValue(percent);
  Gauge1->repaint();
}

}  // namespace meldoran
