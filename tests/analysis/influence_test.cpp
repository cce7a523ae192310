// The ordinate file and the CalculiX side of the influence ordinates: what is read, every
// refusal with the line and column it names, the response syntax and the unit-load deck.
#include "analysis/influence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/calculix_influence.h"
#include "common/errors.h"
#include "tests/support/temp_folder.h"

namespace meldoran {
namespace {

// Slots 1..4 hold nodes 7, 3, 9 and 3 again (a node the file holds twice).
const std::vector<NodeNo> kNodes = {7, 3, 9, 3};

TEST(InfluenceCsvTest, ReadsOrdinatesBySlot) {
  TempFolder folder;
  const std::string path =
      folder.Write("ord.csv", "node, MID ,LEFT\r\n9,1.5,-2e-3\r\n\r\n3 , +0.25, 4\r\n7,-0,1E2\r\n");
  const Influence influence = ReadInfluenceCsv(path, kNodes);
  EXPECT_EQ(influence.names, (std::vector<std::string>{"MID", "LEFT"}));
  EXPECT_EQ(influence.ordinates[0], (std::vector<double>{0, 0.25, 1.5, 0.25}));
  EXPECT_EQ(influence.ordinates[1], (std::vector<double>{100, 4, -0.002, 4}));
}

struct Refusal {
  const char* name;
  const char* content;
  const char* message;  // after "PATH: "
};

const Refusal kRefusals[] = {
    {"NoHeader", "", "line 1, column 1: no header \"node,NAME,...\""},
    {"HeaderWithoutNode", "slot,A\n7,1\n", "line 1, column 1: the header must start with \"node\""},
    {"NoResponse", "node\n7\n", "line 1, column 2: the header names no response"},
    {"EmptyName", "node,A,,B\n", "line 1, column 3: a response without a name"},
    {"NameTwice", "node,A,B,A\n", "line 1, column 4: the response A is named twice"},
    {"NotANode", "node,A\n7,1\nx3,2\n", "line 3, column 1: 'x3' is not a node number"},
    {"NodeNotInFile", "node,A\n7,1\n8,2\n",
     "line 3, column 1: node 8 is not in the node data file"},
    {"NodeTwice", "node,A\n7,1\n3,2\n7,3\n", "line 4, column 1: node 7 twice"},
    {"TooFewCells", "node,A,B\n7,1\n", "line 2, column 3: 2 cells where the header has 3"},
    {"TooManyCells", "node,A\n7,1,2\n", "line 2, column 3: 3 cells where the header has 2"},
    {"NotANumber", "node,A,B\n7,1,1.2.3\n", "line 2, column 3: '1.2.3' is not a number"},
    {"NotFinite", "node,A\n7,nan\n", "line 2, column 2: 'nan' is not a number"},
    {"EmptyCell", "node,A\n7,\n", "line 2, column 2: '' is not a number"},
    // Finite, but a response's sum of ordinate x node load could no longer be held.
    {"TooLarge", "node,A\n7,-1.7e308\n",
     "line 2, column 2: '-1.7e308' is beyond 1E250, too large for an ordinate"},
    {"NodeWithoutRow", "node,A\n7,1\n9,2\n\n",
     "line 4, column 1: no row for node 3 of the node data file"},
};

class InfluenceRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(InfluenceRefusalTest, NamesTheFileLineAndColumn) {
  TempFolder folder;
  const std::string path = folder.Write("ord.csv", GetParam().content);
  try {
    ReadInfluenceCsv(path, kNodes);
    FAIL() << "not refused";
  } catch (const InfluenceError& e) {
    EXPECT_EQ(std::string(e.what()), path + ": " + GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(Refusals, InfluenceRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InfluenceCsvTest, AMissingFileIsAnInputOutputError) {
  TempFolder folder;
  EXPECT_THROW(ReadInfluenceCsv(folder.PathOf("none.csv"), kNodes), IoError);
}

TEST(CalculixResponseTest, ParsesComponentsAndSums) {
  const CalculixResponse mid = ParseCalculixResponse("MID=U3@57");
  EXPECT_EQ(mid.name, "MID");
  EXPECT_EQ(mid.quantity, CalculixResponse::kDisplacement);
  EXPECT_EQ(mid.component, 3);
  EXPECT_EQ(mid.nodes, std::vector<NodeNo>{57});
  const CalculixResponse left = ParseCalculixResponse("Left support=rf2@1+101+201");
  EXPECT_EQ(left.name, "Left support");
  EXPECT_EQ(left.quantity, CalculixResponse::kForce);
  EXPECT_EQ(left.component, 2);
  EXPECT_EQ(left.nodes, (std::vector<NodeNo>{1, 101, 201}));
}

TEST(CalculixResponseTest, RefusesWhatItCannotRead) {
  for (const char* text : {"U3@57", "=U3@57", "A,B=U3@1", "M=U4@1", "M=V3@1", "M=U3", "M=U3@",
                           "M=U3@0", "M=U3@1+", "M=U3@40000", "M=RF@1"}) {
    EXPECT_THROW(ParseCalculixResponse(text), InfluenceError) << text;
  }
}

TEST(UnitLoadDeckTest, OneStepPerNodePrintingOnlyWhatTheResponsesRead) {
  const std::vector<CalculixResponse> responses = {ParseCalculixResponse("MID=U3@9"),
                                                   ParseCalculixResponse("R=RF3@7+3")};
  const std::string deck = UnitLoadDeckText(kNodes, 'Z', "Deck", responses, -1);
  EXPECT_NE(deck.find("*NSET, NSET=MELDORAN_U\n9\n*NSET, NSET=MELDORAN_RF\n3, 7\n"),
            std::string::npos)
      << deck;
  // Nodes 7, 3, 9 in slot order, each once, a load of -1 on DOF 3.
  const std::string step3 =
      "*STEP\n*STATIC\n*CLOAD, OP=NEW\n3, 3, -1\n*DLOAD, OP=NEW\n*NODE PRINT, NSET=MELDORAN_U\nU\n"
      "*NODE PRINT, NSET=MELDORAN_RF\nRF\n*END STEP\n";
  EXPECT_NE(deck.find(step3), std::string::npos) << deck;
  EXPECT_LT(deck.find("*CLOAD, OP=NEW\n7, 3, -1"), deck.find("*CLOAD, OP=NEW\n3, 3, -1"));
  EXPECT_LT(deck.find("*CLOAD, OP=NEW\n3, 3, -1"), deck.find("*CLOAD, OP=NEW\n9, 3, -1"));
  std::size_t steps = 0;
  for (std::size_t at = 0; (at = deck.find("*STEP", at)) != std::string::npos; ++at) ++steps;
  EXPECT_EQ(steps, 3u);
  EXPECT_NE(UnitLoadDeckText(kNodes, 'Y', "Deck", responses, 1).find("7, 2, 1\n"),
            std::string::npos);
}

TEST(UnitLoadDeckTest, RefusesWhatCalculixCannotTake) {
  const std::vector<CalculixResponse> responses = {ParseCalculixResponse("MID=U3@9")};
  EXPECT_THROW(UnitLoadDeckText(kNodes, ' ', "", responses, -1), InfluenceError);
  EXPECT_THROW(UnitLoadDeckText(kNodes, 'Z', "", {}, -1), InfluenceError);
  EXPECT_THROW(UnitLoadDeckText(std::vector<NodeNo>{0, 9}, 'Z', "", responses, -1), InfluenceError);
  EXPECT_THROW(UnitLoadDeckText(kNodes, 'Z', "", {ParseCalculixResponse("M=U3@8")}, -1),
               InfluenceError);
}

// The .dat layout ccx prints for *NODE PRINT (checked against ccx itself by the loop test of
// the command line): a heading per set and step, a blank line, one row per node.
std::string DatBlock(const char* what, const char* set, int step,
                     const std::vector<std::string>& rows) {
  std::string text = std::string("\n ") + what + " for set " + set + " and time  0." +
                     std::to_string(step) + "000000E+01\n\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

TEST(CalculixInfluenceTest, ReadsEachStepAsTheOrdinateOfItsNode) {
  TempFolder folder;
  std::string dat;
  for (int step = 1; step <= 3; ++step) {
    const std::string u = std::to_string(step) + ".5E-03";
    dat += DatBlock("displacements (vx,vy,vz)", "MELDORAN_U", step,
                    {"         9  1.000000E-20 -2.000000E-18 " + u});
    dat += DatBlock(
        "forces (fx,fy,fz)", "MELDORAN_RF", step,
        {"         3  0.000000E+00  1.000000E+00  2.500000E-01",
         "         7  0.000000E+00  2.000000E+00  " + std::to_string(step) + ".000000E-01"});
  }
  const std::string path = folder.Write("deck.dat", dat);
  const Influence influence = ReadCalculixInfluence(
      path, kNodes, {ParseCalculixResponse("MID=U3@9"), ParseCalculixResponse("R=RF3@7+3")});
  EXPECT_EQ(influence.names, (std::vector<std::string>{"MID", "R"}));
  // Steps 1, 2, 3 are the unit loads at nodes 7, 3, 9; slot 4 is node 3 again.
  EXPECT_EQ(influence.ordinates[0], (std::vector<double>{1.5e-3, 2.5e-3, 3.5e-3, 2.5e-3}));
  EXPECT_EQ(influence.ordinates[1],
            (std::vector<double>{0.1 + 0.25, 0.2 + 0.25, 0.3 + 0.25, 0.2 + 0.25}));

  EXPECT_THROW(
      ReadCalculixInfluence(path, kNodes,
                            {ParseCalculixResponse("M=U3@9"), ParseCalculixResponse("M=RF3@3")}),
      InfluenceError);
  const std::string twoSteps = dat.substr(0, dat.rfind("\n displacements"));
  const std::string shortPath = folder.Write("short.dat", twoSteps);
  EXPECT_THROW(ReadCalculixInfluence(shortPath, kNodes, {ParseCalculixResponse("MID=U3@9")}),
               InfluenceError);
  try {
    ReadCalculixInfluence(path, kNodes, {ParseCalculixResponse("MID=U3@7")});
    FAIL() << "not refused";
  } catch (const InfluenceError& e) {
    EXPECT_EQ(std::string(e.what()),
              path + ": line 2, column 1: step 1 prints no value of node 7 for the response MID");
  }

  // CalculiX prints NaN for a model it could not solve; a sum beyond 1E250 could not be held.
  struct Unusable {
    const char* value;  // the U3 of node 9 in step 2
    std::string message;
  };
  const Unusable unusable[] = {
      {"NaN", "step 2 gives the response MID no finite value"},
      {"Infinity", "step 2 gives the response MID no finite value"},
      {"1.0E+400", "step 2 gives the response MID no finite value"},
      {"-2.0E+251", "step 2 gives the response MID the value -2E+251, beyond 1E250"},
  };
  for (const Unusable& u : unusable) {
    SCOPED_TRACE(u.value);
    std::string bad;
    for (int step = 1; step <= 3; ++step) {
      bad += DatBlock("displacements (vx,vy,vz)", "MELDORAN_U", step,
                      {std::string("         9  0.000000E+00  0.000000E+00  ") +
                       (step == 2 ? u.value : "1.000000E-03")});
    }
    const std::string badPath = folder.Write("bad.dat", bad);
    try {
      ReadCalculixInfluence(badPath, kNodes, {ParseCalculixResponse("MID=U3@9")});
      ADD_FAILURE() << "not refused";
    } catch (const InfluenceError& e) {
      // Step 2's heading stands on line 6, after the blank line, heading, blank line and row
      // of step 1.
      EXPECT_EQ(std::string(e.what()), badPath + ": line 6, column 1: " + u.message);
    }
  }
}

}  // namespace
}  // namespace meldoran
