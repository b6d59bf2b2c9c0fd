#include "insilicowindow/specificitytexts.h"

#include <QStringList>

#include "guikit/latin1.h"
#include "insilico/sitealignment.h"

namespace vardelo {

QString SitePrimerText(const TSpecificityCheck& check, const TBindingSite& site) {
  return Latin1(check.Primers[site.Primer].Name) +
         (site.Minus ? QStringLiteral(" (reverse)") : QStringLiteral(" (forward)"));
}

QString SiteMismatchText(const TSpecificityCheck& check, const TBindingSite& site) {
  return QStringLiteral("%1 (%2 in the last %3)")
      .arg(site.Mismatches)
      .arg(site.TailMismatches)
      .arg(check.Rules.LikelyTailLength);
}

QString SiteTmText(const TBindingSite& site) { return QString::number(double(site.Tm), 'f', 2); }

QString SpanText(std::uint64_t start, std::uint64_t end) {
  return QStringLiteral("%1-%2").arg(start).arg(end);
}

QString SiteAlignmentText(const TSpecificityCheck& check, const TBindingSite& site) {
  const TSiteAlignment alignment = AlignSite(check.Primers[site.Primer].Sequence, site);
  return QStringLiteral("5' %1 3'\n   %2\n5' %3 3'")
      .arg(Latin1(alignment.Primer), Latin1(alignment.Marks), Latin1(alignment.Genome));
}

QString CheckSummary(const TSpecificityCheck& check) {
  const TInSilicoResult& result = check.Result;
  std::size_t likely = 0;
  for (const TProduct& product : result.Products) likely += product.Class == TProductClass::Likely;
  QString text = result.Products.size() == 1 ? QStringLiteral("1 product")
                                             : QStringLiteral("%1 products").arg(result.Products.size());
  text += QStringLiteral(" (%1 likely) in %2 records, %3 bases.")
              .arg(likely)
              .arg(result.Records)
              .arg(result.Bases);
  QStringList lonely;
  for (std::size_t p = 0; p < check.Primers.size() && p < result.SiteCounts.size(); ++p)
    if (result.SiteCounts[p] == 0) lonely << Latin1(check.Primers[p].Name);
  if (!lonely.isEmpty())
    text += QStringLiteral(" Primers without a site: %1.").arg(lonely.join(QStringLiteral(", ")));
  if (result.Stopped) text = QStringLiteral("Stopped before the end of the genome: ") + text;
  return text;
}

}  // namespace vardelo
