#include "insilico/bindingrules.h"

#include <cstdio>

namespace vardelo {

namespace {

std::string Plural(int count, const char* one, const char* many) {
  return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

std::string OneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

}  // namespace

std::optional<std::string> CheckBindingRules(const TBindingRules& rules) {
  if (rules.SeedLength < 4 || rules.SeedLength > 16) return "the seed must be 4 to 16 bases";
  if (rules.SeedMismatches < 0 || rules.SeedMismatches > 2) return "the seed allows 0 to 2 mismatches";
  if (rules.MaxMismatches < 0 || rules.MaxMismatches > 10) return "a primer allows 0 to 10 mismatches";
  if (rules.MaxProduct < 1 || rules.MaxProduct > 1000000) return "a product is 1 to 1000000 bp";
  if (rules.LikelyTailLength < 0 || rules.LikelyTailLength > 100)
    return "the tail of a likely product is 0 to 100 bases";
  if (rules.LikelyMaxMismatches < 0) return "a likely product allows 0 or more mismatches";
  if (rules.MaxSitesPerPrimer < 1 || rules.MaxSitesPerPrimer > 100000000)
    return "a primer collects 1 to 100000000 sites";
  return std::nullopt;
}

std::vector<TRuleText> DescribeBindingRules(const TBindingRules& rules, std::string_view celsius) {
  const int first = rules.TerminalMustPair ? 2 : 1;
  return {
      {"3'-terminal base", rules.TerminalMustPair ? "must pair" : "may mismatch"},
      {"3' seed", "the last " + std::to_string(rules.SeedLength) + " bases, at most " +
                      Plural(rules.SeedMismatches, "mismatch", "mismatches") + " at positions " +
                      std::to_string(first) + "-" + std::to_string(rules.SeedLength) + " from the 3' end"},
      {"whole primer", "at most " + Plural(rules.MaxMismatches, "mismatch", "mismatches")},
      {"site kept", "site Tm >= " + OneDecimal(rules.MinSiteTm) + " " + std::string(celsius)},
      {"product", "two sites facing each other on one record, at most " + std::to_string(rules.MaxProduct) +
                      " bp end to end; any two primers of the set"},
      {"class", "\"likely\": both sites without mismatch in the last " +
                    std::to_string(rules.LikelyTailLength) + " bases and at most " +
                    Plural(rules.LikelyMaxMismatches, "mismatch", "mismatches") +
                    " in total; otherwise \"possible\""},
  };
}

TRuleText DescribeSiteCap(const TBindingRules& rules) {
  return {"site cap", "at most " + Plural(rules.MaxSitesPerPrimer, "site", "sites") +
                          " per primer; a primer with more is named and its other sites are not sought"};
}

}  // namespace vardelo
