#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vardelo {

// When a primer binds a genome and when two sites make a product. Every report prints them.
struct TBindingRules {
  bool TerminalMustPair = true;  // the 3'-terminal base pairs
  int SeedLength = 12;           // bases at the 3' end
  int SeedMismatches = 1;        // mismatches allowed in the seed (never at the 3'-terminal base)
  int MaxMismatches = 4;         // over the whole primer
  double MinSiteTm = 30.0;       // °C, the site's duplex under the reaction conditions
  int MaxProduct = 4000;         // bp, end to end
  int LikelyTailLength = 5;      // a "likely" product: no mismatch in this many 3' bases of
  int LikelyMaxMismatches = 2;   // either site, and at most this many mismatches in each
  // Sites one primer may collect over the genome: a seed in a high-copy repeat would otherwise hold
  // millions. A primer that has more is named, and its further sites are not looked for.
  int MaxSitesPerPrimer = 100000;
};

// Bounds: seed 4 to 16 bases, seed mismatches 0 to 2, 0 to 10 mismatches, a product of 1 to
// 1,000,000 bp, a tail of 0 to 100 bases, 1 to 100,000,000 sites a primer. Returns what is wrong, or nothing.
std::optional<std::string> CheckBindingRules(const TBindingRules& rules);

// One rule as the reports show it.
struct TRuleText {
  std::string Label;  // "3' seed"
  std::string Value;  // "the last 12 bases, at most 1 mismatch at positions 2-12 from the 3' end"
};
// The rules in words; `celsius` is the unit after a temperature, as the caller's text encodes it.
std::vector<TRuleText> DescribeBindingRules(const TBindingRules& rules, std::string_view celsius);
// The site cap, apart: reports that show it only when a primer reached it stay as they were.
TRuleText DescribeSiteCap(const TBindingRules& rules);

}  // namespace vardelo
