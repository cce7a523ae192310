#pragma once
// The grillage the CalculiX loops of the tests solve: 9 x 5 nodes, 2.5 m apart along X (span
// 20 m, simply supported at X = 0 and X = 20) and 2 m across (8 m wide), node (i, j) numbered
// 100 (j + 1) + i + 1; its node data file and its CalculiX model deck.
#include <sstream>
#include <string>

namespace meldoran::calculix_grillage {

inline constexpr int kColumns = 9;
inline constexpr int kRows = 5;
inline constexpr double kDx = 2.5;
inline constexpr double kDy = 2.0;

inline int NodeNumber(int i, int j) { return 100 * (j + 1) + i + 1; }

// The node data file (vertical axis Z) under its title.
inline std::string NodeFile(const std::string& title) {
  std::ostringstream text;
  text << title << "\r\nZ\r\n";
  for (int j = 0; j < kRows; ++j) {
    for (int i = 0; i < kColumns; ++i) {
      text << NodeNumber(i, j) << " " << i * kDx << " " << j * kDy << " 0\r\n";
    }
  }
  return text.str();
}

// The model deck: the nodes (set DECK), longitudinal girders and transverse beams (B31),
// concrete, the vertical supports of the two end lines and enough in-plane restraint for a
// stable model; with selfWeight a step of the deck's own weight (Z points up) printing every
// node's reaction, which later steps must not keep; its last line includes `include`.
inline std::string ModelDeck(const std::string& include, bool selfWeight = false) {
  std::ostringstream deck;
  deck << "*HEADING\nGrillage deck\n*NODE\n";
  for (int j = 0; j < kRows; ++j) {
    for (int i = 0; i < kColumns; ++i) {
      deck << NodeNumber(i, j) << ", " << i * kDx << ", " << j * kDy << ", 0\n";
    }
  }
  int element = 0;
  deck << "*NSET, NSET=DECK\n";
  for (int j = 0; j < kRows; ++j) {
    for (int i = 0; i < kColumns; ++i) deck << NodeNumber(i, j) << (i + 1 < kColumns ? ", " : "\n");
  }
  deck << "*ELEMENT, TYPE=B31, ELSET=GIRDERS\n";
  for (int j = 0; j < kRows; ++j) {
    for (int i = 0; i + 1 < kColumns; ++i) {
      deck << ++element << ", " << NodeNumber(i, j) << ", " << NodeNumber(i + 1, j) << "\n";
    }
  }
  deck << "*ELEMENT, TYPE=B31, ELSET=CROSSBEAMS\n";
  for (int i = 0; i < kColumns; ++i) {
    for (int j = 0; j + 1 < kRows; ++j) {
      deck << ++element << ", " << NodeNumber(i, j) << ", " << NodeNumber(i, j + 1) << "\n";
    }
  }
  deck
      << "*MATERIAL, NAME=CONCRETE\n*ELASTIC\n3.0E7, 0.2\n*DENSITY\n2.5\n"
      << "*BEAM SECTION, ELSET=GIRDERS, MATERIAL=CONCRETE, SECTION=RECT\n1.0, 0.5\n0., 0., 1.\n"
      << "*BEAM SECTION, ELSET=CROSSBEAMS, MATERIAL=CONCRETE, SECTION=RECT\n0.25, 1.0\n0., 0., 1.\n"
      << "*BOUNDARY\n";
  for (int j = 0; j < kRows; ++j) {
    deck << NodeNumber(0, j) << ", 3, 3\n" << NodeNumber(kColumns - 1, j) << ", 3, 3\n";
  }
  deck << NodeNumber(0, 0) << ", 1, 2\n" << NodeNumber(kColumns - 1, 0) << ", 2, 2\n";
  if (selfWeight) {
    deck << "*STEP\n*STATIC\n*DLOAD\nGIRDERS, GRAV, 9.81, 0., 0., -1.\n"
         << "CROSSBEAMS, GRAV, 9.81, 0., 0., -1.\n*NODE PRINT, NSET=DECK\nRF\n*END STEP\n";
  }
  deck << "*INCLUDE, INPUT=" << include << "\n";
  return deck.str();
}

}  // namespace meldoran::calculix_grillage
