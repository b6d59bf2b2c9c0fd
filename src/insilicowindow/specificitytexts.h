#pragma once

#include <QString>

#include "insilicowindow/specificityrun.h"

namespace vardelo {

// How the specificity window writes a check's parts, the same words as `vardelo-cli pcr`.

// "upper (forward)".
QString SitePrimerText(const TSpecificityCheck& check, const TBindingSite& site);
// "1 (0 in the last 5)": the site's mismatches, then those in the primer's 3' tail.
QString SiteMismatchText(const TSpecificityCheck& check, const TBindingSite& site);
// °C with two decimals.
QString SiteTmText(const TBindingSite& site);
// "101-340": 1-based, first and last base.
QString SpanText(std::uint64_t start, std::uint64_t end);
// The site's alignment in three lines: primer, marks, genome.
QString SiteAlignmentText(const TSpecificityCheck& check, const TBindingSite& site);
// What the check found, in a sentence: products, likely ones, primers without a site, a stop.
QString CheckSummary(const TSpecificityCheck& check);

}  // namespace vardelo
