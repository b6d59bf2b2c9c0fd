#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/analysismethods.h"

namespace vardelo {

// The reaction and analysis settings the figures are computed for.
struct TFigureConditions {
  TTmConditions Tm;  // NaConc (mM) and DNAConc (nM) serve every method
  TTmMethod TmMethod = TTmMethod::NearestNeighbour;
  std::int32_t Temperature = 0;  // °C of the free energies
  int BasesFromEnd = 0;          // length of the 3' tail
};

// One primer as a document holds it.
struct TPrimerPlacement {
  std::string_view Stored;    // as found on its strand: a lower primer reads 3'->5'
  std::string_view Primer53;  // 5'->3'
  std::int32_t Length = 0;
  std::int32_t Pos = -1;  // 1-based leftmost base; -1 for a custom primer
};

// What the reports print of one primer: Tm in °C, percentages, dG in kcal/mol. Composition-only
// figures use the stored strand; Tm (NN), Tm (SantaLucia) and the free energies the 5'->3' form.
struct TPrimerFigures {
  float TmBasic = 0;
  float TmSalt = 0;
  float TmNN = 0;
  float TmSantaLucia = 0;  // computed only when the method is SantaLucia
  double GCPercent = 0;
  double TailGCPercent = 0;
  float DeltaG = 0;
  float TailDeltaG = 0;
};

TPrimerFigures PrimerFigures(const TPrimerPlacement& primer, const TFigureConditions& conditions);

// What the reports print of a pair and its product. The product is the stretch of `sequence` from
// the upper primer's first to the lower primer's last base, cut to the sequence.
struct TPairFigures {
  std::int32_t LengthDifference = 0;
  float TmBasicDifference = 0;
  float TmSaltDifference = 0;
  float TmNNDifference = 0;
  float TmSantaLuciaDifference = 0;  // computed only when the method is SantaLucia
  double GCDifference = 0;
  std::int32_t ProductEnd = 0;  // 1-based position of the lower primer's 5' end
  std::string Product;
  double ProductGCPercent = 0;  // of `productLength`, as the document counts it
  float ProductTm = 0;
  float AnnealingTm = 0;
};

TPairFigures PairFigures(const TPrimerPlacement& upper, const TPrimerPlacement& lower,
                         std::string_view sequence, std::int32_t productLength,
                         const TFigureConditions& conditions);

// part / whole in percent; 0 for an empty whole.
double Percent(std::int64_t part, std::int64_t whole);

}  // namespace vardelo
