#include "analysis/solver.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/analysis/analysis_fixture.h"

namespace meldoran {
namespace {

class SolverTest : public ::testing::Test, public AnalysisFixture {
 protected:
  SolverTest() { OpenReport(); }

  // rows[r] = {ar1, ar2, ar3, br}.
  ThreeEquationResult Solve(const std::array<std::array<long double, 4>, 3>& rows) {
    return SolveThreeEquations(run, rows[0][0], rows[0][1], rows[0][2], rows[1][0], rows[1][1],
                               rows[1][2], rows[2][0], rows[2][1], rows[2][2], rows[0][3],
                               rows[1][3], rows[2][3]);
  }
};

struct SolvedCase {
  const char* name;
  std::array<std::array<long double, 4>, 3> rows;
  long double det;
  std::array<long double, 3> x;
};

TEST_F(SolverTest, SolvesByCramersRule) {
  const std::vector<SolvedCase> cases = {
      {"identity", {{{1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}}}, 1, {1, 2, 3}},
      // A wheel of load 10 at (0.5, 0.4) on the triangle (0,0), (2,0), (0,1).
      {"anticlockwise triangle", {{{1, 1, 1, 10}, {0, 2, 0, 5}, {0, 0, 1, 4}}}, 2, {3.5, 2.5, 4}},
      {"clockwise triangle", {{{1, 1, 1, 10}, {0, 0, 2, 5}, {0, 1, 0, 4}}}, -2, {3.5, 4, 2.5}},
      // Rows in another order than the TRIA system, with a zero first pivot.
      {"general", {{{0, 2, 1, 7}, {1, 0, 3, 10}, {4, 1, 0, 6}}}, 25, {1, 2, 3}},
  };
  for (const SolvedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ThreeEquationResult r = Solve(c.rows);
    EXPECT_EQ(r.Det.Value(), c.det);
    EXPECT_NEAR(r.x1.Value(), c.x[0], 1e-11);
    EXPECT_NEAR(r.x2.Value(), c.x[1], 1e-11);
    EXPECT_NEAR(r.x3.Value(), c.x[2], 1e-11);
  }
  EXPECT_TRUE(platform.shown.empty());
}

TEST_F(SolverTest, SmallTriangleAtTheThresholdIsSolved) {
  // Triangle (0,0), (1,0), (0,2E-6): area 1E-6, Det 2E-6; a wheel of load 1 on its corner.
  const ThreeEquationResult r = Solve({{{1, 1, 1, 1}, {0, 1, 0, 0}, {0, 0, 2E-6L, 0}}});
  EXPECT_NEAR(r.Det.Value(), 2E-6, 1e-17);
  EXPECT_EQ(r.x1.Value(), 1);
  EXPECT_EQ(r.x2.Value(), 0);
  EXPECT_EQ(r.x3.Value(), 0);
}

TEST_F(SolverTest, SingularMatrixStopsTheRun) {
  const std::vector<std::array<std::array<long double, 4>, 3>> singular = {
      // Triangle (0,0), (1,0), (0,8E-7): area 4E-7, Det 8E-7.
      {{{1, 1, 1, 10}, {0, 1, 0, 5}, {0, 0, 8E-7L, 4}}},
      // Three collinear nodes.
      {{{1, 1, 1, 10}, {0, 1, 2, 5}, {0, 1, 2, 4}}},
  };
  for (const auto& rows : singular) {
    EXPECT_EQ(FatalStopText([&] { Solve(rows); }), "Cannot solve equations; DET=0     ");
  }
  const std::vector<std::string> lines = ReportLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "       PREMATURE PROGRAM TERMINATION");
}

}  // namespace
}  // namespace meldoran
