#include "report/resultsreport.h"

#include <string_view>

#include "core/nucleotides.h"
#include "document/primermolinfo.h"
#include "report/filenametext.h"
#include "report/pairdifferencelines.h"
#include "report/primertmlines.h"
#include "report/reportfigures.h"
#include "report/reportunits.h"
#include "richtext/richtextfile.h"
#include "settings/profilevalues.h"

namespace vardelo {

using report::kAcute;
using report::kOrdinalC;

namespace {

class TReportBuilder {
 public:
  TReportBuilder(const TPrimerMolInfo& doc, const TResultsHeader& header) : m_doc(doc), m_header(header) {
    m_paragraph.LeftIndent = 20;
    m_heading.Bold = true;
    m_heading.Underline = true;
    m_title.Bold = true;
    m_title.Color = kColorGrey;
  }

  TRichDocument Build() {
    Line("", m_title);
    Line(m_header.Title + " - " + m_header.Version + "        " + m_header.Date, m_title);
    Line("", m_title);
    if (!m_doc.Sequence().empty()) SequenceBlock();
    if (!m_doc.UpperPrimer().empty()) PrimerBlock(true);
    if (!m_doc.LowerPrimer().empty()) PrimerBlock(false);
    if (m_doc.ProductLength() > 0) PairBlocks();
    if (!m_doc.UpperPrimer().empty()) {
      Report("Upper primer self annealing:", m_doc.UpperSelfAnnealing());
      Report("Upper primer loops:", m_doc.UpperLoops());
    }
    if (!m_doc.LowerPrimer().empty()) {
      Report("Lower primer self annealing:", m_doc.LowerSelfAnnealing());
      Report("Lower primer loops:", m_doc.LowerLoops());
    }
    if (!m_doc.UpperPrimer().empty() && !m_doc.LowerPrimer().empty())
      Report("Upper primer - Lower primer annealing:", m_doc.PairAnnealing());
    return std::move(m_result);
  }

 private:
  void Line(std::string text, const TCharFormat& format) {
    m_result.AddLine(std::move(text), format, m_paragraph);
  }
  void Line(std::string text) { Line(std::move(text), m_regular); }
  // A literal that ends with a line break: the line and an empty one after it.
  void LineBreak(std::string text) {
    Line(std::move(text));
    Line("");
  }
  void Heading(std::string text) { Line(std::move(text), m_heading); }

  std::string Number(double value) const { return FormatFixed(value, 1, m_header.DecimalSeparator); }

  TFigureConditions Conditions() const {
    return {m_doc.TmConditions(), m_doc.TmMethod(), m_doc.Temperature(), m_doc.BasesFromEnd()};
  }
  TPrimerPlacement Placement(bool upper) const {
    if (upper) return {m_doc.UpperPrimer(), m_doc.UpperPrimer(), m_doc.UpperLength(), m_doc.UpperPos()};
    return {m_doc.LowerPrimer(), m_doc.LowerPrimer53(), m_doc.LowerLength(), m_doc.LowerPos()};
  }

  void SequenceBlock() {
    const std::string& seq = m_doc.Sequence();
    Heading("Sequence");
    Line("");
    Line("Filename     : " + ReportFileName(m_doc.FileName()));
    Line("Length       : " + std::to_string(m_doc.SeqLength()) + " bp");
    Line("Unresolved   : " + std::to_string(CountUnresolved(seq)) + " bp");
    LineBreak("GC %         : " + Number(Percent(CountGC(seq), m_doc.SeqLength())) + " %");
  }

  void PrimerBlock(bool upper) {
    const TPrimerPlacement primer = Placement(upper);
    const TFigureConditions conditions = Conditions();
    const TPrimerFigures figures = PrimerFigures(primer, conditions);
    const std::string& primer35 = upper ? m_doc.UpperPrimerRev() : m_doc.LowerPrimer();
    Heading(upper ? "Upper primer" : "Lower primer");
    // A custom primer lies nowhere on the sequence.
    std::string position = "FIXED";
    if (primer.Pos != -1) position = std::to_string(upper ? primer.Pos : primer.Pos + primer.Length - 1);
    Line("5'-position  : " + position);
    Line("Length       : " + std::to_string(primer.Length));
    Line("Sequence     : 5" + kAcute + "-" + std::string(primer.Primer53) + "-3" + kAcute);
    Line("               3" + kAcute + "-" + primer35 + "-5" + kAcute);
    Line("");
    for (std::string& line : PrimerTmLines(figures, conditions, m_header.DecimalSeparator, 13))
      Line(std::move(line));
    Line("");
    Line("GC %         : " + Number(figures.GCPercent) + " %");
    Line("3" + kAcute + "-tail GC % : " + Number(figures.TailGCPercent) + " %");
    Line("dG           : " + Number(figures.DeltaG) + " kcal/mol");
    LineBreak("3" + kAcute + "-tail dG   : " + Number(figures.TailDeltaG) + " kCal/mol");
  }

  void PairBlocks() {
    const TFigureConditions conditions = Conditions();
    const TPairFigures pair =
        PairFigures(Placement(true), Placement(false), m_doc.Sequence(), m_doc.ProductLength(), conditions);
    Heading("Primer pair properties");
    for (std::string& line :
         PairDifferenceLines(pair, conditions.TmMethod, m_header.DecimalSeparator, "GC % difference      : "))
      Line(std::move(line));
    Line("");

    Heading("PCR product");
    Line("Position          : " + std::to_string(m_doc.UpperPos()) + " - " + std::to_string(pair.ProductEnd));
    Line("Length            : " + std::to_string(m_doc.ProductLength()) + " bp");
    Line("GC%               : " + Number(pair.ProductGCPercent) + " %");
    Line("");
    Line("Tm(product)       : " + Number(pair.ProductTm) + kOrdinalC);
    Line("Tm(annealing)     : " + Number(pair.AnnealingTm) + kOrdinalC);
    Line("");
  }

  // The report text without trailing blanks and line breaks, one line per paragraph, then an empty line.
  void Report(std::string heading, const std::string& text) {
    Heading(std::move(heading));
    std::string_view rest(text);
    while (!rest.empty() && static_cast<unsigned char>(rest.back()) <= ' ') rest.remove_suffix(1);
    while (true) {
      const std::size_t br = rest.find_first_of("\r\n");
      Line(std::string(rest.substr(0, br)));
      if (br == std::string_view::npos) break;
      const std::size_t next =
          (rest[br] == '\r' && br + 1 < rest.size() && rest[br + 1] == '\n') ? br + 2 : br + 1;
      rest.remove_prefix(next);
    }
    Line("");
  }

  const TPrimerMolInfo& m_doc;
  const TResultsHeader& m_header;
  TRichDocument m_result;
  TParagraphFormat m_paragraph;
  TCharFormat m_regular;
  TCharFormat m_heading;
  TCharFormat m_title;
};

}  // namespace

TRichDocument BuildResults(const TPrimerMolInfo& document, const TResultsHeader& header) {
  return TReportBuilder(document, header).Build();
}

void WriteResults(const std::string& fileName, const TPrimerMolInfo& document, const TResultsHeader& header) {
  SaveRichTextFile(fileName, BuildResults(document, header));
}

}  // namespace vardelo
