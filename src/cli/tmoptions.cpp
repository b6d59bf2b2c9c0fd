#include "cli/tmoptions.h"

#include <CLI/CLI.hpp>

#include <iterator>
#include <vector>

namespace vardelo::cli {

void AddConcentrationOptions(CLI::App& command, TTmConditionOptions& options) {
  command.add_option("--na", options.naConc, "Monovalent cation concentration in mM (default 50)")
      ->check(CLI::Number)
      ->check(CLI::Range(kNaConcBounds.Low, kNaConcBounds.High));
  command.add_option("--dna", options.dnaConc, "Primer concentration in nM (default 200)")
      ->check(CLI::Number)
      ->check(CLI::Range(kDNAConcBounds.Low, kDNAConcBounds.High));
}

void AddTmOptions(CLI::App& command, TTmConditionOptions& options) {
  command.add_option("--mg", options.mgConc, "Mg2+ concentration in mM for Tm (SantaLucia) (default 1.5)")
      ->check(CLI::Range(kMgConcBounds.Low, kMgConcBounds.High));
  command
      .add_option("--dntp", options.dntpConc, "dNTP concentration in mM for Tm (SantaLucia) (default 0.6)")
      ->check(CLI::Range(kDNTPConcBounds.Low, kDNTPConcBounds.High));
  command
      .add_option("--salt-model", options.saltModel,
                  "Salt correction of Tm (SantaLucia): santalucia (SantaLucia 1998 with von Ahsen 2001, "
                  "default) or owczarzy (Owczarzy 2008)")
      ->check(
          CLI::IsMember(std::vector<std::string>(std::begin(kSaltModelNames), std::end(kSaltModelNames))));
}

}  // namespace vardelo::cli
