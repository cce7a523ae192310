// Analyse > Lane Load...: the dialog shows the choice kept beside the job and writes the one
// its fields give, refusing fields that give none.
#include "forms/lane_load_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <filesystem>
#include <string>

#include "tests/support/scripted_platform.h"
#include "tests/support/temp_folder.h"

namespace meldoran {
namespace {

class LaneLoadFormTest : public ::testing::Test {
 protected:
  std::string Job() const { return folder.PathOf("deck.grd"); }
  TempFolder folder;
  ScriptedPlatform platform;
  LaneLoadForm form{platform.platform()};
};

// The kept choice fills the fields; OK writes the fields' choice back beside the job.
TEST_F(LaneLoadFormTest, ShowsAndKeepsTheChoiceBesideTheJob) {
  folder.Write("deck.lanes", "MELDORAN AREA LOADS 1\r\nLANE 9 3 -5 20\r\nCONTACT PATCHES\r\n");
  form.LoadFromJob(Job());
  EXPECT_TRUE(form.LaneBox->isChecked());
  EXPECT_TRUE(form.GivenBtn->isChecked());
  EXPECT_EQ(form.PressureEdit->text(), "9");
  EXPECT_EQ(form.WidthEdit->text(), "3");
  EXPECT_EQ(form.FromEdit->text(), "-5");
  EXPECT_EQ(form.ToEdit->text(), "20");
  EXPECT_TRUE(form.ContactBox->isChecked());

  form.CodeBtn->setChecked(true);
  form.WidthEdit->setText("3.2");
  form.ContactBox->setChecked(false);
  form.OkBtnClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(folder.Read("deck.lanes"), "MELDORAN AREA LOADS 1\r\nLANE CODE 3.2\r\n");

  form.LoadFromJob(Job());
  form.LaneBox->setChecked(false);
  form.OkBtnClick();
  EXPECT_FALSE(std::filesystem::exists(folder.PathOf("deck.lanes")));
}

// Fields that give no lane load say why and leave the side file as it was.
TEST_F(LaneLoadFormTest, RefusesFieldsThatGiveNoLaneLoad) {
  struct Case {
    const char* pressure;
    const char* width;
    const char* from;
    const char* to;
    const char* message;
  };
  const Case cases[] = {
      {"x", "3", "", "", "Pressure: 'x' is not a number"},
      {"2", "0", "", "", "Lane load: the PRESSURE and WIDTH must be above 0"},
      {"1e20", "3", "", "", "Lane load: the PRESSURE and WIDTH must be at most 1E18"},
      {"2", "3", "4", "", "To U: '' is not a number"},
      {"2", "3", "4", "4", "Lane load: FROM and TO must differ"},
  };
  form.LoadFromJob(Job());
  form.LaneBox->setChecked(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    form.PressureEdit->setText(c.pressure);
    form.WidthEdit->setText(c.width);
    form.FromEdit->setText(c.from);
    form.ToEdit->setText(c.to);
    form.OkBtnClick();
    ASSERT_FALSE(platform.shown.empty());
    EXPECT_EQ(platform.shown.back().text, c.message);
    EXPECT_FALSE(std::filesystem::exists(folder.PathOf("deck.lanes")));
  }
}

}  // namespace
}  // namespace meldoran
