#include "plot/plot_form.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "analysis/grid_model.h"
#include "analysis/node_file.h"
#include "analysis/position_analysis.h"
#include "analysis/report.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/number_text.h"
#include "common/platform.h"
#include "common/text_case.h"
#include "plot/load_plan_painter.h"
#include "widgets/latin1_text.h"
#include "widgets/window_placement.h"

namespace meldoran {

// The drawing area: paints the back buffer, so whatever uncovers the window finds the drawing.
class PlotCanvas : public QWidget {
 public:
  PlotCanvas(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    painter.drawImage(0, 0, image_);
  }

 private:
  const QImage& image_;
};

namespace {

constexpr int kFormWidth = 612;
// How far the arrowhead of a wheel beyond the drawing area reaches from its centre, in pixels.
constexpr int kEdgeArrowHalf = 5;
constexpr int kPlotPrinterDotsPerInch = 300;
constexpr int kFormHeight = 405;

// Position and width of each control along the top edge.
constexpr int kNodeNumLeft = 0;
constexpr int kNodeNumWidth = 89;
constexpr int kWheelPosLeft = kNodeNumLeft + kNodeNumWidth;
constexpr int kWheelPosWidth = 137;
constexpr int kPositionEditLeft = kWheelPosLeft + kWheelPosWidth;
constexpr int kPositionEditWidth = 41;
constexpr int kPrnButtonLeft = kPositionEditLeft + kPositionEditWidth;
constexpr int kPrnButtonWidth = 49;
constexpr int kLoadsButtonLeft = kPrnButtonLeft + kPrnButtonWidth;
constexpr int kLoadsButtonWidth = 75;
constexpr int kPictureButtonLeft = kLoadsButtonLeft + kLoadsButtonWidth;
constexpr int kPictureButtonWidth = 85;

// "Small Fonts", 8 pixels high, is the system sans-serif font here.
QFont PlotWindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Sans Serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(8);
  return font;
}

QPoint ToPoint(PixelPoint p) { return QPoint(p.x, p.y); }

// Draws onto the back buffer and has the drawing area show it.
template <typename Drawing>
void PaintOn(QImage& image, QWidget& canvas, Drawing drawing) {
  if (image.isNull()) return;
  {
    QPainter painter(&image);
    drawing(painter);
  }
  canvas.update();
}

std::string PrintTargetName(QPaintDevice& page) {
  if (auto* printer = dynamic_cast<QPrinter*>(&page)) {
    const QString name = printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName()
                                                                        : printer->printerName();
    return name.toStdString();
  }
  return "the page";
}

}  // namespace

PlotForm::PlotForm(Job& job, Platform platform, QWidget* parent)
    : QWidget(parent, Qt::Window), job_(job), platform_(platform), messages_(platform.messages) {
  SetWindowLook();
  CreateButtonStrip();
  canvas_ = new PlotCanvas(image_, this);
  resize(kFormWidth, kFormHeight);
  LayOutDrawingArea();
  CentreOnScreen(*this);
  printerChoice_ = [this](QPrinter& printer) { return DefaultPrinterChoice(printer); };
}

void PlotForm::SetWindowLook() {
  setWindowTitle(QStringLiteral("PLOT OF GRID & VEHICLE"));
  setFont(PlotWindowFont());
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
}

void PlotForm::CreateButtonStrip() {
  NodeNum = new QPushButton(QStringLiteral("&Show Node Nos."), this);
  NodeNum->setGeometry(kNodeNumLeft, 0, kNodeNumWidth, kPlotButtonStripHeight);
  connect(NodeNum, &QPushButton::clicked, this, &PlotForm::NodeNumClick);

  WheelPos = new QPushButton(QStringLiteral("Plot &Wheels for Position number"), this);
  WheelPos->setGeometry(kWheelPosLeft, 0, kWheelPosWidth, kPlotButtonStripHeight);
  connect(WheelPos, &QPushButton::clicked, this, &PlotForm::WheelPosClick);

  PositionEdit = new QLineEdit("1", this);
  PositionEdit->setGeometry(kPositionEditLeft, 0, kPositionEditWidth, kPlotButtonStripHeight);
  QPalette base = PositionEdit->palette();
  base.setColor(QPalette::Base, Qt::white);
  PositionEdit->setPalette(base);
  connect(PositionEdit, &QLineEdit::textChanged, this, &PlotForm::PositionEditChange);

  PrnButton = new QPushButton(QStringLiteral("&Print"), this);
  PrnButton->setGeometry(kPrnButtonLeft, 0, kPrnButtonWidth, kPlotButtonStripHeight);
  PrnButton->setEnabled(false);
  connect(PrnButton, &QPushButton::clicked, this, &PlotForm::PrnButtonClick);

  LoadsButton = new QPushButton(QStringLiteral("Show &Loads"), this);
  LoadsButton->setGeometry(kLoadsButtonLeft, 0, kLoadsButtonWidth, kPlotButtonStripHeight);
  connect(LoadsButton, &QPushButton::clicked, this, &PlotForm::ShowLoadsClick);

  PictureButton = new QPushButton(QStringLiteral("Save P&icture..."), this);
  PictureButton->setGeometry(kPictureButtonLeft, 0, kPictureButtonWidth, kPlotButtonStripHeight);
  connect(PictureButton, &QPushButton::clicked, this, &PlotForm::SavePictureClick);
}

QSize PlotForm::DrawingSize() const {
  return QSize(width(), std::max(0, height() - kPlotButtonStripHeight));
}

void PlotForm::LayOutDrawingArea() {
  canvas_->setGeometry(QRect(QPoint(0, kPlotButtonStripHeight), DrawingSize()));
  FitBuffer();
}

void PlotForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutDrawingArea();
  if (loadsShown_ > 0) DrawLoadPlanShown();
}

void PlotForm::FitBuffer() {
  const QSize size = DrawingSize();
  if (image_.size() == size) return;
  QImage fitted(size, QImage::Format_RGB32);
  fitted.fill(Qt::white);
  if (!image_.isNull() && !fitted.isNull()) {
    QPainter painter(&fitted);
    painter.drawImage(0, 0, image_);
  }
  image_ = std::move(fitted);
}

void PlotForm::ClearBuffer() {
  FitBuffer();
  image_.fill(Qt::white);
  canvas_->update();
}

void PlotForm::SetScreenFrame() {
  const QSize size = DrawingSize();
  meldoran::SetScreenFrame(state_, scene_.nodes, size.width(), size.height());
}

void PlotForm::SetPrintFrame(int pageWidth, int pageHeight) {
  meldoran::SetPrintFrame(state_, pageWidth, pageHeight);
}

namespace {

// A stop of the plot's reading, shown in the fatal-stop box, ends the command.
[[noreturn]] void StopPlot(Messages& messages, const AnalysisStop& stop) {
  const std::string text = stop.BoxText();
  messages.AbortBox(text);
  throw RunAbort(text);
}

}  // namespace

// The node file of the job, found beside the job file as a run finds it, read into the scene
// (its nodes, none before that); a file that cannot be read throws IoError.
void PlotForm::ReadPlotNodes() {
  scene_.cornerCount = 0;
  const std::string name = UpperCaseAscii(job_.data.NodeFileName.str());
  if (auto stop =
          ReadNodeTable(NodeFilePath(name, FolderOf(JobFilePathOf(job_.state))), scene_.nodes)) {
    StopPlot(messages_, *stop);
  }
}

// The outline through the job's corner nodes (a corner node not in the table stops).
void PlotForm::SetPlotOutline() {
  JobData outline = job_.data;
  outline.GridPattern = kTriaPattern;  // the outline only: the plot checks no RECT corners
  const GridModelLoad grid = BuildGridModel(scene_.nodes, outline);
  if (grid.stop) StopPlot(messages_, *grid.stop);
  scene_.corners = grid.model->corners;
  scene_.cornerCount = grid.model->cornerCount;
}

// Each plot starts on a white area: numbers and wheels of an earlier plot would otherwise stay
// on screen while the cleared flags keep them off the print.
void PlotForm::PlotGrid() {
  state_.NodeNumbersShown = false;
  state_.PlottedPosition = 0;
  wheelsShown_ = false;
  loadsShown_ = 0;
  planMarkedStale_ = false;
  PrnButton->setEnabled(true);
  ClearBuffer();
  plotFailed_ = true;
  ReadPlotNodes();
  SetScreenFrame();
  const NodeTable& nodes = scene_.nodes;
  PaintOn(image_, *canvas_, [&](QPainter& painter) {
    painter.setPen(Qt::black);
    painter.drawPoint(state_.CentreX, state_.CentreY);
    painter.setPen(Qt::red);
    for (int k = 1; k <= nodes.NodeCount; ++k) {
      const QPoint p = ToPoint(WorldToScreen(state_, nodes.NodeX[k], nodes.NodeY[k]));
      const QPoint mark[] = {p, p + QPoint(-1, 0), p + QPoint(1, 0), p + QPoint(0, -1),
                             p + QPoint(0, 1)};
      painter.drawPoints(mark, 5);
    }
  });
  SetPlotOutline();
  PaintOn(image_, *canvas_, [&](QPainter& painter) {
    QPolygon outline;
    for (int i = 0; i <= scene_.cornerCount; ++i) {
      outline << ToPoint(
          WorldToScreen(state_, scene_.corners.CornerX[i], scene_.corners.CornerY[i]));
    }
    painter.setPen(Qt::red);
    painter.drawPolyline(outline);
  });
  plotFailed_ = false;
}

// Node numbers and wheel squares go on the grid plot, whose frame differs from the load plan's:
// a load plan on the screen gives way to the grid plot first.
bool PlotForm::LeaveLoadPlan() {
  if (loadsShown_ == 0) return true;
  try {
    PlotGrid();
  } catch (const std::exception& error) {
    messages_.ErrorBox(error.what());
    return false;
  }
  return true;
}

bool PlotForm::ShownPlanIsStale() const {
  return loadsShown_ > 0 &&
         (loadPlan_ == nullptr ||
          !LoadPlanIsCurrent(*loadPlan_, job_.data, FolderOf(JobFilePathOf(job_.state)),
                             JobFilePathOf(job_.state)));
}

// A strip across the top of the drawing area, over the plan.
void PlotForm::MarkStalePlan() {
  planMarkedStale_ = true;
  PaintOn(image_, *canvas_, [&](QPainter& painter) {
    const QString text =
        "OUT OF DATE: the job has changed since this run. Analyse it again for its loads.";
    const int height = painter.fontMetrics().height() + 6;
    const QRect strip(0, 0, image_.width(), height);
    painter.fillRect(strip, QColor(255, 236, 150));
    painter.setPen(QColor(150, 0, 0));
    painter.drawText(strip.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
  });
}

bool PlotForm::RefuseStalePlan() {
  if (!ShownPlanIsStale()) return false;
  MarkStalePlan();
  messages_.MessageBox(
      "The load plan shown is of an earlier run: the job, its node file or the lane load kept "
      "beside it has changed since, so it is neither saved nor printed. Analyse the job again, "
      "then Show Loads.");
  return true;
}

void PlotForm::CheckLoadPlanShown() {
  if (!planMarkedStale_ && ShownPlanIsStale()) MarkStalePlan();
}

void PlotForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && ShownPlanIsStale()) {
    MarkStalePlan();
  }
}

bool PlotForm::RefuseUnfinishedPlot() {
  if (!plotFailed_) return false;
  messages_.MessageBox(
      "Nothing more can be drawn or printed: the plot stopped at an error in the node data file "
      "or the corner nodes. Correct the job and choose Plot again.");
  return true;
}

// Each number right-aligned in 3 characters with its top-left corner 3 pixels right of the
// node. The text is drawn without a background box: a box in the window colour would cut
// the outline beside every node on the grid's edge.
void PlotForm::NodeNumClick() {
  if (RefuseUnfinishedPlot() || !LeaveLoadPlan()) return;
  state_.NodeNumbersShown = true;
  const NodeTable& nodes = scene_.nodes;
  PaintOn(image_, *canvas_, [&](QPainter& painter) {
    painter.setFont(font());
    painter.setPen(Qt::black);
    const int ascent = painter.fontMetrics().ascent();
    for (int k = 1; k <= nodes.NodeCount; ++k) {
      const PixelPoint p = WorldToScreen(state_, nodes.NodeX[k], nodes.NodeY[k]);
      painter.drawText(QPoint(p.x + 3, p.y + ascent), Latin1Text(IntText(nodes.NodeNumber[k], 3)));
    }
  });
}

// Empty counts as 1 and a number above the job's positions as its last position; text that is
// not an integer, a number below 1 and a job without positions are refused. The number used
// goes back into PositionEdit.
bool PlotForm::ChooseWheelPosition(int& position) {
  if (!ChoosePosition(job_.data.PositionCount, "The job has no vehicle positions to plot",
                      position)) {
    return false;
  }
  state_.PlottedPosition = position;
  return true;
}

bool PlotForm::ChoosePosition(int count, const char* noneText, int& position) {
  const QString text = PositionEdit->text().isEmpty() ? QStringLiteral("1") : PositionEdit->text();
  int number = 0;
  try {
    number = StrToInt(Latin1Bytes(text));
  } catch (const ConversionError& error) {
    messages_.ErrorBox(error.what());
    return false;
  }
  if (count == 0) {
    messages_.MessageBox(noneText);
    return false;
  }
  if (number < 1) {
    messages_.MessageBox("Position numbers start at 1");
    return false;
  }
  position = std::min(number, count);
  PositionEdit->setText(QString::number(position));
  return true;
}

void PlotForm::WheelPosClick() {
  if (RefuseUnfinishedPlot() || !LeaveLoadPlan()) return;
  int position = 0;
  if (!ChooseWheelPosition(position)) return;
  const JobData& data = job_.data;
  try {
    FactoredWheels wheels;
    wheels.count = data.WheelCount;
    for (int w = 1; w <= data.WheelCount; ++w) {
      wheels.u[w] = data.WheelU[w];
      wheels.v[w] = data.WheelV[w];
    }
    PlaceWheels(wheels, data.PosX[position], data.PosY[position], data.PosAngle[position],
                scene_.wheelX, scene_.wheelY);
  } catch (const std::exception& error) {
    messages_.ErrorBox(error.what());
    return;
  }
  DrawWheelSquares(Qt::blue);
  wheelsShown_ = true;
}

// Redraws the wheels drawn last in white, which erases them; the new position is drawn only
// by WheelPosClick. With no wheels on the screen nothing is drawn: white squares at wheel
// co-ordinates placed before the plot (by an analysis run) would punch holes in the grid.
void PlotForm::PositionEditChange() {
  if (PositionEdit->text().isEmpty()) state_.PlottedPosition = 0;
  if (!wheelsShown_) return;
  DrawWheelSquares(Qt::white);
  wheelsShown_ = false;
}

// The load plan fills the drawing area in place of the grid plot, at the area's size; a plan
// marked out of date keeps its mark.
void PlotForm::DrawLoadPlanShown() {
  if (loadPlan_ == nullptr || loadsShown_ < 1) return;
  ClearBuffer();
  const QSize size = DrawingSize();
  const PlanDrawing drawing = DrawLoadPlan(
      loadPlan_->plan, static_cast<std::size_t>(loadsShown_ - 1), size.width(), size.height());
  PaintOn(image_, *canvas_, [&](QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    PaintLoadPlan(painter, drawing);
  });
  if (planMarkedStale_) MarkStalePlan();
}

// A 4 x 4 pixel square around each wheel: outline in the colour, inside white. A wheel beyond
// the drawing area is an arrowhead in the colour at the area's edge, pointing to where the
// wheel stands, so that no wheel of the position is lost from sight.
void PlotForm::DrawWheelSquares(const QColor& colour) {
  const QSize area = DrawingSize();
  PaintOn(image_, *canvas_, [&](QPainter& painter) {
    painter.setPen(colour);
    for (int i = 1; i <= job_.data.WheelCount; ++i) {
      const WheelMark mark = MarkInArea(WorldToScreen(state_, scene_.wheelX[i], scene_.wheelY[i]),
                                        area.width(), area.height(), kEdgeArrowHalf + 1);
      if (mark.beyond) {
        DrawEdgeArrow(painter, mark, kEdgeArrowHalf);
        continue;
      }
      painter.setBrush(Qt::white);
      painter.drawRect(QRect(mark.at.x - 2, mark.at.y - 2, 3, 3));
    }
  });
}

PageLayout PlotForm::PrintPlot(QPaintDevice& page) {
  PageLayout layout;
  try {
    SetPrintFrame(page.width(), page.height());
    QPainter painter;
    if (!painter.begin(&page)) {
      throw std::runtime_error("Cannot print on " + PrintTargetName(page) +
                               ": the print job could not be started");
    }
    const std::string stamp = RunStampText(platform_.clock.Now());
    if (loadsShown_ > 0 && loadPlan_ != nullptr) {
      layout = DrawLoadPlanPage(painter, state_, job_.data, stamp, loadPlan_->plan,
                                static_cast<std::size_t>(loadsShown_ - 1));
    } else {
      layout = DrawPlotPage(painter, state_, job_.data, scene_, stamp);
    }
    if (!painter.end()) {
      throw std::runtime_error("Cannot print on " + PrintTargetName(page) +
                               ": the print job failed");
    }
  } catch (...) {
    SetScreenFrame();
    throw;
  }
  SetScreenFrame();
  return layout;
}

// Printer pixels are 1/300 inch, the size for which the pen width and the wheel squares are
// chosen; text and lines go to the printer as shapes, sharp at any resolution.
void PlotForm::PrnButtonClick() {
  if (RefuseUnfinishedPlot() || RefuseStalePlan()) return;
  QPrinter printer;
  printer.setResolution(kPlotPrinterDotsPerInch);
  printer.setDocName(windowTitle());
  if (!printerChoice_(printer)) return;
  try {
    PrintPlot(printer);
  } catch (const std::exception& error) {
    messages_.ErrorBox(error.what());
  }
}

bool PlotForm::DefaultPrinterChoice(QPrinter& printer) {
  QPrintDialog dialog(&printer, this);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace meldoran
