#include "report/reportfigures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/nucleotides.h"
#include "core/thermodynamics.h"
#include "core/tmsantalucia.h"

namespace vardelo {

namespace {

std::string_view Tail(std::string_view primer, int bases) {
  const std::size_t n = std::min(primer.size(), static_cast<std::size_t>(std::max(bases, 0)));
  return primer.substr(primer.size() - n);
}

}  // namespace

double Percent(std::int64_t part, std::int64_t whole) {
  return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole) * 100.0;
}

TPrimerFigures PrimerFigures(const TPrimerPlacement& primer, const TFigureConditions& conditions) {
  const int tail = conditions.BasesFromEnd;
  const int t = conditions.Temperature;
  TPrimerFigures figures;
  figures.TmBasic = TmBasic(primer.Stored);
  figures.TmSalt = TmSalt(primer.Stored, conditions.Tm.NaConc);
  figures.TmNN = TmNN(primer.Primer53, conditions.Tm.NaConc, conditions.Tm.DNAConc);
  if (conditions.TmMethod == TTmMethod::SantaLucia)
    figures.TmSantaLucia = TmSantaLucia(primer.Primer53, conditions.Tm);
  figures.GCPercent = Percent(CountGC(primer.Stored), primer.Length);
  figures.TailGCPercent = Percent(CountGC(Tail(primer.Primer53, tail)), tail);
  figures.DeltaG = TailDeltaG(primer.Primer53, primer.Length, t);
  figures.TailDeltaG = TailDeltaG(primer.Primer53, tail, t);
  return figures;
}

TPairFigures PairFigures(const TPrimerPlacement& upper, const TPrimerPlacement& lower,
                         std::string_view sequence, std::int32_t productLength,
                         const TFigureConditions& conditions) {
  const TPrimerFigures up = PrimerFigures(upper, conditions);
  const TPrimerFigures lo = PrimerFigures(lower, conditions);
  TPairFigures figures;
  figures.LengthDifference = std::abs(upper.Length - lower.Length);
  figures.TmBasicDifference = std::fabs(up.TmBasic - lo.TmBasic);
  figures.TmSaltDifference = std::fabs(up.TmSalt - lo.TmSalt);
  figures.TmNNDifference = std::fabs(up.TmNN - lo.TmNN);
  figures.TmSantaLuciaDifference = std::fabs(up.TmSantaLucia - lo.TmSantaLucia);
  figures.GCDifference = std::fabs(up.GCPercent - lo.GCPercent);
  figures.ProductEnd = lower.Pos + lower.Length - 1;
  const std::int64_t first = std::max<std::int64_t>(upper.Pos - 1, 0);
  const std::int64_t last =
      std::min<std::int64_t>(figures.ProductEnd, static_cast<std::int64_t>(sequence.size()));
  if (last > first) figures.Product = sequence.substr(first, last - first);
  figures.ProductGCPercent = Percent(CountGC(figures.Product), productLength);
  figures.ProductTm = ProductTm(figures.Product, conditions.Tm.NaConc);
  figures.AnnealingTm = AnnealingTm(up.TmNN, lo.TmNN, figures.ProductTm);
  return figures;
}

}  // namespace vardelo
