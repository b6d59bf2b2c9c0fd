#include "report/reportfigures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/thermodynamics.h"
#include "document/primermolinfo.h"
#include "report/propertiesreport.h"
#include "report/resultsreport.h"
#include "richtext/richdocument.h"

namespace vardelo {
namespace {

// The text of the first paragraph that starts with `label`; empty when there is none.
std::string LineOf(const TRichDocument& report, const std::string& label) {
  for (const TParagraph& paragraph : report.Paragraphs) {
    const std::string text = paragraph.Text();
    if (text.rfind(label, 0) == 0) return text;
  }
  return {};
}

// A pair whose annealing temperature, rounded to one decimal, came out 57.8 by a float formula
// and 57.9 by the double one: the two reports printed different figures for it.
const std::string kSequence =
    "TACAGTTCGCGAGGTGATGGTGGCTTCAGCACCGAGGGGCTACTAGTTGAAAGGTTCCAAGTATCTACAAGGAAACCGACTGCCAACAGG"
    "TCCCATGTATGGACGACTATCCCGATTGTGGTCGTATGCCTATTTCGTGACCGTGCTGACTAAAGCTGTGGAGGATCCGAGATTGACCAACAA";

class ReportFigures : public testing::Test {
 protected:
  void SetUp() override {
    doc.SetSequence(kSequence);
    doc.SetUpperPrimer(false, 1, 20, "");
    doc.SetLowerPrimer(false, static_cast<std::int32_t>(kSequence.size()) - 19, 20, "");
  }
  TPrimerMolInfo doc;
};

TEST_F(ReportFigures, BothReportsPrintTheAnnealingTemperatureOfOneFormula) {
  const TResultsHeader header;
  const std::string results = LineOf(BuildResults(doc, header), "Tm(annealing)");
  const std::string properties = LineOf(
      BuildPropertiesReport(TPropertiesSnapshot::Of(doc), TPropertiesTab::PCR, header), "Tm(annealing)");
  EXPECT_EQ(results,
            "Tm(annealing)     : 57.9 \xBA"
            "C");
  EXPECT_EQ(properties,
            "Tm(annealing) : 57.9 \xBA"
            "C");
}

TEST_F(ReportFigures, PairFiguresComeFromThePrimerFigures) {
  const TFigureConditions conditions{doc.TmConditions(), TTmMethod::SantaLucia, doc.Temperature(),
                                     doc.BasesFromEnd()};
  const TPrimerPlacement upper{doc.UpperPrimer(), doc.UpperPrimer(), doc.UpperLength(), doc.UpperPos()};
  const TPrimerPlacement lower{doc.LowerPrimer(), doc.LowerPrimer53(), doc.LowerLength(), doc.LowerPos()};
  const TPrimerFigures up = PrimerFigures(upper, conditions);
  const TPrimerFigures lo = PrimerFigures(lower, conditions);
  const TPairFigures pair = PairFigures(upper, lower, doc.Sequence(), doc.ProductLength(), conditions);
  EXPECT_EQ(pair.Product, kSequence);
  EXPECT_EQ(pair.ProductEnd, static_cast<std::int32_t>(kSequence.size()));
  EXPECT_FLOAT_EQ(pair.TmNNDifference, std::fabs(up.TmNN - lo.TmNN));
  EXPECT_FLOAT_EQ(pair.TmSantaLuciaDifference, std::fabs(up.TmSantaLucia - lo.TmSantaLucia));
  EXPECT_NE(up.TmSantaLucia, 0.0F);
  EXPECT_FLOAT_EQ(pair.AnnealingTm, AnnealingTm(up.TmNN, lo.TmNN, pair.ProductTm));
}

// Positions that stray past the sequence must cut the product, never read beyond it.
TEST(PairFigures, ProductIsCutToTheSequence) {
  const std::string sequence = "ACGTACGTAC";
  const TPrimerPlacement upper{"ACG", "ACG", 3, 0};
  const TPrimerPlacement lower{"TG", "GT", 2, 14};
  const TPairFigures pair = PairFigures(upper, lower, sequence, 15, TFigureConditions{});
  EXPECT_EQ(pair.Product, sequence);
  EXPECT_EQ(pair.ProductEnd, 15);
}

}  // namespace
}  // namespace vardelo
