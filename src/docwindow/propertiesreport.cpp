/*
 * Builds the text of the properties window's report tabs. TPropertiesSnapshot::Of copies every
 * figure out of the document at once, and PropertiesTabShown says which tabs have something to
 * show. BuildPropertiesReport runs a TPropertiesBuilder for one tab, which appends lines to a
 * TRichDocument, all in one paragraph format. Each report opens with a grey bold header of title,
 * version and date, followed by one of four reports. Every number is formatted with the header's
 * decimal separator.
 */
#include "docwindow/propertiesreport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/nucleotides.h"
#include "core/thermodynamics.h"
#include "core/tmsantalucia.h"
#include "document/primermolinfo.h"
#include "docwindow/reportunits.h"
#include "docwindow/tmconditionstext.h"
#include "guikit/pathbytes.h"
#include "settings/profilevalues.h"

namespace vardelo {

using report::kAcute;
using report::kDegreeC;
using report::kMicro;
using report::kOrdinalC;

namespace {

// Holds the snapshot and header by reference, so it must not outlive them. Build moves the
// finished document out, so each builder serves one Build call.
class TPropertiesBuilder {
 public:
  TPropertiesBuilder(const TPropertiesSnapshot& snapshot, const TResultsHeader& header)
      : m_snap(snapshot), m_header(header) {
    // The first line of each paragraph is indented by 10. Regular text keeps the default character
    // format.
    m_paragraph.FirstIndent = 10;
    m_headerFormat.Bold = true;
    m_headerFormat.Color = kColorGrey;
    m_title.Bold = true;
    m_title.Underline = true;
    m_subHeading.Underline = true;
  }

  TRichDocument Build(TPropertiesTab tab) {
    // The header block is a blank line, the title line and another blank line, all in the grey
    // bold header format.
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
  // Every heading is followed by one blank regular line.
  void Heading(std::string text, const TCharFormat& format) {
    Line(std::move(text), format);
    Line();
  }

  std::string Number(double value, int decimals = 1) const {
    return FormatFixed(value, decimals, m_header.DecimalSeparator);
  }
  // An empty whole gives 0 instead of dividing by zero. For example, 9 GC bases of 20 give 45.
  static double Percent(std::int32_t part, std::int64_t whole) {
    return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole) * 100.0;
  }
  // The last `bases` characters, clamped to 0..size: a tail of 5 on a 3-base primer is the whole
  // primer, and a negative tail is empty.
  static std::string_view Tail(const std::string& primer, int bases) {
    const std::size_t n = std::min(primer.size(), static_cast<std::size_t>(std::max(bases, 0)));
    return std::string_view(primer).substr(primer.size() - n);
  }

  // Lines 17-19 of a primer's or product's report.
  void Concentrations(std::string_view bases) {
    const float weight = MolecularWeight(bases);
    const std::int64_t extinction = ExtinctionCoefficient(bases);
    Line("Molecular weight : " + Number(weight) + " g/mol");
    Line();
    Line("1 ml of the primer solution with an");
    // With a zero extinction coefficient, both per-A260 figures are shown as n/a rather than
    // computed.
    if (extinction == 0) {
      Line("absorbance of 1 at 260 nm is n/a");
      Line("and contains n/a");
      return;
    }
    Line("absorbance of 1 at 260 nm is " + Number(ConcentrationPerA260(extinction), 2) + " " + kMicro + "M");
    Line("and contains " + Number(MicrogramsPerA260(weight, extinction)) + " " + kMicro + "g ssDNA");
  }

  // Composition-only values use the primer as stored; Tm (NN), dG and the 3' tail the 5'->3' form.
  void PrimerReport(bool upper) {
    // Only the lower primer has a separate 5'->3' form; the upper primer serves as both stored and
    // 5'->3' text.
    const std::string& stored = upper ? m_snap.UpperPrimer : m_snap.LowerPrimer;
    const std::string& primer = upper ? m_snap.UpperPrimer : m_snap.LowerPrimer53;
    const std::int32_t length = upper ? m_snap.UpperLength : m_snap.LowerLength;
    const std::int32_t pos = upper ? m_snap.UpperPos : m_snap.LowerPos;
    const int tail = m_snap.BasesFromEnd;
    const int t = m_snap.Temperature;
    Heading(upper ? "Upper primer" : "Lower primer", m_title);
    Line("Sequence      : 5" + kAcute + "-" + primer + "-3" + kAcute);
    Line("                3" + kAcute + "-" + Reverse(primer) + "-5" + kAcute);
    Line("Length        : " + std::to_string(length));
    // Position -1 marks a primer that is not placed. The lower primer's 5' end lies at its far
    // end: position 100 with length 20 shows 119.
    Line("5'-position   : " +
         (pos == -1 ? std::string("FIXED") : std::to_string(upper ? pos : pos + length - 1)));
    Line();
    Heading("Properties", m_subHeading);
    Line("Tm (basic)    : " + Number(TmBasic(stored)) + kOrdinalC);
    Line("Tm (salt)     : " + Number(TmSalt(stored, m_snap.NaConc)) + kOrdinalC);
    Line("Tm (NN)       : " + Number(TmNN(primer, m_snap.NaConc, m_snap.DNAConc)) + kOrdinalC);
    if (m_snap.TmMethod == TTmMethod::SantaLucia) {
      Line("Tm (SantaLucia): " + Number(TmSantaLucia(primer, m_snap.TmConditions)) + kOrdinalC);
      Line("                " +
           report::SantaLuciaConditionsText(m_snap.TmConditions, m_header.DecimalSeparator));
    }
    Line();
    // The GC percentage divides by the length figure from the document, not by the string's size.
    Line("GC%           : " + Number(Percent(CountGC(stored), length)) + " %");
    // dG over the whole primer: the tail length passed is the primer's full size.
    Line("dG            : " + Number(TailDeltaG(primer, static_cast<int>(primer.size()), t)) + " kcal/mol");
    // The tail's GC count is divided by BasesFromEnd, the same figure that chose the tail.
    Line("3'-tail GC%   : " + Number(Percent(CountGC(Tail(primer, tail)), tail)) + " %");
    Line("3'-tail dG    : " + Number(TailDeltaG(primer, tail, t)) + " kCal/mol");
    Line();
    Line();
    Concentrations(stored);
  }

  void PCRReport() {
    const std::string& up = m_snap.UpperPrimer;
    const std::string& lo = m_snap.LowerPrimer;
    const std::string& lo53 = m_snap.LowerPrimer53;
    const int na = m_snap.NaConc;
    // The 1-based position of the product's last base, where the lower primer ends on the
    // sequence.
    const std::int32_t end = m_snap.LowerPos + m_snap.LowerLength - 1;
    // The product as the sequence holds it, cut to the sequence should the positions stray outside.
    const std::string& seq = m_snap.Sequence;
    // Positions are 1-based: UpperPos 10 and end 30 on a 1000-base sequence take substr(9, 21),
    // which is bases 10..30.
    const std::int64_t first = std::max<std::int64_t>(m_snap.UpperPos - 1, 0);
    const std::int64_t last = std::min<std::int64_t>(end, static_cast<std::int64_t>(seq.size()));
    const std::string product = last > first ? seq.substr(first, last - first) : std::string();
    // The two NN melting temperatures are computed once, then used both for the annealing Tm and
    // for the pair difference.
    const float upperNN = TmNN(up, na, m_snap.DNAConc);
    const float lowerNN = TmNN(lo53, na, m_snap.DNAConc);
    const float productTm = ProductTm(product, na);

    Heading("PCR product", m_title);
    Line("Position      : " + std::to_string(m_snap.UpperPos) + " - " + std::to_string(end));
    Line("Length        : " + std::to_string(m_snap.ProductLength) + " bp");
    // Divided by the ProductLength figure, which may differ from the cut product's size.
    Line("GC%           : " + Number(Percent(CountGC(product), m_snap.ProductLength)) + " %");
    Line();
    Line("Tm(product)   : " + Number(productTm) + kOrdinalC);
    Line("Tm(annealing) : " + Number(AnnealingTm(upperNN, lowerNN, productTm)) + kOrdinalC);
    Line();
    Heading("Primer pair properties", m_subHeading);
    // Differences are absolute, so the order of upper and lower does not matter.
    Line("Length difference    : " + std::to_string(std::abs(m_snap.UpperLength - m_snap.LowerLength)));
    Line("Tm (basic) difference: " + Number(std::fabs(TmBasic(up) - TmBasic(lo))) + kDegreeC);
    Line("Tm (salt) difference : " + Number(std::fabs(TmSalt(lo, na) - TmSalt(up, na))) + kOrdinalC);
    Line("Tm (NN) difference   : " + Number(std::fabs(upperNN - lowerNN)) + kDegreeC);
    if (m_snap.TmMethod == TTmMethod::SantaLucia) {
      Line(
          "Tm (SantaLucia) difference: " +
          Number(std::fabs(TmSantaLucia(up, m_snap.TmConditions) - TmSantaLucia(lo53, m_snap.TmConditions))) +
          kDegreeC);
    }
    Line("GC% difference       : " +
         Number(
             std::fabs(Percent(CountGC(up), m_snap.UpperLength) - Percent(CountGC(lo), m_snap.LowerLength))) +
         " %");
    Line();
    Line();
    Concentrations(product);
  }

  void SequenceReport() {
    const std::string& seq = m_snap.Sequence;
    const std::size_t slash = m_snap.FileName.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? m_snap.FileName : m_snap.FileName.substr(slash + 1);
    Heading("Sequence", m_title);
    // The name is file system bytes; the report is Latin-1 text.
    Line("Filename      : " + PathFromBytes(name).toLatin1().toStdString());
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

// Copies every value the reports read, so building a report never goes back to the document.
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
  // Either primer at position -1 makes the pair custom, and the PCR tab is then hidden.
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
  // Reached only for a value outside the four enumerators.
  return false;
}

TRichDocument BuildPropertiesReport(const TPropertiesSnapshot& snapshot, TPropertiesTab tab,
                                    const TResultsHeader& header) {
  // The temporary builder lives until Build has returned the document.
  return TPropertiesBuilder(snapshot, header).Build(tab);
}

}  // namespace vardelo
