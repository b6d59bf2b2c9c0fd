#pragma once

#include <string>
#include <string_view>

#include "insilico/bindingsite.h"

namespace vardelo {

// A site as a reader checks it: the primer over the genome strand it copies, base for base, both
// 5'->3', with a mark between them at each base.
struct TSiteAlignment {
  std::string Primer;
  std::string Marks;   // '|' where primer and template pair, 'x' at a mismatch
  std::string Genome;  // the record's bases (their complement for a reverse site); mismatches lower case
};

// The alignment of `primer53` at `site`, whose Bases hold the record under it. Letters other than A,
// C, G, T in the genome never pair and are shown as they are. Empty when the lengths differ.
TSiteAlignment AlignSite(std::string_view primer53, const TBindingSite& site);

}  // namespace vardelo
