// The load plan commands of the plot window: Show Loads, Save Picture and the position keys.
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "analysis/position_analysis.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/number_text.h"
#include "common/platform.h"
#include "plot/load_plan_painter.h"
#include "plot/plot_form.h"

namespace meldoran {

// The loads drawn are those of the last run only while the job and its node file are what that
// run read: loads of another job, or of values changed since, would pass for this job's.
void PlotForm::ShowLoadsClick() {
  if (RefuseUnfinishedPlot()) return;
  if (loadPlan_ == nullptr ||
      !LoadPlanIsCurrent(*loadPlan_, job_.data, FolderOf(JobFilePathOf(job_.state)),
                         JobFilePathOf(job_.state))) {
    if (loadsShown_ > 0) MarkStalePlan();
    messages_.MessageBox(
        "No loads to show: the job has not been analysed since it was opened or changed. "
        "Choose Analyse > Output to Screen (or Output to Disk), then Show Loads.");
    return;
  }
  int position = 0;
  if (!ChoosePosition(static_cast<int>(loadPlan_->plan.positions.size()),
                      "The last run of the job analysed no vehicle positions", position)) {
    return;
  }
  loadsShown_ = position;
  planMarkedStale_ = false;
  wheelsShown_ = false;
  state_.PlottedPosition = 0;
  DrawLoadPlanShown();
}

LoadPlan PlotForm::WindowPicture(std::size_t& index) const {
  if (loadsShown_ > 0 && loadPlan_ != nullptr) {
    index = static_cast<std::size_t>(loadsShown_ - 1);
    return loadPlan_->plan;
  }
  LoadPlan picture;
  picture.jobTitle = job_.data.JobTitle.str();
  picture.units = UnitsOfJob(job_.data);
  for (int n = 1; n <= scene_.nodes.NodeCount; ++n) {
    picture.nodes.push_back({scene_.nodes.NodeX[n], scene_.nodes.NodeY[n]});
  }
  for (int i = 0; i <= scene_.cornerCount; ++i) {
    picture.outline.push_back({scene_.corners.CornerX[i], scene_.corners.CornerY[i]});
  }
  index = 0;
  if (state_.PlottedPosition > 0 && wheelsShown_) {
    const JobData& data = job_.data;
    PlanPosition position;
    position.number = state_.PlottedPosition;
    position.loadCase = data.LoadCaseNo[state_.PlottedPosition];
    position.title = data.LoadTitle[state_.PlottedPosition].str();
    for (Count w = 1; w <= data.WheelCount; ++w) {
      const bool on = InsideGrid(scene_.cornerCount, scene_.wheelX[w], scene_.wheelY[w],
                                 scene_.corners.CornerX, scene_.corners.CornerY);
      position.wheels.push_back({{scene_.wheelX[w], scene_.wheelY[w]}, on});
    }
    picture.positions.push_back(std::move(position));
  }
  return picture;
}

void PlotForm::SavePictureClick() {
  if (RefuseUnfinishedPlot() || RefuseStalePlan()) return;
  FileDialogRequest request;
  request.title = "Save Picture";
  request.filters = {{"SVG picture", "*.svg"}, {"PNG picture", "*.png"}, {"PDF document", "*.pdf"}};
  request.defaultExtension = "svg";
  request.confirmOverwrite = true;
  request.refuseReadOnly = true;
  const std::optional<std::string> path = platform_.dialogs.SaveFile(request);
  if (!path) return;
  PictureKind kind;
  if (!PictureKindOf(*path, kind)) {
    messages_.MessageBox("A picture is saved as .svg, .png or .pdf: " + *path +
                         " names none of these");
    return;
  }
  std::size_t index = 0;
  const LoadPlan picture = WindowPicture(index);
  try {
    SaveLoadPlanPicture(picture, index, *path);
  } catch (const std::exception& error) {
    messages_.ErrorBox(error.what());
  }
}

void PlotForm::keyPressEvent(QKeyEvent* event) {
  const int step = event->key() == Qt::Key_PageDown ? 1 : event->key() == Qt::Key_PageUp ? -1 : 0;
  if (step == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  bool ok = false;
  const int current = PositionEdit->text().toInt(&ok);
  const int next = std::max(1, (ok ? current : 0) + step);
  PositionEdit->setText(QString::number(next));
  if (loadsShown_ > 0) {
    ShowLoadsClick();
  } else {
    WheelPosClick();
  }
}

}  // namespace meldoran
