/*
 * Builds the styled log of one primer search as a rich-text document, one line at a time.
 * WriteReport picks the blocks for the phase that just finished: the upper phase writes the header
 * and then its primer block, the lower phase writes only its primer block, and the pair phase
 * writes the pair block, the specificity block when present, and the parameter summary. Each
 * writer sets m_style and m_grey through the members and then calls Line, which reads them at that
 * moment. A style therefore has to be set before the lines it should format. Save writes whatever
 * has been collected as RTF.
 */
#include "search/searchlog.h"

#include <cstdio>

#include "richtext/richtextfile.h"
#include "search/searchcriteria.h"
#include "settings/profilevalues.h"

namespace vardelo {
namespace {

// Labels are padded to this width so that every value after them starts in the same column. Padded
// never cuts text, so a longer label runs straight into its value.
constexpr std::size_t kLabelWidth = 44;
// Width of the blank underlined lines that frame the discard list; underlined spaces draw a rule.
constexpr std::size_t kRuleWidth = 55;

std::string Padded(std::string_view text, std::size_t width) {
  std::string line(text);
  if (line.size() < width) line.append(width - line.size(), ' ');
  return line;
}

std::string Label(std::string_view label) { return Padded(label, kLabelWidth); }

// A discard line: the label, a dash in column 44, the count without a blank.
std::string Discard(std::string_view label, std::int64_t count) {
  // For a count of 12 the line is the label padded to 43 characters followed by "-12".
  return Padded(label, kLabelWidth - 1) + "-" + std::to_string(count);
}

std::string Number(std::int64_t value) { return std::to_string(value); }

}  // namespace

TSearchLog::TSearchLog(std::string appVersion, char decimalSeparator)
    : m_appVersion(std::move(appVersion)), m_decimalSeparator(decimalSeparator) {}

// Normal gives plain text, Bold gives bold, and BoldUnderlined gives bold and underlined. Grey
// depends only on m_grey, which is separate from the style.
void TSearchLog::Line(std::string text) {
  TCharFormat format;
  format.Bold = m_style != TStyle::Normal;
  format.Underline = m_style == TStyle::BoldUnderlined;
  format.Color = m_grey ? kColorGrey : kColorBlack;
  m_document.AddLine(std::move(text), format, TParagraphFormat{TAlignment::Left, 20, 0, 0});
}

// Always leaves the style Normal, whatever style was in force before the call.
void TSearchLog::Heading(std::string_view heading) {
  Line();
  SetStyle(TStyle::Bold);
  Line(std::string(heading));
  SetStyle(TStyle::Normal);
  Line();
}

// %.15g falls back to exponent form for very large or very small values. Only a '.' is swapped for
// the user's separator.
std::string TSearchLog::Float(float value) const {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", static_cast<double>(value));
  std::string text = buffer;
  for (char& c : text)
    if (c == '.') c = m_decimalSeparator;
  return text;
}

void TSearchLog::WriteReport(const TSearchReport& report, std::string_view date, std::string_view time) {
  switch (report.Phase) {
    case TSearchPhase::Upper:
      WriteHeader(date, time, report.FileName, report.SequenceLength);
      // The upper phase is the first to finish, so only it writes the header ahead of its block.
      [[fallthrough]];
    case TSearchPhase::Lower:
      WritePrimerBlock(report.Phase, report.Fixed, report.Counters, report.Params, report.CountLimit);
      break;
    case TSearchPhase::Pairs:
      WritePairBlock(report.Counters, report.Params, report.CountLimit);
      // Specificity is set only when the search checked its pairs against a genome.
      if (report.Specificity) WriteSpecificityBlock(*report.Specificity, report.Counters);
      WriteParameterSummary(report.Params, report.Regions, report.TmMethod, report.TmConditions);
      break;
  }
}

void TSearchLog::WriteHeader(std::string_view date, std::string_view time, std::string_view fileName,
                             std::int64_t sequenceLength) {
  // Grey covers the blank line, the title and the blank line after it, and is switched off before
  // the "Sequence" heading.
  m_grey = true;
  SetStyle(TStyle::Bold);
  Line();
  Line(std::string(kApplicationTitle) + " - " + m_appVersion + "         " + std::string(date) + " - " +
       std::string(time));
  Line();
  m_grey = false;
  SetStyle(TStyle::BoldUnderlined);
  Line("Sequence");
  Line();
  SetStyle(TStyle::Normal);
  // The file name is shown without its folder, whichever separator the caller's path uses.
  const std::size_t slash = fileName.find_last_of("/\\");
  // "C:\data\seq.fas" and "/data/seq.fas" both become "seq.fas"; a name with no separator is kept
  // whole.
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  Line("Filename      : " + std::string(fileName));
  Line("Length        : " + Number(sequenceLength) + " bp");
  Line();
}

void TSearchLog::WritePrimerBlock(TSearchPhase phase, bool fixed, const TSearchCounters& counters,
                                  const TSearchSnapshot& params, std::int32_t primerCountLimit) {
  const std::string title = phase == TSearchPhase::Lower ? "Lower primer search:" : "Upper primer search:";
  SetStyle(TStyle::BoldUnderlined);
  Line();
  // A fixed phase still reports its counters, with "    -     FIXED" after the title.
  Line(fixed ? title + "    -     FIXED" : title);
  SetStyle(TStyle::Normal);
  Line();

  SetStyle(TStyle::Bold);
  Line(Label("Total  (theoretical)") + Number(counters.TotalTheoretical));
  Line(Label("Total  (actual)") + Number(counters.TotalActual));
  Line();
  SetStyle(TStyle::BoldUnderlined);
  Line(Padded("Discarded primers", kRuleWidth));
  SetStyle(TStyle::Normal);
  // Writes only the criteria that the snapshot shows were applied, so switched-off checks have no
  // line.
  DiscardLines(false, counters, params);
  SetStyle(TStyle::BoldUnderlined);
  // Closes the discard list with an underlined rule of 55 spaces.
  Line(std::string(kRuleWidth, ' '));
  SetStyle(TStyle::Bold);
  Line(Label("Accepted primers") + Number(counters.Accepted));
  Line();
  // Reaching the limit counts as exceeding it: the search stopped there.
  if (counters.Accepted >= primerCountLimit) {
    Line("Maximum primer count exceeded!  " + Number(primerCountLimit));
    SetStyle(TStyle::Normal);
    Line();
  }
}

void TSearchLog::DiscardLines(bool pairs, const TSearchCounters& counters, const TSearchSnapshot& params) {
  // row.Counter is a pointer to a TSearchCounters member, so each row reads its own count from
  // `counters`.
  ForEachCounted(pairs, [&](const TCriterionRow& row) {
    if (Applied(row, params)) Line(Discard("  " + std::string(row.Label), counters.*row.Counter));
  });
}

void TSearchLog::WritePairBlock(const TSearchCounters& counters, const TSearchSnapshot& params,
                                std::int32_t pairCountLimit) {
  SetStyle(TStyle::BoldUnderlined);
  Line();
  Line("Primer pair search:");
  SetStyle(TStyle::Normal);
  Line();

  SetStyle(TStyle::Bold);
  // Unlike the primer block there is no theoretical total; TotalActual is the only total.
  Line(Label("Total") + Number(counters.TotalActual));
  Line();
  SetStyle(TStyle::BoldUnderlined);
  Line(Padded("Discarded primer pairs", kRuleWidth));
  SetStyle(TStyle::Normal);
  DiscardLines(true, counters, params);
  SetStyle(TStyle::BoldUnderlined);
  Line(std::string(kRuleWidth, ' '));
  SetStyle(TStyle::Bold);
  Line(Label("Accepted primer pairs") + Number(counters.Accepted));
  Line();
  if (counters.Accepted >= pairCountLimit) {
    Line("Maximum primer pair count exceeded!  " + Number(pairCountLimit));
    SetStyle(TStyle::Normal);
    Line();
  }
}

void TSearchLog::WriteSpecificityBlock(const TSpecificityReport& report, const TSearchCounters& counters) {
  SetStyle(TStyle::BoldUnderlined);
  Line();
  Line("Specificity check:");
  SetStyle(TStyle::Normal);
  Line();
  Line(Label("  Genome") + report.Genome);
  // The byte escape and "C" are two adjacent literals because 'C' is a hex digit and would
  // otherwise become part of the \x escape.
  for (const TRuleText& rule : DescribeBindingRules(report.Rules,
                                                    "\xBA"
                                                    "C"))
    Line(Label("  " + rule.Label) + rule.Value);
  Line();
  Line(Label("  Primer pairs checked") + Number(report.Checked));
  // Both this line and the two site-cap lines appear only when their count is above zero.
  if (report.Unchecked > 0)
    Line(Label("  Kept unchecked (primer not A, C, G, T or short)") + Number(report.Unchecked));
  if (report.Capped > 0) {
    const TRuleText cap = DescribeSiteCap(report.Rules);
    Line(Label("  " + cap.Label) + cap.Value);
    Line(Label("  Dropped, a primer past the site cap") + Number(report.Capped));
  }
  // The unspecific discard line is always written, even when the count is 0.
  Line(Discard("  " + std::string(CriterionRow(TCriterion::Unspecific).Label), counters.Unspecific));
  SetStyle(TStyle::Bold);
  // This count is the pair counters' Accepted value, so it shows the pairs left after the check.
  Line(Label("Specific primer pairs") + Number(counters.Accepted));
  SetStyle(TStyle::Normal);
  Line();
}

void TSearchLog::WriteParameterSummary(const TSearchSnapshot& p, const TSearchRegions& regions,
                                       TTmMethod tmMethod, const TTmConditions& c) {
  // When the pair block stayed Bold, this empty line is written in bold before the style is reset.
  Line();
  SetStyle(TStyle::BoldUnderlined);
  Line("Parameters");
  SetStyle(TStyle::Normal);
  Line();
  SetStyle(TStyle::Bold);
  Line("Individual primer options");
  SetStyle(TStyle::Normal);
  Line();
  Line(Label("  Primer length") + Number(p.PrimerLowestLength) + " - " + Number(p.PrimerHighestLength) +
       " nt");
  // Only SantaLucia conditions are listed. Na+ and DNA are whole numbers, while Mg2+ and dNTP are
  // formatted with the user's decimal separator.
  if (tmMethod == TTmMethod::SantaLucia) {
    const auto mM = [this](double value) { return FormatProfileFloat(value, m_decimalSeparator) + " mM"; };
    Line(Label("  Tm method") + "SantaLucia 1998, salt correction " +
         std::string(SaltModelName(c.SaltModel)));
    Line(Label("          - conditions") + "Na+ " + Number(c.NaConc) + " mM, Mg2+ " + mM(c.MgConc) +
         ", dNTP " + mM(c.DNTPConc) + ", DNA " + Number(c.DNAConc) + " nM");
  }
  // Each individual option appears only when its checkbox is on; the length range is always
  // listed.
  if (p.CBMeltingTempChecked)
    Line(Label("  Melting temperature") + Number(p.PrimerLowestTm) + " - " + Number(p.PrimerHighestTm) +
         " \xBA"
         "C");
  if (p.CBGCPercentChecked)
    Line(Label("  GC%") + Number(p.PrimerLowestGC) + " - " + Number(p.PrimerHighestGC) + " %");
  if (p.CB3tailGCChecked) {
    Line(Label("  3'-tail GC%") + Number(p.PrimerLowestTailGC) + " - " + Number(p.PrimerHigestTailGC) + " %");
    Line(Label("          - 3'-tail length") + Number(p.PrimerTailLength));
  }
  if (p.PrimerShouldEndGC) {
    Line();
    Line("  The last base in the 3'-end should be G or C");
  }
  if (p.PrimerShouldEndAT) {
    Line();
    Line("  The last base in the 3'-end should be A or T");
  }

  // The dimer heading is written only when at least one dimer option follows it.
  if (p.CBLowestAccepteddGChecked || p.CBLowestAcceptedTaildGChecked) Heading("Primer dimer options");
  if (p.CBLowestAccepteddGChecked)
    Line(Label("  Lowest accepted dG for primer") + Float(p.PrimerLowestAnnealingdG) + " kcal/mol");
  if (p.CBLowestAcceptedTaildGChecked) {
    Line(Label("  Lowest accepted dG for 3'-tail") + Float(p.PrimerLowestAnnealingTaildG) + " kcal/mol");
    Line(Label("          - 3'-tail length") + Number(p.PrimerTaildGLength));
  }

  // This heading and the Tm difference line are written unconditionally.
  Heading("Primer pair options");
  Line(Label("  Allowed melting temperature difference") + Float(p.PCRPrimersTmDifference) +
       " \xBA"
       "C");
  if (p.CBLengthDifferenceChecked)
    Line(Label("  Allowed primer length difference") + Number(p.PCRPrimersLengthDifference));
  if (p.CBGCDifferenceChecked)
    Line(Label("  Allowed primer GC% difference") + Float(p.PCRPrimersGCDifference));

  Heading("Primer search range");
  if (p.CBMinPCRLengthChecked)
    Line(Label("  Minimum PCR product length") + Number(p.PCRLowestLength) + " bp");
  if (p.CBMaxPCRLengthChecked)
    Line(Label("  Maximum PCR product length") + Number(p.PCRHighestLength) + " bp");
  if (p.RBBothPrimersChecked) {
    Line(Label("  Search primers within the same ragion") + Number(p.PCRStart) + " - " + Number(p.PCRStop));
  } else {
    Line("  Search primers within different regions");
    // Each region ends at the last start position plus the highest primer length, widened to 64
    // bits first. With UpperFirst 1, UpperLast 500 and a highest length of 25 the line reads "1 -
    // 525"; a fixed primer's phase (1 and 1) reads "1 - 26".
    Line(Label("         Upper primer region") + Number(regions.UpperFirst) + " - " +
         Number(std::int64_t{regions.UpperLast} + p.PrimerHighestLength));
    Line(Label("         Lower primer region") + Number(regions.LowerFirst) + " - " +
         Number(std::int64_t{regions.LowerLast} + p.PrimerHighestLength));
  }

  // Like the dimer heading, this heading appears only when one of its options is on.
  if (p.CBMonoDiNuclRepeats || p.CBUniqPrimer || p.CBUniqTail) Heading("Advanced options");
  if (p.CBMonoDiNuclRepeats)
    Line(Label("  Maximum mono/dinucleotide repeat length") + Number(p.MonoDiNuclRepeatLength));
  if (p.CBUniqPrimer) Line("  Check primer uniqueness");
  if (p.CBUniqTail) {
    Line("  Check primer 3'-tail uniqueness");
    Line(Label("          - 3'-tail length") + Number(p.UniqTailLength));
  }
}

// The two empty lines set the notice apart from whatever block came last.
void TSearchLog::WriteCanceled() {
  Line();
  Line();
  SetStyle(TStyle::Bold);
  Line("Search canceled by user!");
  SetStyle(TStyle::Normal);
  Line();
}

void TSearchLog::WriteFailed(std::string_view reason) {
  Line();
  Line();
  SetStyle(TStyle::Bold);
  Line("Search failed: " + std::string(reason));
  SetStyle(TStyle::Normal);
  Line();
}

void TSearchLog::Save(const std::string& path) const { SaveRtfFile(path, m_document); }

}  // namespace vardelo
