// The plot's extent, frames and pixel mapping, without a window.
#include "plot/plot_geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "plot/plot_printing.h"

namespace meldoran {
namespace {

NodeTable TableOf(const std::vector<std::array<long double, 2>>& points) {
  NodeTable nodes;
  for (const auto& p : points) {
    ++nodes.NodeCount;
    nodes.NodeNumber[nodes.NodeCount] = static_cast<NodeNo>(nodes.NodeCount);
    nodes.NodeX[nodes.NodeCount] = p[0];
    nodes.NodeY[nodes.NodeCount] = p[1];
  }
  return nodes;
}

TEST(RangeOfTest, LargestAndSmallestOfTheIndexRange) {
  const std::array<Real48, 6> values{99, 3, -2, 7, 7, -50};
  const RealRange inner = RangeOf(values, 1, 4);
  EXPECT_EQ(inner.max, 7);
  EXPECT_EQ(inner.min, -2);
  const RealRange one = RangeOf(values, 3, 3);
  EXPECT_EQ(one.max, 7);
  EXPECT_EQ(one.min, 7);
  const RealRange none = RangeOf(values, 1, 0);
  EXPECT_EQ(none.max, 0);
  EXPECT_EQ(none.min, 0);
}

TEST(PlotFrameTest, ExtentOf40By10FitsA600By400AreaAtScale12) {
  PlotState state;
  SetScreenFrame(state, TableOf({{0, 0}, {40, 0}, {40, 10}, {0, 10}, {15, 2}}), 600, 400);
  EXPECT_EQ(state.ScreenFrame.ScaleX, 12);
  EXPECT_EQ(state.ScreenFrame.ScaleY, 32);
  EXPECT_EQ(state.PlotScale, 12);
  EXPECT_EQ(state.CentreX, 300);
  EXPECT_EQ(state.CentreY, 200);
  EXPECT_EQ(state.GridCentreX, 20);
  EXPECT_EQ(state.GridCentreY, 5);
  EXPECT_EQ(WorldToScreen(state, 0, 10), (PixelPoint{60, 140}));
  EXPECT_EQ(WorldToScreen(state, 40, 0), (PixelPoint{540, 260}));
}

TEST(PlotFrameTest, OddAreaCentresByIntegerDivision) {
  PlotState state;
  SetScreenFrame(state, TableOf({{0, 0}, {10, 10}}), 601, 399);
  EXPECT_EQ(state.CentreX, 300);
  EXPECT_EQ(state.CentreY, 199);
}

TEST(PlotFrameTest, OffsetsTruncateTowardsZero) {
  PlotState state;
  SetScreenFrame(state, TableOf({{0, 0}, {40, 10}}), 600, 400);
  // Half a pixel either side of the centre stays on the centre pixel.
  EXPECT_EQ(WorldToScreen(state, 20 - 1.0L / 24, 5 - 1.0L / 24), (PixelPoint{300, 200}));
  EXPECT_EQ(WorldToScreen(state, 20 + 1.0L / 24, 5 + 1.0L / 24), (PixelPoint{300, 200}));
  EXPECT_EQ(WorldToScreen(state, 20 - 0.1L, 5 + 0.1L), (PixelPoint{299, 199}));
}

TEST(PlotFrameTest, PointFarOffTheGridStaysFarOff) {
  PlotState state;
  SetScreenFrame(state, TableOf({{0, 0}, {40, 10}}), 600, 400);
  const PixelPoint far = WorldToScreen(state, 1e30L, -1e30L);
  EXPECT_GT(far.x, 1000000);
  EXPECT_GT(far.y, 1000000);
}

// Nodes that share one co-ordinate along an axis are scaled by the other axis alone; nodes
// on one point take the fixed scale. Either way every node lands inside the area.
struct FlatGridCase {
  const char* name;
  std::vector<std::array<long double, 2>> nodes;
  long double scale;
  PixelPoint first;
  PixelPoint last;
};

class FlatGridTest : public ::testing::TestWithParam<FlatGridCase> {};

TEST_P(FlatGridTest, PlotsScaledByTheOtherAxis) {
  const FlatGridCase& c = GetParam();
  PlotState state;
  SetScreenFrame(state, TableOf(c.nodes), 600, 400);
  EXPECT_EQ(state.PlotScale, c.scale);
  EXPECT_EQ(WorldToScreen(state, c.nodes.front()[0], c.nodes.front()[1]), c.first);
  EXPECT_EQ(WorldToScreen(state, c.nodes.back()[0], c.nodes.back()[1]), c.last);
}

INSTANTIATE_TEST_SUITE_P(
    Extents, FlatGridTest,
    ::testing::Values(
        // 0.8 x 600 / 40 = 12 along X.
        FlatGridCase{"OneY", {{0, 3}, {20, 3}, {40, 3}}, 12, {60, 200}, {540, 200}},
        // 0.8 x 400 / 10 = 32 along Y.
        FlatGridCase{"OneX", {{5, 0}, {5, 10}}, 32, {300, 360}, {300, 40}},
        FlatGridCase{"OnePoint", {{7, 7}, {7, 7}}, kPointGridScale, {300, 200}, {300, 200}},
        FlatGridCase{"SingleNode", {{-3, 8}}, kPointGridScale, {300, 200}, {300, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlotFrameTest, PrintFrameKeepsTheScreenExtent) {
  PlotState state;
  SetScreenFrame(state, TableOf({{0, 0}, {40, 10}}), 600, 400);
  SetPrintFrame(state, 4800, 6600);
  EXPECT_EQ(state.PrintFrame.ScaleX, 96);
  EXPECT_EQ(state.PrintFrame.ScaleY, 528);
  EXPECT_EQ(state.PlotScale, 96);
  EXPECT_EQ(state.CentreX, 2400);
  EXPECT_EQ(state.CentreY, 3300);
  EXPECT_EQ(state.GridCentreX, 20);
  EXPECT_EQ(state.ScreenFrame.Height, 400);
  EXPECT_EQ(WorldToScreen(state, 0, 0), (PixelPoint{480, 3780}));
}

struct LayoutCase {
  const char* name;
  int pageWidth;
  int pageHeight;
  int screenHeight;
  int fontSize;
  int lineStep;
  int leftMargin;
};

class PageLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PageLayoutTest, StepsFromPageToScreenHeightRoundingHalvesToEven) {
  const LayoutCase& c = GetParam();
  PlotState state;
  state.ScreenFrame.Height = c.screenHeight;
  state.PrintFrame.Width = c.pageWidth;
  state.PrintFrame.Height = c.pageHeight;
  const PageLayout layout = PlotPageLayout(state, c.fontSize);
  EXPECT_EQ(layout.FontSize, c.fontSize);
  EXPECT_EQ(layout.LineStep, c.lineStep);
  EXPECT_EQ(layout.LeftMargin, c.leftMargin);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageLayoutTest,
    ::testing::Values(LayoutCase{"Page4800By6600", 4800, 6600, 400, 10, 165, 480},
                      LayoutCase{"HalfRoundsDownToEven", 4800, 4020, 400, 10, 100, 480},
                      LayoutCase{"HalfRoundsUpToEven", 4800, 4060, 400, 10, 102, 480},
                      LayoutCase{"ScreenOfNoHeight", 4800, 6600, 0, 10, 66000, 480},
                      LayoutCase{"NinePoints", 4806, 6600, 400, 9, 148, 481}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace meldoran
