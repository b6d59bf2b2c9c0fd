#include "docwindow/resultsreport.h"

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
#include "richtext/richtextfile.h"
#include "settings/profilevalues.h"

namespace vardelo {

using report::kAcute;
using report::kDegreeC;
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
  static double Percent(std::int32_t part, std::int32_t whole) {
    return whole == 0 ? 0.0 : static_cast<double>(part) / whole * 100.0;
  }
  static std::string_view Tail(const std::string& primer, int bases) {
    const std::size_t n = std::min(primer.size(), static_cast<std::size_t>(std::max(bases, 0)));
    return std::string_view(primer).substr(primer.size() - n);
  }

  void SequenceBlock() {
    const std::string& seq = m_doc.Sequence();
    const std::string& path = m_doc.FileName();
    const std::size_t slash = path.find_last_of("/\\");
    Heading("Sequence");
    Line("");
    // The name is file system bytes; the report is Latin-1 text.
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    Line("Filename     : " + PathFromBytes(name).toLatin1().toStdString());
    Line("Length       : " + std::to_string(m_doc.SeqLength()) + " bp");
    Line("Unresolved   : " + std::to_string(CountUnresolved(seq)) + " bp");
    LineBreak("GC %         : " + Number(Percent(CountGC(seq), m_doc.SeqLength())) + " %");
  }

  // Tm, dG and the 3' tail use the primer 5'->3'; composition-only values use the stored strand.
  void PrimerBlock(bool upper) {
    const std::string& stored = upper ? m_doc.UpperPrimer() : m_doc.LowerPrimer();
    const std::string& primer53 = upper ? m_doc.UpperPrimer() : m_doc.LowerPrimer53();
    const std::string& primer35 = upper ? m_doc.UpperPrimerRev() : m_doc.LowerPrimer();
    const std::int32_t length = upper ? m_doc.UpperLength() : m_doc.LowerLength();
    const std::int32_t pos = upper ? m_doc.UpperPos() : m_doc.LowerPos();
    const int b = m_doc.BasesFromEnd();
    const int t = m_doc.Temperature();
    Heading(upper ? "Upper primer" : "Lower primer");
    // A custom primer lies nowhere on the sequence.
    std::string position = "FIXED";
    if (pos != -1) position = std::to_string(upper ? pos : pos + length - 1);
    Line("5'-position  : " + position);
    Line("Length       : " + std::to_string(length));
    Line("Sequence     : 5" + std::string(kAcute) + "-" + primer53 + "-3" + std::string(kAcute));
    Line("               3" + std::string(kAcute) + "-" + primer35 + "-5" + std::string(kAcute));
    Line("");
    Line("Tm (basic)   : " + Number(TmBasic(stored)) + std::string(kOrdinalC));
    Line("Tm (salt)    : " + Number(TmSalt(stored, m_doc.NaConc())) + std::string(kOrdinalC));
    Line("Tm (NN)      : " + Number(TmNN(primer53, m_doc.NaConc(), m_doc.DNAConc())) +
         std::string(kOrdinalC));
    if (m_doc.TmMethod() == TTmMethod::SantaLucia) {
      Line("Tm (SantaLucia): " + Number(TmSantaLucia(primer53, m_doc.TmConditions())) + kOrdinalC);
      Line("               " +
           report::SantaLuciaConditionsText(m_doc.TmConditions(), m_header.DecimalSeparator));
    }
    Line("");
    Line("GC %         : " + Number(Percent(CountGC(stored), length)) + " %");
    Line("3" + std::string(kAcute) + "-tail GC % : " + Number(Percent(CountGC(Tail(primer53, b)), b)) + " %");
    Line("dG           : " + Number(TailDeltaG(primer53, length, t)) + " kcal/mol");
    LineBreak("3" + std::string(kAcute) + "-tail dG   : " + Number(TailDeltaG(primer53, b, t)) + " kCal/mol");
  }

  void PairBlocks() {
    const std::string& up = m_doc.UpperPrimer();
    const std::string& lo = m_doc.LowerPrimer();
    const std::string& lo53 = m_doc.LowerPrimer53();
    const int na = m_doc.NaConc();
    const float upperNN = TmNN(up, na, m_doc.DNAConc());
    const float lowerNN = TmNN(lo53, na, m_doc.DNAConc());
    const std::int32_t end = m_doc.LowerPos() + m_doc.LowerLength() - 1;
    Heading("Primer pair properties");
    Line("Length difference    : " + std::to_string(std::abs(m_doc.UpperLength() - m_doc.LowerLength())));
    Line("Tm (basic) difference: " + Number(std::fabs(TmBasic(up) - TmBasic(lo))) + std::string(kDegreeC));
    Line("Tm (salt) difference : " + Number(std::fabs(TmSalt(up, na) - TmSalt(lo, na))) +
         std::string(kOrdinalC));
    Line("Tm (NN) difference   : " + Number(std::fabs(upperNN - lowerNN)) + std::string(kDegreeC));
    if (m_doc.TmMethod() == TTmMethod::SantaLucia) {
      const TTmConditions conditions = m_doc.TmConditions();
      Line("Tm (SantaLucia) difference: " +
           Number(std::fabs(TmSantaLucia(up, conditions) - TmSantaLucia(lo53, conditions))) + kDegreeC);
    }
    const double gcDifference =
        std::fabs(Percent(CountGC(lo), m_doc.LowerLength()) - Percent(CountGC(up), m_doc.UpperLength()));
    Line("GC % difference      : " + Number(gcDifference) + " %");
    Line("");

    // The product as the sequence holds it, cut to the sequence should the positions stray outside.
    const std::string& seq = m_doc.Sequence();
    const std::int64_t first = std::max<std::int64_t>(m_doc.UpperPos() - 1, 0);
    const std::int64_t last = std::min<std::int64_t>(end, static_cast<std::int64_t>(seq.size()));
    const std::string product = last > first ? seq.substr(first, last - first) : std::string();
    const float productTm = ProductTm(product, na);
    Heading("PCR product");
    Line("Position          : " + std::to_string(m_doc.UpperPos()) + " - " + std::to_string(end));
    Line("Length            : " + std::to_string(m_doc.ProductLength()) + " bp");
    Line("GC%               : " + Number(Percent(CountGC(product), m_doc.ProductLength())) + " %");
    Line("");
    Line("Tm(product)       : " + Number(productTm) + std::string(kOrdinalC));
    const float annealing = 0.3F * (upperNN + lowerNN) / 2 + 0.7F * productTm - 14.9F;
    Line("Tm(annealing)     : " + Number(annealing) + std::string(kOrdinalC));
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
