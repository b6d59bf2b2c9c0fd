#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/output.h"
#include "cli/tmconditions.h"
#include "cli/tmoptions.h"
#include "core/dimers.h"
#include "core/nucleotides.h"
#include "core/thermodynamics.h"
#include "core/tmsantalucia.h"

namespace vardelo::cli {

namespace {

struct TAnalysisOptions : TTmConditionOptions {
  int temperature = 25;  // °C
  int tail = 7;
  float dGLimit = 0.5F;  // kcal/mol
  bool json = false;
};

void AddAnalysisOptions(CLI::App& command, TAnalysisOptions& options) {
  AddConcentrationOptions(command, options);
  command.add_option("--temp", options.temperature, "Temperature in °C for free energies (default 25)")
      ->check(CLI::Number)
      ->check(CLI::Range(-273, 1000));
  command.add_option("--tail", options.tail, "Length of the 3' tail in bases (default 7)")
      ->check(CLI::Number)
      ->check(CLI::Range(1, 100));
  command.add_option("--dglimit", options.dGLimit, "Report limit in kcal/mol (default 0.5)");
  command.add_flag("--json", options.json, "Machine-readable output with unrounded values");
}

// The core analyses primers exactly as given; say so when the text will not behave like DNA.
void WarnAboutPrimer(const std::string& label, const std::string& primer) {
  if (primer.empty()) {
    std::cerr << "warning: " << label << " is empty\n";
    return;
  }
  bool lower = false;
  bool other = false;
  for (const char c : primer) {
    if (c == 'a' || c == 'c' || c == 'g' || c == 't')
      lower = true;
    else if (c != 'A' && c != 'C' && c != 'G' && c != 'T')
      other = true;
  }
  if (lower)
    std::cerr << "warning: " << label
              << " has lower-case bases, which never pair and have no "
                 "nearest-neighbour values\n";
  if (other) std::cerr << "warning: " << label << " has characters other than A, C, G and T\n";
}

std::string TailOf(const std::string& primer, int tail) {
  return primer.size() > std::size_t(tail) ? primer.substr(primer.size() - std::size_t(tail)) : primer;
}

void RunAnalyze(const std::string& primer, const TAnalysisOptions& o) {
  WarnAboutPrimer("primer", primer);
  const int length = int(primer.size());
  const std::string tail = TailOf(primer, o.tail);
  const float tmBasic = TmBasic(primer);
  const float tmSalt = TmSalt(primer, o.naConc);
  const float tmNN = TmNN(primer, o.naConc, o.dnaConc);
  const TTmConditions conditions = o.Conditions();
  const float tmSantaLucia = TmSantaLucia(primer, conditions);
  const float dG = TailDeltaG(primer, length, o.temperature);
  const float tailDG = TailDeltaG(primer, o.tail, o.temperature);
  const float gc = length > 0 ? 100.0F * float(CountGC(primer)) / float(length) : 0.0F;
  const float tailGC = 100.0F * float(CountGC(tail)) / float(o.tail);
  const float weight = MolecularWeight(primer);
  const std::int64_t extinction = ExtinctionCoefficient(primer);
  const double micromolar = ConcentrationPerA260(extinction);
  const double micrograms = MicrogramsPerA260(weight, extinction);
  const std::string selfAnnealing = AnalyzeDimers(primer, primer, o.temperature, o.dGLimit);
  const std::string hairpins = AnalyzeLoops(primer, o.temperature, o.dGLimit);

  if (o.json) {
    nlohmann::json out = {
        {"primer", primer},
        {"length", length},
        {"na_mM", o.naConc},
        {"dna_nM", o.dnaConc},
        {"temperature_C", o.temperature},
        {"tail_length", o.tail},
        {"dg_limit", o.dGLimit},
        {"tm_basic", tmBasic},
        {"tm_salt", tmSalt},
        {"tm_nn", tmNN},
        {"tm_santalucia", tmSantaLucia},
        {"mg_mM", o.mgConc},
        {"dntp_mM", o.dntpConc},
        {"salt_model", o.saltModel},
        {"dg", dG},
        {"tail_dg", tailDG},
        {"gc_percent", gc},
        {"tail_gc_percent", tailGC},
        {"molecular_weight", weight},
        {"extinction_coefficient", extinction},
        {"a260_micromolar", extinction > 0 ? nlohmann::json(micromolar) : nlohmann::json(nullptr)},
        {"a260_microgram_per_ml", extinction > 0 ? nlohmann::json(micrograms) : nlohmann::json(nullptr)},
        {"self_annealing", selfAnnealing},
        {"hairpins", hairpins},
    };
    std::cout << out.dump(2) << '\n';
    return;
  }

  std::cout << "Primer:                  5'-" << primer << "-3'\n"
            << "Length:                  " << length << " nt\n"
            << "Tm (basic):              " << Fixed2(tmBasic) << " °C\n"
            << "Tm (salt):               " << Fixed2(tmSalt) << " °C\n"
            << "Tm (NN):                 " << Fixed2(tmNN) << " °C\n"
            << "Tm (SantaLucia):         " << Fixed2(tmSantaLucia) << " °C  ("
            << SaltModelName(conditions.SaltModel) << " salt correction, Na+ " << o.naConc << " mM, Mg2+ "
            << o.mgConc << " mM, dNTP " << o.dntpConc << " mM, DNA " << o.dnaConc << " nM)\n"
            << "dG:                      " << Fixed2(dG) << " kcal/mol\n"
            << "3'-tail dG:              " << Fixed2(tailDG) << " kcal/mol\n"
            << "GC:                      " << Fixed2(gc) << " %\n"
            << "3'-tail GC:              " << Fixed2(tailGC) << " %\n"
            << "Molecular weight:        " << Fixed2(weight) << " g/mol\n"
            << "Extinction coefficient:  " << extinction << " L/(mol·cm)\n";
  if (extinction > 0) {
    std::cout << "A260 = 1 corresponds to: " << Fixed2(micromolar) << " µM, " << Fixed2(micrograms)
              << " µg/ml\n";
  } else {
    std::cout << "A260 = 1 corresponds to: n/a (no A, C, G or T)\n";
  }
  std::cout << "\nSelf-annealing:\n"
            << ToTerminalLines(selfAnnealing) << "\nHairpins:\n"
            << ToTerminalLines(hairpins);
}

void RunDimer(const std::string& primer1, const std::string& primer2, const TAnalysisOptions& o,
              float quickLimit) {
  WarnAboutPrimer("PRIMER1", primer1);
  WarnAboutPrimer("PRIMER2", primer2);
  const std::string report = AnalyzeDimers(primer1, primer2, o.temperature, o.dGLimit);
  const float quick = QuickDimerDeltaG(primer1, Reverse(primer2), quickLimit);
  if (o.json) {
    nlohmann::json out = {
        {"primer1", primer1},     {"primer2", primer2},        {"temperature_C", o.temperature},
        {"dg_limit", o.dGLimit},  {"quick_limit", quickLimit}, {"annealing", report},
        {"quick_dimer_dg", quick}};
    std::cout << out.dump(2) << '\n';
    return;
  }
  std::cout << "Primer-primer annealing:\n"
            << ToTerminalLines(report) << "\nQuick dimer dG: " << Fixed2(quick) << " kcal/mol\n";
}

}  // namespace

void AddAnalyzeCommands(CLI::App& app) {
  auto analyzeOptions = std::make_shared<TAnalysisOptions>();
  auto primer = std::make_shared<std::string>();
  CLI::App* analyze = app.add_subcommand("analyze",
                                         "Melting temperatures, free energies, composition, "
                                         "self-annealing and hairpins of one primer (5'->3')");
  analyze->add_option("PRIMER", *primer, "The primer, 5'->3'")->required();
  AddAnalysisOptions(*analyze, *analyzeOptions);
  AddTmOptions(*analyze, *analyzeOptions);
  analyze->callback([=] { RunAnalyze(*primer, *analyzeOptions); });

  auto dimerOptions = std::make_shared<TAnalysisOptions>();
  auto primers = std::make_shared<std::pair<std::string, std::string>>();
  auto quickLimit = std::make_shared<float>(-100.0F);
  CLI::App* dimer = app.add_subcommand("dimer", "Annealing of two primers (both 5'->3')");
  dimer->add_option("PRIMER1", primers->first, "The first primer, 5'->3'")->required();
  dimer->add_option("PRIMER2", primers->second, "The second primer, 5'->3'")->required();
  AddAnalysisOptions(*dimer, *dimerOptions);
  dimer->add_option("--quick-limit", *quickLimit,
                    "Stop the quick dimer test at the first stretch below this dG (default -100)");
  dimer->callback([=] { RunDimer(primers->first, primers->second, *dimerOptions, *quickLimit); });
}

}  // namespace vardelo::cli
