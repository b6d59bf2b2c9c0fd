#include <unistd.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/advicereport.h"
#include "cli/commands.h"
#include "cli/configfile.h"
#include "cli/documentinput.h"
#include "cli/output.h"
#include "cli/searchreport.h"
#include "cli/searchsession.h"
#include "cli/searchsettings.h"
#include "cli/tmconditions.h"
#include "document/primermolinfo.h"
#include "fileio/fileio.h"
#include "richtext/richtextfile.h"
#include "search/nopairs.h"
#include "search/primerpairlist.h"
#include "search/readparameters.h"
#include "search/searchadvisor.h"
#include "search/searchsetup.h"
#include "search/specificitycheck.h"
#include "settings/inifile.h"
#include "settings/profilevalues.h"
#include "settings/searchparameters.h"
#include "settings/settingskeys.h"

namespace vardelo::cli {

namespace {

struct TSearchOptions {
  std::string Path;
  std::string Params;
  std::string Region;
  std::vector<std::string> Sets;
  std::string FixedUpper;
  std::string FixedLower;
  std::string Log;
  std::string Pairs;
  bool Json = false;
  bool Advise = false;
  std::optional<int> Threads;
  std::string Specificity;
};

// "START-STOP", 1-based and inclusive.
std::optional<std::pair<std::int32_t, std::int32_t>> ParseRegion(const std::string& text) {
  const auto dash = text.find('-', 1);
  if (dash == std::string::npos) return std::nullopt;
  const auto start = ParseProfileInteger(std::string_view(text).substr(0, dash));
  const auto stop = ParseProfileInteger(std::string_view(text).substr(dash + 1));
  if (!start || !stop || *start < 1 || *stop < *start) return std::nullopt;
  return std::make_pair(*start, *stop);
}

// --fixed-upper / --fixed-lower: a 5'->3' primer text (a custom primer) or POS:LEN on the sequence,
// POS being the leftmost base of an upper primer and the 5' end of a lower one, as the lists show it.
bool ApplyFixedPrimer(const std::string& given, bool upper, TPrimerMolInfo& doc) {
  const std::string option = upper ? "--fixed-upper " : "--fixed-lower ";
  if (const auto colon = given.find(':'); colon != std::string::npos) {
    const auto pos = ParseProfileInteger(std::string_view(given).substr(0, colon));
    const auto len = ParseProfileInteger(std::string_view(given).substr(colon + 1));
    if (!pos || !len) {
      UsageError(option + given + ": expected POS:LEN or a primer sequence");
      return false;
    }
    const std::int64_t leftmost = upper ? std::int64_t{*pos} : std::int64_t{*pos} - *len + 1;
    if (*len < 10 || *len > 100 || leftmost < 1 || leftmost + *len - 1 > doc.SeqLength()) {
      UsageError(option + given + ": a primer of 10 to 100 bases within 1.." +
                 std::to_string(doc.SeqLength()));
      return false;
    }
    const auto left = static_cast<std::int32_t>(leftmost);
    if (upper) {
      doc.SetUpperPrimer(true, left, *len, {});
    } else {
      doc.SetLowerPrimer(true, left, *len, {});
    }
    return true;
  }
  std::string text = given;
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (text.empty() || text.find_first_not_of("ACGT") != std::string::npos) {
    UsageError(option + given + ": Check primer sequence!");
    return false;
  }
  if (text.size() < 15) {
    UsageError(option + given + ": Primer should be at least 15 bp!");
    return false;
  }
  const auto length = static_cast<std::int32_t>(text.size());
  if (upper) {
    doc.SetUpperPrimer(true, -1, length, text);
  } else {
    // The document holds a lower primer as it reads on the complementary strand (3'->5').
    doc.SetLowerPrimer(true, -1, length, std::string(text.rbegin(), text.rend()));
  }
  return true;
}

void RunSearch(const TSearchOptions& o) {
  if (!o.FixedUpper.empty() && !o.FixedLower.empty()) {
    return UsageError("only one primer can be fixed: --fixed-upper or --fixed-lower");
  }
  if (!CheckOutputPath(o.Log, "--log") || !CheckOutputPath(o.Pairs, "--pairs")) return;
  std::optional<std::pair<std::int32_t, std::int32_t>> region;
  if (!o.Region.empty() && !(region = ParseRegion(o.Region))) {
    return UsageError("--region " + o.Region + ": expected START-STOP with 1 <= START <= STOP");
  }
  const std::optional<std::string> found = SearchConfigPath(o.Params);
  if (!found) return;
  const std::string& configPath = *found;
  const IniFile config(configPath);

  TPrimerMolInfo doc;
  if (!OpenDocument(o.Path, doc)) return;
  const bool project = IsProjectFile(doc.FileName());

  // As a document window takes its parameters on opening.
  TSearchParameters params;
  if (!configPath.empty() && !config.SectionExists(settings::kSectionDIDUrized)) {
    Warn(configPath + " has no section [DIDUrized]; the built-in defaults are used");
  }
  LoadConfigParameters(params, config, doc);
  if (project) LoadProjectParameters(params, doc);
  if (region) {
    if (region->second > doc.SeqLength()) {
      return UsageError("--region " + o.Region + ": the sequence has " + std::to_string(doc.SeqLength()) +
                        " bases");
    }
    params.SetRegionsFromSelection(region->first, region->second - region->first);
  } else if (!project) {
    params.SetRegionsFromSelection(1, doc.SeqLength() - 1);
  }
  TSearchCountLimits limits = ReadCountLimits(config);
  {
    IniFile analysis(config);
    const TIniUpdate inMemory(analysis);  // never committed: the configuration stays as it is
    for (const std::string& setting : o.Sets) {
      if (!ApplySetting(setting, params, limits, analysis)) return;
    }
    ApplyAnalysisSettings(analysis, doc);
  }
  if (!o.Specificity.empty()) {
    TSpecificitySettings specificity = params.Specificity();
    specificity.Checked = true;
    specificity.Genome = o.Specificity;
    params.SetSpecificity(std::move(specificity));
  }
  if (!o.FixedUpper.empty() && !ApplyFixedPrimer(o.FixedUpper, true, doc)) return;
  if (!o.FixedLower.empty() && !ApplyFixedPrimer(o.FixedLower, false, doc)) return;

  TSearchSession session(settings::Read(config, settings::kAppversion), isatty(STDERR_FILENO) != 0);
  TSearchOutcome outcome;
  outcome.FileName = doc.FileName();
  outcome.SequenceLength = doc.SeqLength();
  outcome.PrimerCountLimit = limits.PrimerCountLimit;
  outcome.PrimerPairCountLimit = limits.PrimerPairCountLimit;
  // The document is not read for its sequence again: the search takes it over.
  TSearchInput input = TakeParameters(params, doc, limits);
  input.Threads = o.Threads ? *o.Threads : ReadSearchThreads(config);
  outcome.Params = input.Params;
  if (const auto problem = SpecificityProblem(input)) {
    std::cerr << "vardelo-cli: " << *problem << '\n';
    return SetExitCode(1);
  }
  std::unique_ptr<TSearchAdvisor> advisor;
  // The advice keeps to the cores the search may use.
  if (o.Advise) advisor = std::make_unique<TSearchAdvisor>(input, input.Threads);
  if (!session.Run(std::move(input), advisor.get())) return Fail(o.Path, "search failed: " + session.Error());
  outcome.Reports = session.Reports();
  outcome.Pairs = &session.Pairs();
  outcome.Canceled = session.Canceled();
  // The advice follows a search that ran to its end; Ctrl+C during it drops the advice only.
  bool advised = false;
  if (advisor && !outcome.Canceled) {
    advised = session.Advise(*advisor);
    if (!advised && !session.Error().empty()) return Fail(o.Path, "advice failed: " + session.Error());
    if (!advised) Warn("the advice was stopped");
  }

  if (o.Json) {
    nlohmann::ordered_json out = OutcomeJson(outcome);
    nlohmann::ordered_json applied = nlohmann::ordered_json::object();
    for (const std::string& key : params.Keys()) applied[key] = params.Value(key);
    out["parameters"] = applied;
    // How every Tm of the output was computed.
    const auto method = static_cast<std::size_t>(doc.TmMethod());
    nlohmann::ordered_json tm = {
        {"method", method < std::size(kTmMethodNames) ? nlohmann::ordered_json(kTmMethodNames[method])
                                                      : nlohmann::ordered_json(method)},
        {"na_mM", doc.NaConc()},
        {"dna_nM", doc.DNAConc()}};
    if (doc.TmMethod() == TTmMethod::SantaLucia) {
      tm["mg_mM"] = doc.MgConc();
      tm["dntp_mM"] = doc.DNTPConc();
      tm["salt_model"] = SaltModelToken(doc.SaltModel());
    }
    out["tm"] = tm;
    if (advised) {
      out["advice"] = AdviceJson(*advisor);
      out["uniqueness_hint"] = UniquenessHintJson(*advisor);
    }
    // A file name need not be UTF-8; bytes that are not become U+FFFD instead of an exception.
    std::cout << out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  } else {
    std::cout << CountersText(outcome);
    if (advised) std::cout << AdviceText(*advisor, outcome.SequenceLength);
    if (session.Pairs().Count() > 0) {
      std::cout << PairsText(session.Pairs());
    } else if (!outcome.Canceled) {
      std::cout << kNoPrimerPairsText << '\n';
    }
  }
  std::cout.flush();
  try {
    if (!o.Pairs.empty()) WriteFileAtomically(o.Pairs, PairsTsv(session.Pairs()));
    if (!o.Log.empty()) SaveRichTextFile(o.Log, session.Log().Document());
  } catch (const TFileError& error) {
    return Fail(error.Path(), error.Reason());
  }
  // The shell's convention for a command ended by Ctrl+C.
  if (outcome.Canceled || (advisor && !advised)) SetExitCode(130);
}

}  // namespace

void AddSearchCommand(CLI::App& app) {
  auto o = std::make_shared<TSearchOptions>();
  CLI::App* search = app.add_subcommand(
      "search",
      "Search primer pairs on a sequence or project file with the parameters of Config.ini (or --params), "
      "a project's own parameters for a .vdp");
  search->add_option("FILE", o->Path, "Sequence file or project file (.vdp)")->required();
  search->add_option("--params", o->Params,
                     "INI file whose [DIDUrized], [Repeats] and [Uniqueness] "
                     "sections replace Config.ini's");
  search->add_option("--region", o->Region,
                     "Search region START-STOP (1-based, inclusive); default the "
                     "whole sequence, or the project's region");
  search
      ->add_option("--set", o->Sets,
                   "KEY=VALUE: one search parameter by its settings key (repeatable; "
                   "applied in order, so the panel's rules hold)")
      ->allow_extra_args(false);
  search->add_option("--fixed-upper", o->FixedUpper,
                     "Fixed upper primer: a 5'->3' sequence (custom primer) or POS:LEN (leftmost base)");
  search->add_option("--fixed-lower", o->FixedLower,
                     "Fixed lower primer: a 5'->3' sequence (custom primer) or POS:LEN (POS is its 5' end)");
  search->add_option("--log", o->Log, "Write the search log: RTF for .rtf, plain text otherwise");
  search->add_option("--pairs", o->Pairs, "Write the pair list as tab-separated values");
  search
      ->add_option("--threads", o->Threads,
                   "Threads the search uses, 0 for all cores (default: [Search] Threads of Config.ini, "
                   "all cores when missing); the results do not depend on it")
      ->check(CLI::NonNegativeNumber);
  search->add_option("--specificity", o->Specificity,
                     "Check specificity against GENOME (FASTA, plain or .gz): drop the pairs that amplify "
                     "anything else there (the same as --set CBSpecificityChecked=1 --set "
                     "SpecificityGenome=GENOME)");
  search->add_flag("--json", o->Json, "Machine-readable output: counters, pairs and parameters, unrounded");
  search->add_flag(
      "--advise", o->Advise,
      "After the counters, what relaxing each criterion that discarded candidates or pairs by one "
      "step (or switching it off) would gain; with --json an array \"advice\"");
  search->callback([o] { RunSearch(*o); });
}

}  // namespace vardelo::cli
