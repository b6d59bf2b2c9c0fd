#include <unistd.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/interrupt.h"
#include "cli/pcrreport.h"
#include "cli/tmoptions.h"
#include "fileio/fileio.h"
#include "insilico/insilicopcr.h"

namespace vardelo::cli {

namespace {

struct TPcrOptions : TTmConditionOptions {
  std::string Genome;
  std::string Primers;
  std::vector<std::string> Pair;
  TBindingRules Rules;
  bool Json = false;
  std::string Bed;
};

constexpr int kExitStopped = 130;
// Files smaller than this are read before a progress line would be worth showing.
constexpr std::uint64_t kProgressFileSize = std::uint64_t{64} << 20;

// "Reading GENOME: 42%" on stderr, at most twice a second.
class TProgressLine final : public TInSilicoObserver {
 public:
  TProgressLine(std::string genome, bool show) : m_genome(std::move(genome)), m_show(show) {}
  ~TProgressLine() override {
    if (m_shown) std::cerr << "\r\033[K" << std::flush;
  }
  TProgressLine(const TProgressLine&) = delete;
  TProgressLine& operator=(const TProgressLine&) = delete;

  void Progressed(std::uint64_t done, std::uint64_t total) override {
    if (!m_show || total < kProgressFileSize) return;
    const auto now = std::chrono::steady_clock::now();
    if (m_shown && now - m_last < std::chrono::milliseconds(500)) return;
    m_last = now;
    m_shown = true;
    std::cerr << "\rReading " << m_genome << ": " << std::min<std::uint64_t>(100, done * 100 / total) << "%"
              << std::flush;
  }

 private:
  std::string m_genome;
  bool m_show;
  bool m_shown = false;
  std::chrono::steady_clock::time_point m_last;
};

void Fail(int code, const std::string& message) {
  std::cerr << "vardelo-cli: " << message << '\n';
  SetExitCode(code);
}

bool CollectPrimers(const TPcrOptions& o, std::vector<TInSilicoPrimer>& primers) {
  if (o.Primers.empty() == o.Pair.empty()) {
    Fail(2, "pcr: give either --primers FILE or --pair UPPER LOWER");
    return false;
  }
  if (!o.Pair.empty()) {
    primers = {{"upper", o.Pair[0]}, {"lower", o.Pair[1]}};
    for (TInSilicoPrimer& primer : primers) {
      for (char& c : primer.Sequence) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (const auto problem = PrimerProblem(primer, o.Rules.SeedLength)) {
        Fail(2, "pcr: " + *problem);
        return false;
      }
    }
    return true;
  }
  try {
    primers = ReadPrimerFile(o.Primers, o.Rules.SeedLength);
  } catch (const TFileError& e) {
    Fail(1, e.what());
    return false;
  }
  return true;
}

void RunPcr(const TPcrOptions& o) {
  if (const auto problem = CheckBindingRules(o.Rules)) {
    Fail(2, "pcr: " + *problem);
    return;
  }
  TPcrReport report{o.Genome, {}, o.Rules, o.Conditions(), {}};
  if (!CollectPrimers(o, report.Primers)) return;
  try {
    TInterruptGuard guard;
    TProgressLine progress(o.Genome, isatty(STDERR_FILENO) != 0);
    report.Result = RunInSilicoPcr(o.Genome, report.Primers, report.Rules, report.Conditions, &progress,
                                   &InterruptFlag());
  } catch (const TFileError& e) {
    Fail(1, e.what());
    return;
  } catch (const std::bad_alloc&) {
    Fail(1, "pcr: out of memory");
    return;
  }
  if (report.Result.Stopped) {
    Fail(kExitStopped, "pcr: stopped");
    return;
  }
  if (o.Json) {
    std::cout << PcrJson(report).dump(2) << '\n';
  } else {
    std::cout << PcrText(report);
  }
  if (!o.Bed.empty()) {
    try {
      WriteFileAtomically(o.Bed, PcrBed(report));
    } catch (const TFileError& e) {
      Fail(1, e.what());
    }
  }
}

}  // namespace

void AddPcrCommand(CLI::App& app) {
  auto options = std::make_shared<TPcrOptions>();
  CLI::App* pcr = app.add_subcommand(
      "pcr", "In-silico PCR: every site and product of a set of primers in a genome FASTA (plain or .gz)");
  pcr->add_option("GENOME", options->Genome, "Genome FASTA file, one or many records, plain or gzip")
      ->required();
  pcr->add_option("--primers", options->Primers, "Primer file: FASTA, or a table of name and sequence");
  pcr->add_option("--pair", options->Pair, "An upper and a lower primer, 5'->3'")->expected(2);
  pcr->add_option("--max-product", options->Rules.MaxProduct,
                  "Longest product in bp, end to end (default 4000)")
      ->check(CLI::Number);
  pcr->add_option("--mismatches", options->Rules.MaxMismatches, "Most mismatches of a site (default 4)")
      ->check(CLI::Number);
  pcr->add_option("--seed", options->Rules.SeedLength, "3' seed length in bases (default 12)")
      ->check(CLI::Number);
  pcr->add_option("--max-sites", options->Rules.MaxSitesPerPrimer,
                  "Most sites one primer collects; past it the primer is named (default 100000)")
      ->check(CLI::Number);
  pcr->add_flag("--json", options->Json, "Machine-readable output with unrounded values");
  pcr->add_option("--bed", options->Bed, "Write the products as BED to this file");
  AddConcentrationOptions(*pcr, *options);
  AddTmOptions(*pcr, *options);
  pcr->callback([options] { RunPcr(*options); });
}

}  // namespace vardelo::cli
