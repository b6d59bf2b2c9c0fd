#include "core/duplexenergy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/tmsantalucia.h"

namespace vardelo {
namespace {

struct TNtthalRow {
  std::string primer;
  std::string target35;
  int offset = 0;
  TTmConditions conditions;
  double tm = 0;
  int same = 0;  // ntthal drew the same ungapped duplex
};

// The table make_ntthal_reference.py wrote from primer3's ntthal.
std::vector<TNtthalRow> ReadNtthalReference() {
  std::ifstream in(VARDELO_SOURCE_DIR "/tests/core/data/ntthal_reference.tsv");
  std::vector<TNtthalRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    TNtthalRow row;
    fields >> row.primer >> row.target35 >> row.offset >> row.conditions.NaConc >> row.conditions.MgConc >>
        row.conditions.DNTPConc >> row.conditions.DNAConc >> row.tm >> row.same;
    if (fields) rows.push_back(row);
  }
  return rows;
}

// ntthal settles a mismatched end by the order its recursion reaches it, which a closed formula
// follows nearly always: nearly every duplex within 0.5 °C, none off by more than 1.5 °C.
TEST(DuplexEnergy, AgreesWithNtthalOnUngappedDuplexes) {
  const std::vector<TNtthalRow> rows = ReadNtthalReference();
  ASSERT_GE(rows.size(), 1000U);
  double largest = 0;
  std::string where;
  int compared = 0;
  int beyondHalfDegree = 0;
  for (const TNtthalRow& row : rows) {
    if (!row.same) continue;
    ++compared;
    const float tm =
        DuplexTm(DuplexEnergy(row.primer, row.target35, row.offset, row.conditions), row.conditions);
    const double difference = std::fabs(tm - row.tm);
    EXPECT_LE(difference, 1.5) << row.primer << " / " << row.target35 << " Na " << row.conditions.NaConc
                               << " Mg " << row.conditions.MgConc;
    beyondHalfDegree += difference > 0.5;
    if (difference > largest) {
      largest = difference;
      where = row.primer + " / " + row.target35;
    }
  }
  EXPECT_LE(beyondHalfDegree * 100, compared);
  std::cout << "largest difference to ntthal: " << largest << " °C (" << where << "); " << beyondHalfDegree
            << " of " << compared << " duplexes beyond 0.5 °C\n";
}

// No pair at all is no duplex; an N in the target is a mismatch, never a pair.
TEST(DuplexEnergy, ForeignLettersAndNoPairs) {
  EXPECT_EQ(DuplexEnergy("ACGT", "ACGT").pairs, 0);
  EXPECT_EQ(DuplexTm(DuplexEnergy("", ""), TTmConditions{}), 0);
  const char* primer = "GATTACAGATTACAGGCCTA";
  const TDuplexEnergy matched = DuplexEnergy(primer, "CTAATGTCTAATGTCCGGAT");
  const TDuplexEnergy withN = DuplexEnergy(primer, "CTAATGTCTNATGTCCGGAT");
  EXPECT_EQ(matched.pairs, 20);
  EXPECT_EQ(withN.pairs, 19);
  EXPECT_LT(DuplexTm(withN, TTmConditions{}), DuplexTm(matched, TTmConditions{}) - 3);
  EXPECT_EQ(DuplexEnergy("gattacagattacaggccta", "CTAATGTCTAATGTCCGGAT").pairs, 0);
}

// At its Tm the duplex is half melted: dG(Tm) = Tm·R·ln(C/4), under either salt model.
TEST(DuplexEnergy, FreeEnergyVanishesIntoTheConcentrationTermAtTm) {
  const TDuplexEnergy energy = DuplexEnergy("GATTACAGATTACAGGCCTA", "ACTAATGTCTTATGTCCGGATG", -1);
  for (const TSaltModel model : {TSaltModel::SantaLucia1998, TSaltModel::Owczarzy2008}) {
    const TTmConditions conditions{50, 200, 1.5, 0.6, model};
    const double tm = DuplexTm(energy, conditions);
    const double kelvin = tm + 273.15;
    EXPECT_NEAR(DuplexDeltaG(energy, conditions, tm), kelvin * 1.987 * std::log(200e-9 / 4) / 1000, 1e-3);
    EXPECT_LT(DuplexDeltaG(energy, conditions, 37.0), DuplexDeltaG(energy, conditions, 60.0));
  }
}

}  // namespace
}  // namespace vardelo
