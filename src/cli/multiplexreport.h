#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "core/analysismethods.h"
#include "panel/duplexenergies.h"
#include "panel/panelplan.h"

namespace vardelo::cli {

// How the pools of a report came about.
enum class TPoolMode { Fewest, Fixed, Given };

// Everything a multiplex report shows.
struct TMultiplexOutcome {
  std::string path;
  std::string genome;                // empty without --genome
  std::size_t productConflicts = 0;  // two pairs whose primers make a product together, counted once
  const TPrimerSet* set = nullptr;
  const TPanelPrimers* primers = nullptr;
  const TCrossDimerMatrix* matrix = nullptr;
  const TPanelSummary* summary = nullptr;
  const TDuplexEnergies* energies = nullptr;
  double temperature = 37;  // °C
  TTmConditions conditions;
  TDimerThresholds thresholds;
  TPoolMode mode = TPoolMode::Fewest;
  bool interrupted = false;  // the pools are the best found before the time limit or Ctrl+C
  double matrixSeconds = 0;
  double poolSeconds = 0;
};

// At most this many conflicts are drawn in the text report.
inline constexpr std::size_t kDrawnConflicts = 10;

std::string MultiplexText(const TMultiplexOutcome& outcome);
nlohmann::json MultiplexJson(const TMultiplexOutcome& outcome);

}  // namespace vardelo::cli
