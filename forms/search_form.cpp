#include "forms/search_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <sstream>

#include "analysis/adverse_lanes.h"
#include "analysis/area_loads.h"
#include "analysis/calculix_influence.h"
#include "analysis/grid_model.h"
#include "analysis/lane_bounds.h"
#include "analysis/position_analysis.h"
#include "analysis/search_bounds.h"
#include "analysis/search_evaluation.h"
#include "analysis/search_results.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/number_text.h"
#include "forms/data_entry_form.h"
#include "job/area_loads_file.h"
#include "vehicles/vehicle_library.h"
#include "widgets/latin1_text.h"
#include "widgets/qt_platform.h"

namespace meldoran {

// Everything one search reads and gives; kept while its results are shown.
struct SearchForm::Run {
  SearchSpace space;
  Influence influence;
  std::shared_ptr<const GridModel> grid;
  std::vector<FactoredWheels> vehicles;
  std::vector<LaneLoadFigures> lanes;  // the lane load kept beside the job, per parameter value
  // the contact areas of the wheels, per parameter value, with contact patches kept beside the job
  std::vector<std::optional<WheelContact>> contacts;
  std::unique_ptr<GridEvaluator> evaluator;
  std::unique_ptr<BlockBounds> bounds;
  const StandardVehicle* vehicle = nullptr;  // the library vehicle of a parameter search
  bool adverse = false;                   // the lane loaded where adverse, for each extreme
  std::string ordinateFile;               // as read
  std::vector<std::string> responseTexts;  // a CalculiX .dat file's responses as given
  SearchResult result;
  int threads = 1;
  double seconds = 0;  // how long the search took
};

namespace {

// The comma-separated numbers of a field: reals, or with count a positive integer at those
// places (1 to 1,000,000); nothing when the text is anything else.
std::optional<std::vector<long double>> Numbers(const QString& field, std::size_t wanted,
                                                std::vector<std::size_t> counts = {}) {
  std::vector<long double> values;
  const QStringList items = field.split(',');
  for (const QString& item : items) {
    long double value = 0;
    if (!ParseRealToken(item.trimmed().toStdString(), value)) return std::nullopt;
    values.push_back(value);
  }
  if (wanted != 0 && values.size() != wanted) return std::nullopt;
  for (const std::size_t c : counts) {
    if (values[c] < 1 || values[c] > 1000000 || values[c] != static_cast<long long>(values[c])) {
      return std::nullopt;
    }
  }
  return values;
}

}  // namespace

SearchForm::SearchForm(Job& job, Platform platform, QWidget* parent)
    : QDialog(parent), job_(job), platform_(platform) {
  setObjectName("SearchForm");
  setWindowTitle("Find Governing Positions");
  setFont(DataFormFont());
  OrdinateEdit = new QLineEdit(this);
  BrowseBtn = new QPushButton("&Browse...", this);
  ResponsesEdit = new QLineEdit(this);
  ResponsesEdit->setPlaceholderText("for a CalculiX .dat file: MID=U3@33 LEFT=RF3@1+14+27");
  RangeEdit = new QLineEdit(this);
  RangeEdit->setPlaceholderText("X0,DX,NX,Y0,DY,NY");
  AnglesEdit = new QLineEdit(this);
  ParameterEdit = new QLineEdit(this);
  ParameterEdit->setPlaceholderText("P0,DP,NP");
  OnGridBox = new QCheckBox("Only positions with every wheel on the &grid", this);
  AdverseBox = new QCheckBox("Lane load only where ad&verse, for each extreme", this);
  auto* file = new QHBoxLayout;
  file->addWidget(OrdinateEdit);
  file->addWidget(BrowseBtn);
  auto* fields = new QFormLayout;
  auto* ordinates = new QLabel("&Ordinates", this);
  ordinates->setBuddy(OrdinateEdit);
  fields->addRow(ordinates, file);
  fields->addRow("&Responses", ResponsesEdit);
  fields->addRow("&Positions", RangeEdit);
  fields->addRow("&Angles", AnglesEdit);
  fields->addRow("Para&meter", ParameterEdit);
  fields->addRow("", OnGridBox);
  fields->addRow("", AdverseBox);
  SearchBtn = new QPushButton("&Search", this);
  SearchBtn->setDefault(true);
  CancelBtn = new QPushButton("&Cancel search", this);
  CancelBtn->setEnabled(false);
  Progress = new QProgressBar(this);
  Progress->setRange(0, 1000);
  Progress->setTextVisible(false);
  auto* searching = new QHBoxLayout;
  searching->addWidget(SearchBtn);
  searching->addWidget(CancelBtn);
  searching->addWidget(Progress, 1);
  SummaryLabel = new QLabel(this);
  SummaryLabel->setWordWrap(true);
  SummaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  SummaryLabel->hide();
  ResultsTable = new QTableWidget(0, 7, this);
  ResultsTable->setHorizontalHeaderLabels(
      {"Response", "Extreme", "Value", "X", "Y", "Angle", "Parameter"});
  ResultsTable->verticalHeader()->hide();
  ResultsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ResultsTable->setMinimumWidth(560);
  FillBtn = new QPushButton("&Fill Position Form", this);
  FillBtn->setEnabled(false);
  CloseBtn = new QPushButton("Close", this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(FillBtn);
  buttons->addWidget(CloseBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(searching);
  layout->addWidget(SummaryLabel);
  layout->addWidget(ResultsTable);
  layout->addLayout(buttons);
  poll_ = new QTimer(this);
  poll_->setInterval(50);
  connect(poll_, &QTimer::timeout, this, &SearchForm::Poll);
  connect(BrowseBtn, &QPushButton::clicked, this, &SearchForm::BrowseBtnClick);
  connect(SearchBtn, &QPushButton::clicked, this, &SearchForm::SearchBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &SearchForm::CancelBtnClick);
  connect(FillBtn, &QPushButton::clicked, this, &SearchForm::FillBtnClick);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);
}

SearchForm::~SearchForm() {
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

void SearchForm::LoadFromJob(const std::string& jobFolder) {
  jobFolder_ = jobFolder;
  filled_ = Filled::Nothing;
  const JobData& data = job_.data;
  const Real48 angle = data.PositionCount > 0 ? data.PosAngle[1] : Real48(0);
  AnglesEdit->setText(Latin1Text(GeneralRealText(angle) + "," +
                                 GeneralRealText(Real48(static_cast<long double>(angle) + 180))));
  const StandardVehicle* vehicle = RecognizeLibraryVehicle(data);
  ParameterEdit->setEnabled(vehicle != nullptr && vehicle->parameter.has_value());
  if (!ParameterEdit->isEnabled()) ParameterEdit->clear();
}

void SearchForm::BrowseBtnClick() {
  FileDialogRequest request;
  request.title = "Influence ordinates";
  request.filters = {{"ORDINATES (CSV OR CALCULIX .DAT)", "*.csv;*.dat"}, {"ALL FILES", "*.*"}};
  request.mustExist = true;
  if (const std::optional<std::string> chosen = platform_.dialogs.OpenFile(request)) {
    OrdinateEdit->setText(PathText(*chosen));
  }
}

void SearchForm::Refuse(const std::string& text) { platform_.messages.MessageBox(text); }

void SearchForm::SearchBtnClick() {
  if (Searching()) return;
  // A lane load and contact patches kept beside the job are loaded at every searched position,
  // as a run loads them.
  std::optional<LaneLoadRequest> keptLane;
  bool keptContact = false;
  try {
    const std::optional<AreaLoadChoice> kept = ReadAreaLoads(JobFilePathOf(job_.state));
    if (kept) {
      keptLane = kept->lane;
      keptContact = kept->contactPatches;
    }
  } catch (const std::exception& e) {
    Refuse(e.what());
    return;
  }
  if (AdverseBox->isChecked() && !keptLane) {
    Refuse("The lane load where adverse needs a lane load kept beside the job (Analyse > Lane "
           "Load...)");
    return;
  }
  auto run = std::make_unique<Run>();
  run->adverse = AdverseBox->isChecked();
  const std::optional<std::vector<long double>> range = Numbers(RangeEdit->text(), 6, {2, 5});
  if (!range) {
    Refuse("Positions: X0,DX,NX,Y0,DY,NY, with NX and NY 1 to 1000000");
    return;
  }
  const std::optional<std::vector<long double>> angles = Numbers(AnglesEdit->text(), 0);
  if (!angles) {
    Refuse("Angles: one or more numbers, separated by commas");
    return;
  }
  JobData data = job_.data;
  run->vehicle = RecognizeLibraryVehicle(data);
  try {
    SearchSpace& space = run->space;
    const std::vector<long double>& r = *range;
    space = SearchSpace{.x0 = r[0],
                        .dx = r[1],
                        .nx = static_cast<int>(r[2]),
                        .y0 = r[3],
                        .dy = r[4],
                        .ny = static_cast<int>(r[5]),
                        .onGridOnly = OnGridBox->isChecked()};
    for (const long double a : *angles) space.angles.push_back(a);
    if (ParameterEdit->isEnabled() && !ParameterEdit->text().trimmed().isEmpty()) {
      const std::optional<std::vector<long double>> p = Numbers(ParameterEdit->text(), 3, {2});
      if (!p) {
        Refuse("Parameter: P0,DP,NP, with NP 1 to 1000000");
        return;
      }
      for (int k = 0; k < static_cast<int>((*p)[2]); ++k) {
        const Real48 value = Real48((*p)[0]) + static_cast<long double>(k) * Real48((*p)[1]);
        if (const std::optional<std::string> fault =
                ParameterFault(*run->vehicle->parameter, value)) {
          Refuse("Parameter: " + *fault + ", not " + GeneralRealText(value));
          return;
        }
        space.parameters.push_back(value);
      }
    }
    if (!space.WithinReal48()) {
      Refuse("Positions: the last X or Y, X0 + (NX - 1) x DX or Y0 + (NY - 1) x DY, reaches "
             "beyond the largest 6-byte real");
      return;
    }
    if (space.size() > kMaxSearchPositions) {
      Refuse("The search would place the vehicle at " + std::to_string(space.size()) +
             " positions, more than " + std::to_string(kMaxSearchPositions));
      return;
    }
    const GridModelLoad load = LoadGridModel(data, jobFolder_);
    if (!load.model) {
      Refuse(load.stop->BoxText());
      return;
    }
    run->grid = load.model;
    const NodeTable& nodes = run->grid->nodes;
    const std::vector<NodeNo> numbers(nodes.NodeNumber.begin() + 1,
                                      nodes.NodeNumber.begin() + 1 + nodes.NodeCount);
    const std::string path = PathBytes(OrdinateEdit->text());
    std::vector<CalculixResponse> responses;
    std::istringstream texts(ResponsesEdit->text().toStdString());
    for (std::string text; texts >> text;) {
      responses.push_back(ParseCalculixResponse(text));
      run->responseTexts.push_back(text);
    }
    run->ordinateFile = path;
    run->influence = responses.empty() ? ReadInfluenceCsv(path, numbers)
                                       : ReadCalculixInfluence(path, numbers, responses);
    for (int p = 0; p < space.ParameterCount(); ++p) {
      JobData vehicle = data;
      if (!space.parameters.empty()) {
        FillLibraryVehicle(vehicle, *run->vehicle, space.parameters[static_cast<std::size_t>(p)]);
      }
      run->vehicles.push_back(FactorWheels(vehicle));
      if (!keptLane && !keptContact) continue;
      // The lane's figures and the wheels' contact area as a run of this vehicle works them out
      // (a code's lane load can depend on the vehicle's parameter).
      const AreaLoadSetup areas = PrepareAreaLoads(vehicle, keptLane, keptContact);
      if (areas.stop) {
        Refuse(areas.stop->BoxText());
        return;
      }
      if (keptLane) run->lanes.push_back(*areas.lane);
      if (keptContact) run->contacts.push_back(areas.contact);
    }
  } catch (const std::exception& e) {
    // An ordinate file or response refused, a file that cannot be read, a number too large.
    Refuse(e.what());
    return;
  }
  run->evaluator = std::make_unique<GridEvaluator>(
      run->grid, run->vehicles, run->lanes,
      run->adverse ? std::make_shared<const Influence>(run->influence) : nullptr, run->contacts);
  run_ = std::move(run);
  ResultsTable->setRowCount(0);
  SummaryLabel->clear();
  SummaryLabel->hide();
  FillBtn->setEnabled(false);
  SearchBtn->setEnabled(false);
  CancelBtn->setEnabled(true);
  Progress->setValue(0);
  permille_ = 0;
  cancel_ = false;
  done_ = false;
  run_->threads = DefaultSearchThreads();
  worker_ = std::thread([this, run = run_.get()] {
    const SearchOptions options{.threads = run->threads,
                                .progress = [this](double share) {
                                  permille_ = static_cast<int>(share * 1000);
                                  return !cancel_.load();
                                }};
    const auto start = std::chrono::steady_clock::now();
    // The wheels' block bounds (their reach grown by any contact patches), widened by what a
    // lane load can add. A TRIA grid's tile map is built here, off the window's thread.
    run->bounds = LaneBounds::Make(
        MakeBlockBounds(run->grid, run->vehicles, run->influence, run->threads, run->contacts),
        run->grid, run->vehicles, run->lanes, run->influence, run->adverse,
        run->evaluator->sharedRegions());
    run->result = SearchGoverningPositions(run->space, run->influence, *run->evaluator,
                                           run->bounds.get(), options);
    run->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    done_ = true;
  });
  poll_->start();
}

void SearchForm::CancelBtnClick() { cancel_ = true; }

void SearchForm::Poll() {
  Progress->setValue(permille_.load());
  if (!done_.load()) return;
  poll_->stop();
  if (worker_.joinable()) worker_.join();
  SearchBtn->setEnabled(true);
  CancelBtn->setEnabled(false);
  ShowResults();
  emit searchEnded();
}

void SearchForm::ShowResults() {
  const Run& run = *run_;
  const Influence& influence = run.influence;
  std::string summary = SearchCountsText(run.space, run.result, run.seconds, run.threads);
  summary.pop_back();  // the last line's end
  SummaryLabel->setText(Latin1Text(summary));
  SummaryLabel->show();
  ResultsTable->setRowCount(static_cast<int>(2 * influence.names.size()));
  int row = 0;
  for (std::size_t r = 0; r < influence.names.size(); ++r) {
    for (const bool largest : {true, false}) {
      const SearchExtreme& e = largest ? run.result.max[r] : run.result.min[r];
      QStringList cells = {Latin1Text(influence.names[r]), largest ? "max" : "min"};
      if (e.found) {
        cells << QString::number(e.value, 'g', 12) << Latin1Text(GeneralRealText(run.space.X(e.i)))
              << Latin1Text(GeneralRealText(run.space.Y(e.j)))
              << Latin1Text(GeneralRealText(run.space.angles[static_cast<std::size_t>(e.angle)]))
              << (run.space.parameters.empty()
                      ? QString()
                      : Latin1Text(GeneralRealText(
                            run.space.parameters[static_cast<std::size_t>(e.parameter)])));
      } else {
        cells << "no position counted";
      }
      for (int c = 0; c < cells.size(); ++c) {
        ResultsTable->setItem(row, c, new QTableWidgetItem(cells[c]));
      }
      ++row;
    }
  }
  ResultsTable->resizeColumnsToContents();
  FillBtn->setEnabled(!GoverningPositions(influence, run.result, run.adverse).empty());
}

void SearchForm::FillBtnClick() {
  if (!run_ || Searching()) return;
  const std::vector<GoverningPosition> governing =
      GoverningPositions(run_->influence, run_->result, run_->adverse);
  if (governing.empty()) return;
  const int parameter = governing.front().where.parameter;
  std::vector<GoverningPosition> taken;
  for (const GoverningPosition& g : governing) {
    if (g.where.parameter == parameter) taken.push_back(g);
  }
  if (!run_->space.parameters.empty()) {
    FillLibraryVehicle(job_.data, *run_->vehicle,
                       run_->space.parameters[static_cast<std::size_t>(parameter)]);
    job_.state.WheelDataSet = true;
  }
  SetGoverningPositions(job_.data, run_->space, taken);
  job_.state.PositionDataSet = true;
  std::string text =
      "The Position form holds " + std::to_string(job_.data.PositionCount) + " governing positions";
  if (taken.size() > static_cast<std::size_t>(kMaxPositions)) {
    text += " (" + std::to_string(taken.size()) + " govern; a job holds " +
            std::to_string(kMaxPositions) + ")";
  }
  if (taken.size() < governing.size()) {
    text += "; those of other parameter values are left out";
  }
  filled_ = Filled::NotSaved;
  if (!saveJob_) {
    platform_.messages.MessageBox(text + ". Save the job to keep them.");
    return;
  }
  const Answer save = platform_.messages.Confirm(
      text + ". Analyse reads the job as last saved: save the job now, so that Output to Screen "
             "and Plot > Show Loads take them?",
      ConfirmButtons::YesNo);
  // A refused save has said why.
  if (save == Answer::Yes && saveJob_()) {
    filled_ = Filled::Saved;
    KeepAdverseLines(taken);
    return;
  }
  if (save != Answer::Yes) {
    platform_.messages.MessageBox(
        std::string("The governing positions are not saved: until the job is saved (Job > "
                    "Save), Analyse and Plot > Show Loads take the positions of the job file.") +
        (run_->adverse ? " Their lane is loaded where adverse only once they are saved here." : ""));
  }
}

void SearchForm::KeepAdverseLines(std::span<const GoverningPosition> taken) {
  const std::string jobPath = JobFilePathOf(job_.state);
  try {
    std::optional<AreaLoadChoice> kept = ReadAreaLoads(jobPath);
    // The job's positions are new: lines kept for the old ones go.
    if (!kept || (!run_->adverse && kept->adverse.empty())) return;
    kept->adverse.clear();
    // ADVERSE lines load the LANE line's lane: none without it (taken away since the search).
    if (run_->adverse && kept->lane) {
      const std::string file = OrdinateFileForSideFile(run_->ordinateFile, jobPath);
      for (std::size_t p = 0; p < taken.size() && p < static_cast<std::size_t>(kMaxPositions);
           ++p) {
        const GoverningPosition& g = taken[p];
        const bool csv = run_->responseTexts.empty();
        const std::string& name =
            csv ? run_->influence.names[g.response] : run_->responseTexts[g.response];
        // An ADVERSE line names its response in one word.
        if (name.find_first_of(" \t") != std::string::npos ||
            (csv && name.find('=') != std::string::npos)) {
          kept->adverse.clear();
          platform_.messages.MessageBox("The response '" + name +
                                        "' cannot be named in an ADVERSE line of the side file "
                                        "(no blanks, and no '=' in a column's name): the "
                                        "positions' lanes are loaded whole");
          break;
        }
        kept->adverse.push_back(AdverseLaneLine{.position = static_cast<int>(p + 1),
                                                .largest = g.largest,
                                                .response = name,
                                                .file = file});
      }
    }
    WriteAreaLoads(jobPath, *kept);
  } catch (const std::exception& e) {
    platform_.messages.ErrorBox(e.what());
  }
}

void SearchForm::closeEvent(QCloseEvent* event) {
  if (Searching()) {
    cancel_ = true;
    worker_.join();
    Poll();
  }
  QDialog::closeEvent(event);
}

}  // namespace meldoran
