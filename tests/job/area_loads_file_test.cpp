#include "job/area_loads_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/errors.h"
#include "tests/support/temp_folder.h"

namespace meldoran {
namespace {

bool Same(const AreaLoadChoice& a, const AreaLoadChoice& b) {
  if (a.contactPatches != b.contactPatches || a.lane.has_value() != b.lane.has_value()) {
    return false;
  }
  if (a.adverse.size() != b.adverse.size()) return false;
  for (std::size_t k = 0; k < a.adverse.size(); ++k) {
    const AdverseLaneLine& x = a.adverse[k];
    const AdverseLaneLine& y = b.adverse[k];
    if (x.position != y.position || x.largest != y.largest || x.response != y.response ||
        x.file != y.file) {
      return false;
    }
  }
  if (!a.lane) return true;
  const LaneLoadRequest& x = *a.lane;
  const LaneLoadRequest& y = *b.lane;
  return x.code == y.code && x.pressure == y.pressure && x.width == y.width &&
         x.bounded == y.bounded && x.from == y.from && x.to == y.to;
}

// Every choice is written and read back as it was, the figures to the last bit.
TEST(AreaLoadsFileTest, ChoicesReadBackAsWritten) {
  const std::vector<AreaLoadChoice> choices = {
      {},
      {.contactPatches = true},
      {.lane = LaneLoadRequest{.pressure = 1.875, .width = 3.2}},
      {.lane = LaneLoadRequest{.pressure = 0.1, .width = 3, .bounded = true, .from = -12.5, .to = 7}},
      {.lane = LaneLoadRequest{.code = true}, .contactPatches = true},
      {.lane = LaneLoadRequest{.code = true, .width = 3.2}},
      {.lane = LaneLoadRequest{.pressure = 9, .width = 3},
       .adverse = {{.position = 1, .largest = true, .response = "MID", .file = "ord.csv"},
                   {.position = 15, .largest = false, .response = "LEFT=RF3@1+101",
                    .file = "../runs/unit loads.dat"}}},
  };
  for (const AreaLoadChoice& choice : choices) {
    const std::string text = AreaLoadsText(choice);
    SCOPED_TRACE(text);
    EXPECT_TRUE(Same(ParseAreaLoads(text, "JOB.lanes"), choice));
  }
  EXPECT_EQ(AreaLoadsText({.lane = LaneLoadRequest{.pressure = 9, .width = 3, .bounded = true,
                                                    .from = -5, .to = 20},
                           .contactPatches = true}),
            "MELDORAN AREA LOADS 1\r\nLANE 9 3 -5 20\r\nCONTACT PATCHES\r\n");
  EXPECT_EQ(AreaLoadsText({.lane = LaneLoadRequest{.pressure = 9, .width = 3},
                           .adverse = {{.position = 2, .largest = false, .response = "MID",
                                        .file = "a b.csv"}}}),
            "MELDORAN AREA LOADS 1\r\nLANE 9 3\r\nADVERSE 2 MIN MID a b.csv\r\n");
  // The file is the rest of the line, its inner blanks kept; the line it came from is kept.
  const AreaLoadChoice read = ParseAreaLoads(
      "MELDORAN AREA LOADS 1\nLANE 9 3\n\nadverse 3 max  MID   my ordinates.csv  \n", "J.lanes");
  ASSERT_EQ(read.adverse.size(), 1u);
  EXPECT_EQ(read.adverse[0].file, "my ordinates.csv");
  EXPECT_EQ(read.adverse[0].line, 4);
  EXPECT_TRUE(read.adverse[0].largest);
  // Any blank between the words, as between those of every other line.
  const AreaLoadChoice tabs =
      ParseAreaLoads("MELDORAN AREA LOADS 1\nLANE 9 3\nADVERSE\v2\fMIN\tB\v a\tb.csv\v\n", "J.lanes");
  ASSERT_EQ(tabs.adverse.size(), 1u);
  EXPECT_EQ(tabs.adverse[0].response, "B");
  EXPECT_EQ(tabs.adverse[0].file, "a\tb.csv");
}

// Keywords in any case, LF line ends, blank lines: all read.
TEST(AreaLoadsFileTest, ReadsWhatAHandEditGives) {
  const AreaLoadChoice choice =
      ParseAreaLoads("MELDORAN AREA LOADS 1\n\nlane code 3.2\ncontact patches\n", "JOB.lanes");
  ASSERT_TRUE(choice.lane);
  EXPECT_TRUE(choice.lane->code);
  EXPECT_EQ(choice.lane->width, 3.2);
  EXPECT_TRUE(choice.contactPatches);
}

// A refusal names the file and the line it found at fault.
TEST(AreaLoadsFileTest, RefusalsNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"", "JOB.lanes line 1: the first line must be \"MELDORAN AREA LOADS 1\""},
      {"MELDORAN AREA LOADS 2\r\n", "JOB.lanes line 1: the first line must be"},
      {"MELDORAN AREA LOADS 1\r\nLANES 1 2\r\n", "JOB.lanes line 2: unknown keyword 'LANES'"},
      {"MELDORAN AREA LOADS 1\r\n\r\nLANE 1\r\n", "JOB.lanes line 3: wanted LANE PRESSURE WIDTH"},
      {"MELDORAN AREA LOADS 1\r\nLANE 1 x\r\n", "JOB.lanes line 2: 'x' is not a number"},
      {"MELDORAN AREA LOADS 1\r\nLANE 0 3\r\n", "line 2: the PRESSURE and WIDTH must be above 0"},
      {"MELDORAN AREA LOADS 1\r\nLANE 9 1E400\r\n",
       "line 2: the PRESSURE and WIDTH must be at most 1E18"},
      {"MELDORAN AREA LOADS 1\r\nLANE CODE 2E18\r\n", "line 2: the WIDTH must be at most 1E18"},
      {"MELDORAN AREA LOADS 1\r\nLANE 2 3 4 4\r\n", "line 2: FROM and TO must differ"},
      {"MELDORAN AREA LOADS 1\r\nLANE CODE 3 4\r\n", "line 2: wanted LANE CODE [WIDTH]"},
      {"MELDORAN AREA LOADS 1\r\nLANE CODE -3\r\n", "line 2: the WIDTH must be above 0"},
      {"MELDORAN AREA LOADS 1\r\nLANE 1 3\r\nLANE 2 3\r\n", "line 3: a second LANE line"},
      {"MELDORAN AREA LOADS 1\r\nCONTACT\r\n", "line 2: wanted CONTACT PATCHES"},
      {"MELDORAN AREA LOADS 1\r\nCONTACT PATCHES\r\ncontact patches\r\n",
       "line 3: CONTACT PATCHES given twice"},
      {"MELDORAN AREA LOADS 1\r\nLANE 1 3\r\nADVERSE 1 MAX A\r\n",
       "line 3: wanted ADVERSE N MAX|MIN RESPONSE FILE"},
      {"MELDORAN AREA LOADS 1\r\nLANE 1 3\r\nADVERSE 16 MAX A a.csv\r\n",
       "line 3: the position '16' is not a number from 1 to 15"},
      {"MELDORAN AREA LOADS 1\r\nLANE 1 3\r\nADVERSE 1.5 MAX A a.csv\r\n",
       "line 3: the position '1.5' is not a number from 1 to 15"},
      {"MELDORAN AREA LOADS 1\r\nLANE 1 3\r\nADVERSE 1 HIGH A a.csv\r\n",
       "line 3: 'HIGH' is not MAX or MIN"},
      {"MELDORAN AREA LOADS 1\r\nLANE 1 3\r\nADVERSE 2 MAX A a.csv\r\nADVERSE 2 MIN A a.csv\r\n",
       "line 4: a second ADVERSE line for position 2"},
      {"MELDORAN AREA LOADS 1\r\nCONTACT PATCHES\r\nADVERSE 1 MAX A a.csv\r\n",
       "line 3: ADVERSE needs a LANE line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseAreaLoads(c.text, "JOB.lanes");
      ADD_FAILURE() << "read";
    } catch (const AreaLoadsError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// The side file sits beside the job under its name with .lanes; writing a choice of nothing
// removes it, and a job without one has no choice.
TEST(AreaLoadsFileTest, SideFileBesideTheJob) {
  EXPECT_EQ(AreaLoadsPath("/a/b/JOB.GRD"), "/a/b/JOB.lanes");
  EXPECT_EQ(AreaLoadsPath("deck.v2.grd"), "deck.v2.lanes");
  EXPECT_EQ(AreaLoadsPath("job"), "job.lanes");
  TempFolder folder;
  const std::string job = folder.PathOf("deck.grd");
  EXPECT_FALSE(ReadAreaLoads(job));
  const AreaLoadChoice choice{.lane = LaneLoadRequest{.pressure = 2, .width = 3}};
  WriteAreaLoads(job, choice);
  EXPECT_EQ(folder.Read("deck.lanes"), "MELDORAN AREA LOADS 1\r\nLANE 2 3\r\n");
  ASSERT_TRUE(ReadAreaLoads(job));
  EXPECT_TRUE(Same(*ReadAreaLoads(job), choice));
  WriteAreaLoads(job, {});
  EXPECT_FALSE(std::filesystem::exists(folder.PathOf("deck.lanes")));

  // A job whose own name ends in .lanes has no side file: its runs read none, and one kept
  // for it would be written over the job (or remove it).
  folder.Write("odd.lanes", "Job title\r\n");
  const std::string odd = folder.PathOf("odd.lanes");
  EXPECT_FALSE(ReadAreaLoads(odd));
  for (const AreaLoadChoice& kept : {choice, AreaLoadChoice{}}) {
    try {
      WriteAreaLoads(odd, kept);
      ADD_FAILURE() << "written";
    } catch (const IoError& e) {
      EXPECT_NE(std::string(e.what()).find("it is the job file itself"), std::string::npos)
          << e.what();
    }
    EXPECT_EQ(folder.Read("odd.lanes"), "Job title\r\n");
  }
}

}  // namespace
}  // namespace meldoran
