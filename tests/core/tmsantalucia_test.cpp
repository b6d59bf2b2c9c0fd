#include "core/tmsantalucia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/thermodynamics.h"

namespace vardelo {
namespace {

struct TReferenceRow {
  std::string primer;
  TTmConditions conditions;
  double santaLucia1998 = 0;  // primer3 oligotm
  double owczarzy2008 = 0;    // Biopython Tm_NN, saltcorr=7
};

// The table make_santalucia_reference.py wrote from the two calculators.
std::vector<TReferenceRow> ReadReference() {
  std::ifstream in(VARDELO_SOURCE_DIR "/tests/core/data/santalucia_reference.tsv");
  std::vector<TReferenceRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    TReferenceRow row;
    fields >> row.primer >> row.conditions.NaConc >> row.conditions.MgConc >> row.conditions.DNTPConc >>
        row.conditions.DNAConc >> row.santaLucia1998 >> row.owczarzy2008;
    if (fields) rows.push_back(row);
  }
  return rows;
}

TEST(TmSantaLucia, AgreesWithBothReferences) {
  const std::vector<TReferenceRow> rows = ReadReference();
  ASSERT_GE(rows.size(), 300U);
  double largest[2] = {0, 0};
  for (const TReferenceRow& row : rows) {
    TTmConditions conditions = row.conditions;
    for (const TSaltModel model : {TSaltModel::SantaLucia1998, TSaltModel::Owczarzy2008}) {
      conditions.SaltModel = model;
      const bool second = model == TSaltModel::Owczarzy2008;
      const double expected = second ? row.owczarzy2008 : row.santaLucia1998;
      const double tm = TmSantaLucia(row.primer, conditions);
      EXPECT_NEAR(tm, expected, 0.01)
          << row.primer << " Na " << conditions.NaConc << " Mg " << conditions.MgConc << " dNTP "
          << conditions.DNTPConc << " DNA " << conditions.DNAConc << (second ? " Owczarzy" : " SantaLucia");
      largest[second ? 1 : 0] = std::max(largest[second ? 1 : 0], std::fabs(tm - expected));
    }
  }
  std::cout << "largest difference: oligotm " << largest[0] << " °C, Tm_NN " << largest[1] << " °C over "
            << rows.size() << " rows\n";
}

// Without free Mg2+ both models fall back to their monovalent forms: dNTP alone, or dNTP binding all
// the Mg2+ (von Ahsen), changes nothing.
TEST(TmSantaLucia, NoFreeMagnesiumIsTheMonovalentModel) {
  for (const char* primer : {"GATTACAGATTACAGGCCTA", "GCGATCGC", "ACGTACGTACGTACGTACGT"}) {
    for (const TSaltModel model : {TSaltModel::SantaLucia1998, TSaltModel::Owczarzy2008}) {
      const TTmConditions monovalent{60, 250, 0, 0, model};
      const float tm = TmSantaLucia(primer, monovalent);
      EXPECT_GT(tm, 0) << primer;
      EXPECT_EQ(TmSantaLucia(primer, TTmConditions{60, 250, 0, 1.2, model}), tm) << primer;
      if (model == TSaltModel::SantaLucia1998) {
        EXPECT_EQ(TmSantaLucia(primer, TTmConditions{60, 250, 0.8, 0.8, model}), tm) << primer;
        EXPECT_EQ(TmSantaLucia(primer, TTmConditions{60, 250, 0.5, 2, model}), tm) << primer;
      }
    }
  }
}

TEST(TmSantaLucia, ShortAndForeignTexts) {
  const TTmConditions conditions;
  EXPECT_EQ(TmSantaLucia("", conditions), 0);
  EXPECT_EQ(TmSantaLucia("G", conditions), 0);
  // Far below 0 °C: the Tm is floored like TmNN's.
  EXPECT_EQ(TmSantaLucia("AT", conditions), 0);
  // Letters without parameters add no pair and no initiation, and never fail.
  EXPECT_EQ(TmSantaLucia("nnnnnnnnnnnnnnnnnnnn", conditions), 0);
  EXPECT_LT(TmSantaLucia("GATTACAGANTACAGGCCTA", conditions),
            TmSantaLucia("GATTACAGATTACAGGCCTA", conditions));
  EXPECT_EQ(PrimerTmBy(TTmMethod::SantaLucia, "GATTACAGATTACAGGCCTA", conditions),
            TmSantaLucia("GATTACAGATTACAGGCCTA", conditions));
}

TEST(TmSantaLucia, SelfComplementary) {
  for (const char* yes : {"AT", "GAATTC", "ACGTACGTACGTACGTACGT", "GCGATCGC"})
    EXPECT_TRUE(IsSelfComplementary(yes));
  for (const char* no : {"", "A", "GAATTG", "GAATTCA", "GANNTC", "gaattc", "GCGCATGC"})
    EXPECT_FALSE(IsSelfComplementary(no));
}

}  // namespace
}  // namespace vardelo
