// The main window's menus: one table of menus and one of commands (a new command is one row of
// the command table and its handler), the usual shortcuts, the help topics, and the table of
// enabled states by which the window switches between its ways of working.
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <functional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "app/main_window.h"
#include "forms/job_form.h"
#include "forms/position_form.h"
#include "forms/wheel_form.h"
#include "help/help_topics.h"
#include "help/help_window.h"

namespace meldoran {

namespace {

using Handler = void (MainWindow::*)();

// A menu, a command of a menu, or a separator (a row of a menu without an item).
struct CommandRow {
  QMenu* MainWindow::*menu;
  QAction* MainWindow::*item;
  const char* name;
  const char* caption;
  Handler handler = nullptr;   // a command's; a menu's runs when the menu opens
  const char* keys = nullptr;  // the documented shortcut
  int helpTopic = 0;
};

// The bar in its order: the menus, and a command on the bar itself (a row with an item).
const CommandRow kMenus[] = {
    {&MainWindow::Job, nullptr, "Job", "&Job", &MainWindow::JobClick},
    {&MainWindow::TextFile, nullptr, "TextFile", "&TextFile", &MainWindow::TextFileClick, nullptr,
     kTextFileTopic},
    {&MainWindow::Edit, nullptr, "Edit", "&Edit"},
    {&MainWindow::DataForms, nullptr, "DataForms", "&Data Forms", &MainWindow::DataFormsClick,
     nullptr, kDataFormsTopic},
    {&MainWindow::Analyse, nullptr, "Analyse", "Anal&yse", &MainWindow::AnalyseClick},
    {nullptr, &MainWindow::Plot, "Plot", "&Plot", &MainWindow::PlotClick},
    {&MainWindow::Help, nullptr, "Help", "&Help"},
};

// The commands of the menus, in menu order.

const CommandRow kCommands[] = {
    {&MainWindow::Job, &MainWindow::NewJob, "NewJob", "&New", &MainWindow::NewJobClick},
    {&MainWindow::Job, &MainWindow::OpenJob, "OpenJob", "&Open", &MainWindow::OpenJobClick},
    {&MainWindow::Job, nullptr, "N1", "-"},
    {&MainWindow::Job, &MainWindow::SaveJob, "SaveJob", "&Save", &MainWindow::SaveJobClick},
    {&MainWindow::Job, &MainWindow::JobSaveAs, "JobSaveAs", "Save &As",
     &MainWindow::JobSaveAsClick},
    {&MainWindow::Job, nullptr, "N3", "-"},
    {&MainWindow::Job, &MainWindow::JobClose, "JobClose", "&Close", &MainWindow::JobCloseClick},
    {&MainWindow::Job, &MainWindow::ExitJob, "ExitJob", "E&xit", &MainWindow::ExitJobClick},

    {&MainWindow::TextFile, &MainWindow::OpenFile, "OpenFile", "&Open...",
     &MainWindow::OpenFileClick},
    {&MainWindow::TextFile, &MainWindow::SaveFile, "SaveFile", "&Save", &MainWindow::SaveFileClick},
    {&MainWindow::TextFile, &MainWindow::SaveAsFile, "SaveAsFile", "Sa&ve As...",
     &MainWindow::SaveAsFileClick},
    {&MainWindow::TextFile, nullptr, "N7", "-"},
    {&MainWindow::TextFile, &MainWindow::TextFonts, "TextFonts", "&Fonts",
     &MainWindow::TextFontsClick},
    {&MainWindow::TextFile, &MainWindow::PrintText, "PrintText", "&Print",
     &MainWindow::PrintTextClick},
    {&MainWindow::TextFile, nullptr, "N2", "-"},
    {&MainWindow::TextFile, &MainWindow::CloseTextFile, "CloseTextFile", "&Close",
     &MainWindow::CloseTextFileClick},
    {&MainWindow::TextFile, &MainWindow::ExitFile, "ExitFile", "E&xit", &MainWindow::ExitFileClick},

    {&MainWindow::Edit, &MainWindow::Undo, "Undo", "&Undo", &MainWindow::UndoClick, "Ctrl+Z"},
    {&MainWindow::Edit, nullptr, "N5", "-"},
    {&MainWindow::Edit, &MainWindow::Cut, "Cut", "Cu&t", &MainWindow::CutClick, "Ctrl+X"},
    {&MainWindow::Edit, &MainWindow::Copy, "Copy", "&Copy", &MainWindow::CopyClick, "Ctrl+C"},
    {&MainWindow::Edit, &MainWindow::Paste, "Paste", "&Paste", &MainWindow::PasteClick, "Ctrl+V"},
    {&MainWindow::Edit, nullptr, "N4", "-"},
    {&MainWindow::Edit, &MainWindow::Find, "Find", "&Find...", &MainWindow::FindClick},
    {&MainWindow::Edit, &MainWindow::Replace, "Replace", "R&eplace...", &MainWindow::ReplaceClick},

    {&MainWindow::DataForms, &MainWindow::GridData, "GridData", "&Grid Data",
     &MainWindow::GridDataClick, nullptr, kJobDataTopic},
    {&MainWindow::DataForms, &MainWindow::WheelLoads, "WheelLoads", "&Wheel Loads",
     &MainWindow::WheelLoadsClick, nullptr, kWheelLoadsTopic},
    {&MainWindow::DataForms, &MainWindow::Positions, "Positions", "&Position",
     &MainWindow::PositionsClick, nullptr, kPositionTopic},

    {&MainWindow::Analyse, &MainWindow::ScreenOut, "ScreenOut", "Output to &Screen",
     &MainWindow::ScreenOutClick},
    {&MainWindow::Analyse, &MainWindow::DiskOut, "DiskOut", "Output to &Disk",
     &MainWindow::DiskOutClick},
    {&MainWindow::Analyse, &MainWindow::ExportOut, "ExportOut", "&Export Node Loads...",
     &MainWindow::ExportOutClick, nullptr, kExportTopic},
    {&MainWindow::Analyse, &MainWindow::FindGoverning, "FindGoverning",
     "&Find Governing Positions...", &MainWindow::FindGoverningClick, nullptr, kSearchTopic},
    {&MainWindow::Analyse, &MainWindow::LaneLoad, "LaneLoad", "&Lane Load...",
     &MainWindow::LaneLoadClick, nullptr, kLaneLoadTopic},

    {&MainWindow::Help, &MainWindow::HelpContents, "HelpContents", "&Contents",
     &MainWindow::HelpContentsClick},
    {&MainWindow::Help, &MainWindow::SearchHelp, "SearchHelp", "&Search for Help On...",
     &MainWindow::SearchHelpClick},
    {&MainWindow::Help, &MainWindow::About, "About", "&About...", &MainWindow::AboutClick},
};

// The usual shortcuts, where they do not clash with the documented ones: each key stands for
// the command of the first of its menus that is enabled. F3 is the find dialog's Find Next,
// on no menu.
struct ShortcutRow {
  const char* keys;
  std::vector<std::pair<QMenu * MainWindow::*, QAction * MainWindow::*>> commands;
};

const ShortcutRow kShortcuts[] = {
    {"Ctrl+O",
     {{&MainWindow::Job, &MainWindow::OpenJob}, {&MainWindow::TextFile, &MainWindow::OpenFile}}},
    {"Ctrl+S",
     {{&MainWindow::Job, &MainWindow::SaveJob}, {&MainWindow::TextFile, &MainWindow::SaveFile}}},
    {"Ctrl+P", {{&MainWindow::TextFile, &MainWindow::PrintText}}},
    {"Ctrl+F", {{&MainWindow::Edit, &MainWindow::Find}}},
    {"F3", {{&MainWindow::Edit, &MainWindow::FindNext}}},
};

// What an event does to a menu, a menu item or the memo: switches it on or off, or sets it to
// whether a job is open. What a row does not name stays as it is.
enum class Turn { On, Off, IfJobOpen };
using Control =
    std::variant<QMenu * MainWindow::*, QAction * MainWindow::*, QPlainTextEdit * MainWindow::*>;
struct Change {
  Control control;
  Turn turn;
};
struct StateRow {
  MenuEvent event;
  std::vector<Change> changes;
};

constexpr Turn On = Turn::On;
constexpr Turn Off = Turn::Off;
constexpr Turn IfJobOpen = Turn::IfJobOpen;

// The three ways of working (nothing open, a job open, text editing) as the events switch
// between them, in the order each handler's steps name them.
const std::vector<StateRow>& MenuStates() {
  using M = MainWindow;
  static const std::vector<StateRow> rows = {
      {MenuEvent::StartUp,
       {{&M::Job, On},
        {&M::TextFile, On},
        {&M::Edit, Off},
        {&M::DataForms, Off},
        {&M::Analyse, Off},
        {&M::Plot, Off}}},
      {MenuEvent::JobMenuOpened,
       {{&M::Edit, Off},
        {&M::DataForms, IfJobOpen},
        {&M::SaveJob, IfJobOpen},
        {&M::JobSaveAs, IfJobOpen}}},
      {MenuEvent::JobOpened,
       {{&M::Memo, Off},
        {&M::NewJob, Off},
        {&M::ExitJob, Off},
        {&M::TextFile, Off},
        {&M::DataForms, On},
        {&M::Analyse, On},
        {&M::Plot, On},
        {&M::JobClose, On}}},
      {MenuEvent::NewJobNamed,
       {{&M::OpenJob, Off}, {&M::ExitJob, Off}, {&M::TextFile, Off}, {&M::DataForms, On}}},
      {MenuEvent::NewJobEnded, {{&M::JobClose, On}, {&M::Analyse, Off}, {&M::Plot, Off}}},
      {MenuEvent::JobEnded,
       {{&M::ExitJob, On},
        {&M::TextFile, On},
        {&M::OpenJob, On},
        {&M::NewJob, On},
        {&M::Analyse, Off},
        {&M::Plot, Off},
        {&M::DataForms, Off},
        {&M::JobClose, Off}}},
      {MenuEvent::DataFormsMenuOpened,
       {{&M::DataForms, IfJobOpen},
        {&M::Memo, Off},
        {&M::SaveJob, On},
        {&M::OpenJob, Off},
        {&M::Analyse, Off},
        {&M::Plot, On}}},
      {MenuEvent::JobDataShown, {{&M::SaveJob, On}}},
      {MenuEvent::AnalyseMenuOpened, {{&M::Analyse, IfJobOpen}}},
      {MenuEvent::ScreenRunEnded, {{&M::Plot, On}, {&M::Memo, On}, {&M::TextFile, On}}},
      {MenuEvent::DiskOptionsClosed, {{&M::Memo, On}, {&M::TextFile, On}}},
      {MenuEvent::TextFileMenuOpened,
       {{&M::Job, Off},
        {&M::Edit, On},
        {&M::DataForms, Off},
        {&M::Analyse, Off},
        {&M::Plot, Off},
        {&M::Memo, On}}},
      {MenuEvent::TextFileOpening,
       {{&M::Edit, Off}, {&M::DataForms, Off}, {&M::Analyse, Off}, {&M::Plot, Off}}},
      {MenuEvent::TextFileOpened,
       {{&M::Edit, On}, {&M::SaveFile, On}, {&M::SaveAsFile, On}, {&M::CloseTextFile, On}}},
      {MenuEvent::TextFileClosed,
       {{&M::OpenFile, On},
        {&M::SaveFile, Off},
        {&M::SaveAsFile, Off},
        {&M::CloseTextFile, On},
        {&M::Edit, Off},
        {&M::Job, On}}},
  };
  return rows;
}

void AddSeparator(QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(name); }

}  // namespace

void MainWindow::Connect(QAction* action, Handler handler) {
  connect(action, &QAction::triggered, this,
          [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
}

void MainWindow::ConnectMenuOpening(QMenu* menu, Handler handler) {
  connect(menu, &QMenu::aboutToShow, this, [this, handler] {
    if (!reopeningMenu_) Guarded([this, handler] { (this->*handler)(); });
  });
}

namespace {

// The keys by which a menu of the bar opens, run through MainWindow::HoldingBarChanges: a
// letter pressed with Alt (the bar's own shortcuts) and the keys pressed in an open menu (the
// arrow keys go on to the next menu of the bar). Installed on the bar and on its menus.
class BarKeys final : public QObject {
 public:
  BarKeys(std::function<void(const std::function<void()>&)> holding, QObject* parent)
      : QObject(parent), holding_(std::move(holding)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool letter = event->type() == QEvent::Shortcut && qobject_cast<QMenuBar*>(watched);
    // A menu is a window of its own: a key it leaves goes no further.
    const bool inMenu = event->type() == QEvent::KeyPress && qobject_cast<QMenu*>(watched);
    if (!letter && !inMenu) return false;
    holding_([watched, event] { watched->event(event); });
    return true;
  }

 private:
  std::function<void(const std::function<void()>&)> holding_;
};

}  // namespace

void MainWindow::HoldingBarChanges(const std::function<void()>& work) {
  holdBarChanges_ = true;
  struct Release {
    MainWindow& window;
    ~Release() {
      window.holdBarChanges_ = false;
      if (window.heldBarChanges_.empty()) return;
      for (const auto& [item, on] : window.heldBarChanges_) item->setEnabled(on);
      window.heldBarChanges_.clear();
      // A changed item makes the bar forget which of its menus is open, and the arrow keys
      // then lead nowhere: it is told again, without the menu's opening running twice.
      QMenuBar* bar = window.menuBar();
      auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (open == nullptr || !bar->actions().contains(open->menuAction()) ||
          bar->activeAction() == open->menuAction()) {
        return;
      }
      window.reopeningMenu_ = true;
      bar->setActiveAction(open->menuAction());
      window.reopeningMenu_ = false;
    }
  } release{*this};
  work();
}

void MainWindow::CreateMenus() {
  auto* keys =
      new BarKeys([this](const std::function<void()>& work) { HoldingBarChanges(work); }, this);
  menuBar()->installEventFilter(keys);
  for (const CommandRow& row : kMenus) {
    if (row.item != nullptr) {
      QAction*& item = this->*row.item;
      item = menuBar()->addAction(row.caption);
      item->setObjectName(row.name);
      Connect(item, row.handler);
      continue;
    }
    QMenu*& menu = this->*row.menu;
    menu = menuBar()->addMenu(row.caption);
    menu->setObjectName(row.name);
    menu->installEventFilter(keys);
    if (row.handler != nullptr) ConnectMenuOpening(menu, row.handler);
    if (row.helpTopic != 0) SetHelpTopic(*menu, row.helpTopic);
  }
  for (const CommandRow& command : kCommands) {
    QMenu* menu = this->*command.menu;
    if (command.item == nullptr) {
      AddSeparator(menu, command.name);
      continue;
    }
    QAction*& item = this->*command.item;
    item = menu->addAction(command.caption);
    item->setObjectName(command.name);
    if (command.keys != nullptr) item->setShortcut(QKeySequence(command.keys));
    if (command.helpTopic != 0) SetHelpTopic(*item, command.helpTopic);
    Connect(item, command.handler);
  }
}

// Each usual shortcut chooses its command as the user would: the menu opens (its handler
// runs, so the way of working decides what is enabled) and the command runs when it is
// enabled then. The menus show the keys; a key works in the main window and while one of its
// menus is open (which then closes), not in the program's other windows.
void MainWindow::CreateShortcuts() {
  FindNext = new QAction("Find &Next", this);
  FindNext->setObjectName("FindNext");
  Connect(FindNext, &MainWindow::FindNextClick);
  for (const ShortcutRow& row : kShortcuts) {
    const QKeySequence keys(row.keys);
    std::vector<std::pair<QMenu*, QAction*>> commands;
    for (const auto& [menu, item] : row.commands) {
      commands.emplace_back(this->*menu, this->*item);
      if (!(this->*item)->associatedObjects().contains(this->*menu)) continue;
      (this->*item)->setShortcut(keys);
      (this->*item)->setShortcutContext(Qt::WidgetShortcut);
    }
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::ApplicationShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, commands] {
      QWidget* open = QApplication::activePopupWidget();
      if (open == nullptr && QApplication::activeWindow() != this) return;
      if (open != nullptr) open->close();
      for (const auto& [menu, item] : commands) {
        if (!menu->menuAction()->isEnabled()) continue;
        emit menu->aboutToShow();
        if (item->isEnabled()) item->trigger();
        return;
      }
    });
  }
}

// The topics of the menus and their items come with their rows; these are the windows'.
void MainWindow::SetHelpTopics() {
  SetHelpTopic(*this, kMainWindowTopic);
  SetHelpTopic(*Memo, kMemoTopic);
  SetHelpTopic(*JobForm, kJobDataTopic);
  SetHelpTopic(*WheelForm, kWheelLoadsTopic);
  SetHelpTopic(*PositionForm, kPositionTopic);
  QCoreApplication::instance()->installEventFilter(new HelpKey(*HelpWindow, this));
}

void MainWindow::ApplyMenuState(MenuEvent event) {
  for (const StateRow& row : MenuStates()) {
    if (row.event != event) continue;
    for (const Change& change : row.changes) {
      const bool on =
          change.turn == Turn::On || (change.turn == Turn::IfJobOpen && job_.state.JobOpen);
      std::visit(
          [this, on](auto member) {
            auto* control = this->*member;
            QAction* barItem = nullptr;
            if constexpr (std::is_same_v<decltype(control), QMenu*>) {
              barItem = control->menuAction();
            } else if constexpr (std::is_same_v<decltype(control), QAction*>) {
              if (menuBar()->actions().contains(control)) barItem = control;
            }
            if (barItem != nullptr && holdBarChanges_) {
              heldBarChanges_.emplace_back(barItem, on);
            } else if (barItem != nullptr) {
              barItem->setEnabled(on);
            } else {
              control->setEnabled(on);
            }
          },
          change.control);
    }
  }
}

}  // namespace meldoran
