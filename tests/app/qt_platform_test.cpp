// The Qt side of the platform: the dialogs' filter notation, and the boxes as they are shown
// (each is answered by a timer as soon as it is up, so the test never waits on a user).
#include "app/qt_platform.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace meldoran {
namespace {

TEST(QtPlatformTest, FilterNotationBecomesPairsAndNameFilters) {
  const std::vector<FileFilter> filters =
      ParseFilters("GRID DATA FILE|*.GRD|NODE DATA FILE|*.NOD|ANY FILE|*.*");
  ASSERT_EQ(filters.size(), 3u);
  EXPECT_EQ(filters[1].description, "NODE DATA FILE");
  EXPECT_EQ(filters[1].pattern, "*.NOD");
  EXPECT_EQ(NameFilters(filters).join("|").toStdString(),
            "GRID DATA FILE (*.GRD)|NODE DATA FILE (*.NOD)|ANY FILE (*.*)");
  EXPECT_EQ(ParseFilters("Node load outputs, *.out|*.out")[0].description,
            "Node load outputs, *.out");
  EXPECT_TRUE(ParseFilters("").empty());
}

TEST(QtPlatformTest, DisplayTextTakesUtf8NamesAndLatin1JobText) {
  EXPECT_EQ(DisplayText("Br\xC3\xBC"
                        "cke.GRD"),
            QString::fromUtf8("Br\xC3\xBC"
                              "cke.GRD"));
  EXPECT_EQ(DisplayText("Pont \xE9t\xE9"), QString::fromLatin1("Pont \xE9t\xE9"));
}

struct SeenBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
};

// Runs show while a timer looks at the box that comes up and presses the button captioned
// press (or closes it with Escape when press is empty).
SeenBox WatchBox(const std::function<void()>& show, const QString& press) {
  SeenBox seen;
  QTimer::singleShot(0, [&seen, press] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen.caption = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text().remove('&');
    for (QAbstractButton* button : box->buttons()) {
      if (button->text().remove('&') == press) {
        button->click();
        return;
      }
    }
    box->reject();
  });
  show();
  return seen;
}

TEST(QtPlatformTest, BoxesCarryTheirCaptionsIconsAndButtons) {
  QtMessages messages;
  SeenBox abort = WatchBox([&] { messages.AbortBox("Grid is not rectangular     "); }, "Abort");
  EXPECT_EQ(abort.icon, QMessageBox::Critical);
  EXPECT_EQ(abort.buttons, QStringList{"Abort"});
  EXPECT_EQ(abort.text, "Grid is not rectangular     ");

  SeenBox plain = WatchBox([&] { messages.MessageBox("Error reading data"); }, "OK");
  EXPECT_EQ(plain.caption, kApplicationTitle);
  EXPECT_EQ(plain.buttons, QStringList{"OK"});

  SeenBox error = WatchBox([&] { messages.ErrorBox("Cannot open file X"); }, "OK");
  EXPECT_EQ(error.caption, kApplicationTitle);
  EXPECT_EQ(error.icon, QMessageBox::Critical);

  Answer answer = Answer::Ok;
  SeenBox confirm = WatchBox(
      [&] { answer = messages.Confirm("FILE MODIFIED!  SAVE NOW?", ConfirmButtons::YesNo); }, "No");
  EXPECT_EQ(confirm.caption, "Confirm");
  EXPECT_EQ(confirm.icon, QMessageBox::Question);
  EXPECT_EQ(confirm.buttons.size(), 2);
  EXPECT_EQ(answer, Answer::No);

  WatchBox([&] { answer = messages.Confirm("Q", ConfirmButtons::YesNoCancel); }, "");
  EXPECT_EQ(answer, Answer::Cancel);
  WatchBox([&] { answer = messages.Confirm("Q", ConfirmButtons::YesNoCancel); }, "Yes");
  EXPECT_EQ(answer, Answer::Yes);

  bool ok = true;
  WatchBox([&] { ok = messages.WarningOkCancel("Prescribed wheel data will change! "); }, "Cancel");
  EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace meldoran
