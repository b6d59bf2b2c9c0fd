#include "panel/genomeplacement.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace vardelo {

namespace {

std::string SpanText(const std::string& record, const TProduct& product) {
  return record + ":" + std::to_string(product.Start() + 1) + "-" + std::to_string(product.End()) + " (" +
         std::to_string(product.Length()) + " bp, " + ProductClassName(product.Class) + ")";
}

TRecordSpan SiteSpan(const std::string& record, const TBindingSite& site) {
  return {record, std::int64_t(site.Start), std::int64_t(site.Start) + site.Length};
}

// A pair's own products: its upper primer forward, its lower primer reverse.
struct TOwnProducts {
  std::optional<std::size_t> chosen;  // index into the products, of the two main primers
  std::vector<std::size_t> all;
  int extra = 0;  // other products of the pair's primers alone
};

}  // namespace

TSetPcr RunSetPcr(const TPrimerSet& set, const std::string& genome, const TBindingRules& rules,
                  const TTmConditions& conditions, TInSilicoObserver* observer,
                  const std::atomic<bool>* stop) {
  TSetPcr pcr;
  std::vector<TInSilicoPrimer> primers;
  for (std::size_t p = 0; p < set.pairs.size(); ++p) {
    const std::vector<TSetPrimer>& own = set.pairs[p].primers;
    for (std::size_t k = 0; k < own.size(); ++k) {
      TInSilicoPrimer primer{own[k].name, own[k].sequence};
      if (const auto problem = PrimerProblem(primer, rules.SeedLength)) {
        pcr.warnings.push_back(*problem + "; it stays out of the in-silico PCR");
        continue;
      }
      primers.push_back(std::move(primer));
      pcr.tube.push_back({int(p), int(k)});
    }
  }
  pcr.result = RunInSilicoPcr(genome, primers, rules, conditions, observer, stop);
  return pcr;
}

void PlaceOnProducts(TPrimerSet& set, const TSetPcr& pcr, TGenomePlacement& placement) {
  const std::vector<TProduct>& products = pcr.result.Products;
  const auto record = [&](const TProduct& product) -> const std::string& {
    return pcr.result.RecordNames[product.Record];
  };
  const auto primerOf = [&](const TBindingSite& site) -> const TSetPrimer& {
    const TTubePrimer& ref = pcr.tube[site.Primer];
    return set.pairs[std::size_t(ref.pair)].primers[std::size_t(ref.primer)];
  };
  std::vector<TOwnProducts> own(set.pairs.size());
  std::map<std::pair<int, int>, std::size_t> between;  // first product of two pairs
  for (std::size_t k = 0; k < products.size(); ++k) {
    const TProduct& product = products[k];
    const int a = pcr.tube[product.Forward.Primer].pair;
    const int b = pcr.tube[product.Reverse.Primer].pair;
    if (a != b) {
      between.try_emplace({std::min(a, b), std::max(a, b)}, k);
      continue;
    }
    const TSetPrimer& forward = primerOf(product.Forward);
    const TSetPrimer& reverse = primerOf(product.Reverse);
    TOwnProducts& pair = own[std::size_t(a)];
    if (forward.side != TPrimerSide::Upper || reverse.side != TPrimerSide::Lower) {
      ++pair.extra;
      continue;
    }
    pair.all.push_back(k);
    if (forward.alternative || reverse.alternative) continue;
    const bool likely = product.Class == TProductClass::Likely;
    if (!pair.chosen || (likely && products[*pair.chosen].Class != TProductClass::Likely)) pair.chosen = k;
  }

  for (const auto& [pairs, k] : between) {
    const TProduct& product = products[k];
    placement.conflicts.push_back({pairs.first, pairs.second,
                                   "product of " + primerOf(product.Forward).name + " and " +
                                       primerOf(product.Reverse).name + " at " +
                                       SpanText(record(product), product)});
  }
  for (std::size_t p = 0; p < set.pairs.size(); ++p) {
    TSetPair& pair = set.pairs[p];
    const TOwnProducts& found = own[p];
    for (TSetPrimer& primer : pair.primers) primer.site.reset();
    pair.amplicon.reset();
    if (!found.chosen) {
      placement.warnings.push_back("pair " + pair.name + " makes no product of its own in the genome");
      continue;
    }
    const TProduct& chosen = products[*found.chosen];
    const std::string& chrom = record(chosen);
    TRecordSpan amplicon{chrom, std::int64_t(chosen.Start()), std::int64_t(chosen.End())};
    // Each primer where it binds in the chosen product, an alternative where it joins the same site.
    for (const std::size_t k : found.all) {
      const TProduct& product = products[k];
      if (product.Record != chosen.Record || product.End() <= chosen.Start() ||
          product.Start() >= chosen.End())
        continue;
      for (const TBindingSite* site : {&product.Forward, &product.Reverse}) {
        TSetPrimer& primer = set.pairs[p].primers[std::size_t(pcr.tube[site->Primer].primer)];
        const bool main = !primer.alternative;
        const bool inChosen = site == &product.Forward ? site->Start == chosen.Forward.Start
                                                       : site->Start == chosen.Reverse.Start;
        if (primer.site || (main && !inChosen)) continue;
        primer.site = SiteSpan(chrom, *site);
        amplicon.start = std::min(amplicon.start, primer.site->start);
        amplicon.end = std::max(amplicon.end, primer.site->end);
      }
    }
    pair.amplicon = amplicon;
    const std::size_t ownCount =
        std::size_t(std::count_if(found.all.begin(), found.all.end(), [&](std::size_t k) {
          return !primerOf(products[k].Forward).alternative && !primerOf(products[k].Reverse).alternative;
        }));
    if (ownCount > 1 || found.extra > 0)
      placement.warnings.push_back(
          "pair " + pair.name + " makes " + std::to_string(ownCount - 1 + std::size_t(found.extra)) +
          " more product(s) of its own primers; its amplicon is taken at " + SpanText(chrom, chosen));
  }
}

TGenomePlacement PlaceOnGenome(TPrimerSet& set, const std::string& genome, const TBindingRules& rules,
                               const TTmConditions& conditions, TInSilicoObserver* observer,
                               const std::atomic<bool>* stop) {
  TSetPcr pcr = RunSetPcr(set, genome, rules, conditions, observer, stop);
  TGenomePlacement placement;
  placement.warnings = std::move(pcr.warnings);
  placement.stopped = pcr.result.Stopped;
  if (!placement.stopped) PlaceOnProducts(set, pcr, placement);
  return placement;
}

}  // namespace vardelo
