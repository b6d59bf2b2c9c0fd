#include "cli/pcrreport.h"

#include <nlohmann/json.hpp>

#include <sstream>

#include "cli/output.h"
#include "cli/tmconditions.h"

namespace vardelo::cli {

namespace {

std::string Mismatches(int count) {
  return std::to_string(count) + (count == 1 ? " mismatch" : " mismatches");
}

std::string SiteText(const TPcrReport& report, const TBindingSite& site) {
  return report.Primers[site.Primer].Name + (site.Minus ? " (reverse)" : " (forward)") + "\t" +
         Mismatches(site.Mismatches) + ", " + std::to_string(site.TailMismatches) + " in the last " +
         std::to_string(report.Rules.LikelyTailLength) + "\tTm " + Fixed2(site.Tm);
}

nlohmann::json SiteJson(const TPcrReport& report, const TBindingSite& site) {
  return {{"primer", report.Primers[site.Primer].Name},
          {"orientation", site.Minus ? "reverse" : "forward"},
          {"start", site.Start + 1},
          {"end", site.Start + site.Length},
          {"mismatches", site.Mismatches},
          {"tail_mismatches", site.TailMismatches},
          {"tm", site.Tm},
          {"dg", site.DeltaG}};
}

std::vector<std::string> PrimersWithoutSite(const TPcrReport& report) {
  std::vector<std::string> names;
  for (std::size_t p = 0; p < report.Primers.size(); ++p)
    if (report.Result.SiteCounts[p] == 0) names.push_back(report.Primers[p].Name);
  return names;
}

std::vector<std::string> CappedPrimerNames(const TPcrReport& report) {
  std::vector<std::string> names;
  for (const std::uint32_t p : report.Result.CappedPrimers) names.push_back(report.Primers[p].Name);
  return names;
}

}  // namespace

std::string PcrText(const TPcrReport& report) {
  const TInSilicoResult& result = report.Result;
  const TTmConditions& c = report.Conditions;
  std::ostringstream out;
  out << "Genome: " << report.Genome << " (" << result.Records << " records, " << result.Bases << " bases)\n";
  out << "Primers: " << report.Primers.size() << "\n";
  out << "Conditions: Na+ " << c.NaConc << " mM, Mg2+ " << c.MgConc << " mM, dNTP " << c.DNTPConc
      << " mM, DNA " << c.DNAConc << " nM, " << SaltModelName(c.SaltModel) << " salt correction\n";
  out << "Rules:\n";
  for (const TRuleText& rule : DescribeBindingRules(report.Rules,
                                                    "\xC2\xB0"
                                                    "C"))
    out << "  " << rule.Label << ": " << rule.Value << "\n";
  const TRuleText cap = DescribeSiteCap(report.Rules);
  out << "  " << cap.Label << ": " << cap.Value << "\n";
  if (result.Stopped) out << "Stopped before the end of the genome.\n";
  out << "\nProducts: " << result.Products.size() << "\n";
  if (!result.Products.empty()) {
    out << "record\tstart-end\tlength\tforward primer\tmismatches\tTm\treverse "
           "primer\tmismatches\tTm\tclass\n";
  }
  for (const TProduct& product : result.Products) {
    out << result.RecordNames[product.Record] << "\t" << product.Start() + 1 << "-" << product.End() << "\t"
        << product.Length() << " bp\t" << SiteText(report, product.Forward) << "\t"
        << SiteText(report, product.Reverse) << "\t" << ProductClassName(product.Class) << "\n";
  }
  const std::vector<std::string> lonely = PrimersWithoutSite(report);
  out << "\nPrimers without a site: ";
  if (lonely.empty()) out << "none";
  for (std::size_t i = 0; i < lonely.size(); ++i) out << (i > 0 ? ", " : "") << lonely[i];
  out << "\n";
  // Only when it happens: such a primer's sites and products above are not all there are.
  const std::vector<std::string> capped = CappedPrimerNames(report);
  if (!capped.empty()) {
    out << "Primers past the site cap (" << report.Rules.MaxSitesPerPrimer << " sites): ";
    for (std::size_t i = 0; i < capped.size(); ++i) out << (i > 0 ? ", " : "") << capped[i];
    out << "\n";
  }
  return out.str();
}

nlohmann::json PcrJson(const TPcrReport& report) {
  const TInSilicoResult& result = report.Result;
  const TBindingRules& r = report.Rules;
  const TTmConditions& c = report.Conditions;
  nlohmann::json json;
  json["genome"] = report.Genome;
  json["records"] = result.Records;
  json["bases"] = result.Bases;
  json["stopped"] = result.Stopped;
  json["conditions"] = {{"na_mM", c.NaConc},
                        {"dna_nM", c.DNAConc},
                        {"mg_mM", c.MgConc},
                        {"dntp_mM", c.DNTPConc},
                        {"salt_model", SaltModelToken(c.SaltModel)}};
  json["rules"] = {{"terminal_must_pair", r.TerminalMustPair},
                   {"seed_length", r.SeedLength},
                   {"seed_mismatches", r.SeedMismatches},
                   {"max_mismatches", r.MaxMismatches},
                   {"min_site_tm", r.MinSiteTm},
                   {"max_product", r.MaxProduct},
                   {"likely_tail_length", r.LikelyTailLength},
                   {"likely_max_mismatches", r.LikelyMaxMismatches},
                   {"max_sites_per_primer", r.MaxSitesPerPrimer}};
  json["primers"] = nlohmann::json::array();
  for (std::size_t p = 0; p < report.Primers.size(); ++p) {
    json["primers"].push_back({{"name", report.Primers[p].Name},
                               {"sequence", report.Primers[p].Sequence},
                               {"sites", result.SiteCounts[p]}});
  }
  json["products"] = nlohmann::json::array();
  for (const TProduct& product : result.Products) {
    json["products"].push_back({{"record", result.RecordNames[product.Record]},
                                {"start", product.Start() + 1},
                                {"end", product.End()},
                                {"length", product.Length()},
                                {"class", ProductClassName(product.Class)},
                                {"forward", SiteJson(report, product.Forward)},
                                {"reverse", SiteJson(report, product.Reverse)}});
  }
  json["primers_without_site"] = PrimersWithoutSite(report);
  json["primers_past_site_cap"] = CappedPrimerNames(report);
  return json;
}

std::string PcrBed(const TPcrReport& report) {
  std::ostringstream out;
  for (const TProduct& product : report.Result.Products) {
    out << report.Result.RecordNames[product.Record] << "\t" << product.Start() << "\t" << product.End()
        << "\t" << report.Primers[product.Forward.Primer].Name << "_"
        << report.Primers[product.Reverse.Primer].Name << "\t"
        << (product.Class == TProductClass::Likely ? 1000 : 500) << "\t.\n";
  }
  return out.str();
}

}  // namespace vardelo::cli
