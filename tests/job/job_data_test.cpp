#include "job/job_data.h"

#include <gtest/gtest.h>

namespace meldoran {
namespace {

// Every slot gets its default, whatever the job held before.
TEST(JobDataTest, SetJobDefaultsFillsEverySlot) {
  JobData data;
  data.CornerNode.fill(9);
  data.CornerCount = 6;
  data.WheelLoad.fill(-5.0L);
  data.LoadTitle.fill("old");
  data.PosAngle.fill(30.0L);
  SetJobDefaults(data);

  EXPECT_EQ(data.JobTitle, "My Job");
  EXPECT_EQ(data.NodeFileName, "*.NOD");
  EXPECT_EQ(data.GridPattern, 0);
  for (int slot = 1; slot <= kCornerSlots; ++slot) EXPECT_EQ(data.CornerNode[slot], 0);
  EXPECT_EQ(data.CornerCount, 6);  // derived by the job file, never a default
  EXPECT_EQ(data.VehicleName, "TRUCK");
  EXPECT_EQ(data.VehicleType, 0);
  EXPECT_EQ(data.VehicleParam.Value(), 0.0);
  EXPECT_EQ(data.LoadFactor.Value(), 1.0);
  EXPECT_EQ(data.WheelCount, 4);
  for (int i = 1; i <= kMaxWheels; ++i) {
    EXPECT_EQ(data.WheelLoad[i].Value(), 100.0);
    EXPECT_EQ(data.WheelU[i].Value(), static_cast<double>(i));
    EXPECT_EQ(data.WheelV[i].Value(), 1.0);
  }
  EXPECT_EQ(data.PositionCount, 1);
  EXPECT_EQ(data.LoadTitle[1], "Position   1");
  EXPECT_EQ(data.LoadTitle[15], "Position  15");
  for (int p = 1; p <= kMaxPositions; ++p) {
    EXPECT_EQ(data.LoadCaseNo[p], p);
    EXPECT_EQ(data.PosX[p].Value(), 0.0);
    EXPECT_EQ(data.PosY[p].Value(), 0.0);
    EXPECT_EQ(data.PosAngle[p].Value(), 0.0);
  }
}

TEST(JobDataTest, ClearDataSetFlagsClearsTheThreeFormFlags) {
  JobState state;
  state.JobOpen = true;
  state.JobDataSet = true;
  state.WheelDataSet = true;
  state.PositionDataSet = true;
  state.ValuesAccepted = true;
  ClearDataSetFlags(state);
  EXPECT_FALSE(state.JobDataSet);
  EXPECT_FALSE(state.WheelDataSet);
  EXPECT_FALSE(state.PositionDataSet);
  EXPECT_TRUE(state.JobOpen);
  EXPECT_TRUE(state.ValuesAccepted);
}

}  // namespace
}  // namespace meldoran
