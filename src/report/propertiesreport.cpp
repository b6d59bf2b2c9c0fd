#include "report/propertiesreport.h"

#include <string_view>

#include "core/nucleotides.h"
#include "core/thermodynamics.h"
#include "document/primermolinfo.h"
#include "report/filenametext.h"
#include "report/pairdifferencelines.h"
#include "report/primertmlines.h"
#include "report/reportfigures.h"
#include "report/reportunits.h"
#include "settings/profilevalues.h"

namespace vardelo {

using report::kAcute;
using report::kMicro;
using report::kOrdinalC;

namespace {

class TPropertiesBuilder {
 public:
  TPropertiesBuilder(const TPropertiesSnapshot& snapshot, const TResultsHeader& header)
      : m_snap(snapshot), m_header(header) {
    m_paragraph.FirstIndent = 10;
    m_headerFormat.Bold = true;
    m_headerFormat.Color = kColorGrey;
    m_title.Bold = true;
    m_title.Underline = true;
    m_subHeading.Underline = true;
  }

  TRichDocument Build(TPropertiesTab tab) {
    Line("", m_headerFormat);
    Line(m_header.Title + " - " + m_header.Version + "        " + m_header.Date, m_headerFormat);
    Line("", m_headerFormat);
    switch (tab) {
      case TPropertiesTab::UpperPrimer:
        PrimerReport(true);
        break;
      case TPropertiesTab::LowerPrimer:
        PrimerReport(false);
        break;
      case TPropertiesTab::PCR:
        PCRReport();
        break;
      case TPropertiesTab::Sequence:
        SequenceReport();
        break;
    }
    return std::move(m_result);
  }

 private:
  void Line(std::string text, const TCharFormat& format) {
    m_result.AddLine(std::move(text), format, m_paragraph);
  }
  void Line(std::string text = {}) { Line(std::move(text), m_regular); }
  void Heading(std::string text, const TCharFormat& format) {
    Line(std::move(text), format);
    Line();
  }

  std::string Number(double value, int decimals = 1) const {
    return FormatFixed(value, decimals, m_header.DecimalSeparator);
  }
  TFigureConditions Conditions() const {
    return {m_snap.TmConditions, m_snap.TmMethod, m_snap.Temperature, m_snap.BasesFromEnd};
  }
  TPrimerPlacement Placement(bool upper) const {
    if (upper) return {m_snap.UpperPrimer, m_snap.UpperPrimer, m_snap.UpperLength, m_snap.UpperPos};
    return {m_snap.LowerPrimer, m_snap.LowerPrimer53, m_snap.LowerLength, m_snap.LowerPos};
  }

  // Lines 17-19 of a primer's or product's report.
  void Concentrations(std::string_view bases) {
    const float weight = MolecularWeight(bases);
    const std::int64_t extinction = ExtinctionCoefficient(bases);
    Line("Molecular weight : " + Number(weight) + " g/mol");
    Line();
    Line("1 ml of the primer solution with an");
    if (extinction == 0) {
      Line("absorbance of 1 at 260 nm is n/a");
      Line("and contains n/a");
      return;
    }
    Line("absorbance of 1 at 260 nm is " + Number(ConcentrationPerA260(extinction), 2) + " " + kMicro + "M");
    Line("and contains " + Number(MicrogramsPerA260(weight, extinction)) + " " + kMicro + "g ssDNA");
  }

  void PrimerReport(bool upper) {
    const TPrimerPlacement primer = Placement(upper);
    const TFigureConditions conditions = Conditions();
    const TPrimerFigures figures = PrimerFigures(primer, conditions);
    const std::string primer53(primer.Primer53);
    Heading(upper ? "Upper primer" : "Lower primer", m_title);
    Line("Sequence      : 5" + kAcute + "-" + primer53 + "-3" + kAcute);
    Line("                3" + kAcute + "-" + Reverse(primer53) + "-5" + kAcute);
    Line("Length        : " + std::to_string(primer.Length));
    Line("5'-position   : " + (primer.Pos == -1
                                   ? std::string("FIXED")
                                   : std::to_string(upper ? primer.Pos : primer.Pos + primer.Length - 1)));
    Line();
    Heading("Properties", m_subHeading);
    for (std::string& line : PrimerTmLines(figures, conditions, m_header.DecimalSeparator, 14))
      Line(std::move(line));
    Line();
    Line("GC%           : " + Number(figures.GCPercent) + " %");
    Line("dG            : " + Number(figures.DeltaG) + " kcal/mol");
    Line("3'-tail GC%   : " + Number(figures.TailGCPercent) + " %");
    Line("3'-tail dG    : " + Number(figures.TailDeltaG) + " kCal/mol");
    Line();
    Line();
    Concentrations(primer.Stored);
  }

  void PCRReport() {
    const TFigureConditions conditions = Conditions();
    const TPairFigures pair =
        PairFigures(Placement(true), Placement(false), m_snap.Sequence, m_snap.ProductLength, conditions);
    Heading("PCR product", m_title);
    Line("Position      : " + std::to_string(m_snap.UpperPos) + " - " + std::to_string(pair.ProductEnd));
    Line("Length        : " + std::to_string(m_snap.ProductLength) + " bp");
    Line("GC%           : " + Number(pair.ProductGCPercent) + " %");
    Line();
    Line("Tm(product)   : " + Number(pair.ProductTm) + kOrdinalC);
    Line("Tm(annealing) : " + Number(pair.AnnealingTm) + kOrdinalC);
    Line();
    Heading("Primer pair properties", m_subHeading);
    for (std::string& line :
         PairDifferenceLines(pair, conditions.TmMethod, m_header.DecimalSeparator, "GC% difference       : "))
      Line(std::move(line));
    Line();
    Line();
    Concentrations(pair.Product);
  }

  void SequenceReport() {
    const std::string& seq = m_snap.Sequence;
    Heading("Sequence", m_title);
    Line("Filename      : " + ReportFileName(m_snap.FileName));
    Line("Length        : " + std::to_string(seq.size()) + " bp");
    Line("Unresolved    : " + std::to_string(CountUnresolved(seq)) + " bp");
    Line("GC%           : " + Number(Percent(CountGC(seq), static_cast<std::int64_t>(seq.size()))) + " %");
  }

  const TPropertiesSnapshot& m_snap;
  const TResultsHeader& m_header;
  TRichDocument m_result;
  TParagraphFormat m_paragraph;
  TCharFormat m_regular;
  TCharFormat m_headerFormat;
  TCharFormat m_title;
  TCharFormat m_subHeading;
};

}  // namespace

TPropertiesSnapshot TPropertiesSnapshot::Of(const TPrimerMolInfo& document) {
  TPropertiesSnapshot snapshot;
  snapshot.DNAConc = document.DNAConc();
  snapshot.NaConc = document.NaConc();
  snapshot.TmMethod = document.TmMethod();
  snapshot.TmConditions = document.TmConditions();
  snapshot.Temperature = document.Temperature();
  snapshot.BasesFromEnd = document.BasesFromEnd();
  snapshot.FileName = document.FileName();
  snapshot.Sequence = document.Sequence();
  snapshot.UpperPrimer = document.UpperPrimer();
  snapshot.UpperLength = document.UpperLength();
  snapshot.UpperPos = document.UpperPos();
  snapshot.LowerPrimer = document.LowerPrimer();
  snapshot.LowerPrimer53 = document.LowerPrimer53();
  snapshot.LowerLength = document.LowerLength();
  snapshot.LowerPos = document.LowerPos();
  snapshot.ProductLength = document.ProductLength();
  snapshot.Custom = snapshot.UpperPos == -1 || snapshot.LowerPos == -1;
  return snapshot;
}

bool PropertiesTabShown(const TPropertiesSnapshot& snapshot, TPropertiesTab tab) {
  switch (tab) {
    case TPropertiesTab::UpperPrimer:
      return !snapshot.UpperPrimer.empty();
    case TPropertiesTab::LowerPrimer:
      return !snapshot.LowerPrimer.empty();
    case TPropertiesTab::PCR:
      return snapshot.ProductLength > 0 && !snapshot.Custom;
    case TPropertiesTab::Sequence:
      return !snapshot.Sequence.empty();
  }
  return false;
}

TRichDocument BuildPropertiesReport(const TPropertiesSnapshot& snapshot, TPropertiesTab tab,
                                    const TResultsHeader& header) {
  return TPropertiesBuilder(snapshot, header).Build(tab);
}

}  // namespace vardelo
