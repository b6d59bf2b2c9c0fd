#pragma once

#include <string>

#include "cli/tmconditions.h"
#include "core/analysismethods.h"

namespace CLI {
class App;
}

namespace vardelo::cli {

// The reaction conditions as the commands take them from their options.
struct TTmConditionOptions {
  int naConc = 50;                             // mM
  int dnaConc = 200;                           // nM
  double mgConc = TTmConditions{}.MgConc;      // mM
  double dntpConc = TTmConditions{}.DNTPConc;  // mM
  std::string saltModel{SaltModelToken(TSaltModel::SantaLucia1998)};

  TTmConditions Conditions() const {
    return {naConc, dnaConc, mgConc, dntpConc, SaltModelOfToken(saltModel)};
  }
};

// --na and --dna.
void AddConcentrationOptions(CLI::App& command, TTmConditionOptions& options);
// --mg, --dntp and --salt-model, the SantaLucia method's own.
void AddTmOptions(CLI::App& command, TTmConditionOptions& options);

}  // namespace vardelo::cli
