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
#include "cli/searchreport.h"
#include "cli/searchsession.h"
#include "cli/tmconditions.h"
#include "document/primermolinfo.h"
#include "fileio/fileio.h"
#include "richtext/richtextfile.h"
#include "search/nopairs.h"
#include "search/primerpairlist.h"
#include "search/readparameters.h"
#include "search/searchadvisor.h"
#include "search/searchsetup.h"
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
};

constexpr std::string_view kCountLimitKeys[] = {settings::kPrimerCountLimit.Key,
                                                settings::kPrimerPairCountLimit.Key};

// The [Analyse] keys --set takes as well: the Tm method and its conditions, with their bounds.
struct TAnalysisKey {
  std::string_view Key;
  bool Integer;
  double Low, High;
};
constexpr TAnalysisKey kAnalysisKeys[] = {
    {settings::kTmMethod.Key, true, 0, std::size(kTmMethodNames) - 1},
    {settings::kDocumentNaConc.Key, true, kNaConcBounds.Low, kNaConcBounds.High},
    {settings::kDNAConc.Key, true, kDNAConcBounds.Low, kDNAConcBounds.High},
    {settings::kMgConc.Key, false, kMgConcBounds.Low, kMgConcBounds.High},
    {settings::kDNTPConc.Key, false, kDNTPConcBounds.Low, kDNTPConcBounds.High},
    {settings::kSaltModel.Key, true, 0, std::size(kSaltModelNames) - 1},
};

void UsageError(const std::string& message) {
  std::cerr << "vardelo-cli: " << message << '\n';
  SetExitCode(2);
}

void Warn(const std::string& message) { std::cerr << "vardelo-cli: warning: " << message << '\n'; }

bool SameKey(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// "START-STOP", 1-based and inclusive.
std::optional<std::pair<std::int32_t, std::int32_t>> ParseRegion(const std::string& text) {
  const auto dash = text.find('-', 1);
  if (dash == std::string::npos) return std::nullopt;
  const auto start = ParseProfileInteger(std::string_view(text).substr(0, dash));
  const auto stop = ParseProfileInteger(std::string_view(text).substr(dash + 1));
  if (!start || !stop || *start < 1 || *stop < *start) return std::nullopt;
  return std::make_pair(*start, *stop);
}

std::string KnownKeys(const TSearchParameters& params) {
  std::string text;
  std::size_t width = 0;
  std::vector<std::string> keys = params.Keys();
  keys.insert(keys.end(), std::begin(kCountLimitKeys), std::end(kCountLimitKeys));
  for (const TAnalysisKey& key : kAnalysisKeys) keys.emplace_back(key.Key);
  for (const std::string& key : keys) {
    if (width + key.size() > 96) {
      text += '\n';
      width = 0;
    }
    text += "  " + key;
    width += key.size() + 2;
  }
  return text;
}

// One --set: through the model, so bounds and rules hold; the count limits are the configuration's;
// an [Analyse] key goes to `analysis`, a copy of the configuration held in memory.
bool ApplySetting(const std::string& setting, TSearchParameters& params, TSearchCountLimits& limits,
                  IniFile& analysis) {
  const auto equals = setting.find('=');
  if (equals == std::string::npos || equals == 0) {
    UsageError("--set " + setting + ": expected KEY=VALUE");
    return false;
  }
  const std::string key = setting.substr(0, equals);
  const std::string value = setting.substr(equals + 1);
  for (const TAnalysisKey& analysisKey : kAnalysisKeys) {
    if (!SameKey(key, analysisKey.Key)) continue;
    const auto number = ParseProfileFloat(value, '.');
    if (!number || !(*number >= analysisKey.Low && *number <= analysisKey.High) ||
        (analysisKey.Integer && *number != static_cast<double>(static_cast<std::int64_t>(*number)))) {
      UsageError("--set " + setting + ": expected " + (analysisKey.Integer ? "a whole number" : "a number") +
                 " from " + FormatProfileFloat(analysisKey.Low, '.') + " to " +
                 FormatProfileFloat(analysisKey.High, '.'));
      return false;
    }
    if (analysisKey.Integer) {
      analysis.WriteInteger(settings::kSectionAnalyse, analysisKey.Key, static_cast<std::int32_t>(*number));
    } else {
      analysis.WriteFloat(settings::kSectionAnalyse, analysisKey.Key, *number);
    }
    return true;
  }
  for (const std::string_view limitKey : kCountLimitKeys) {
    if (!SameKey(key, limitKey)) continue;
    // As the configuration's reader takes it: a limit below 1 is 1.
    const auto parsed = ParseProfileInteger(value);
    if (!parsed) Warn("--set " + setting + ": not a whole number; 1 is used");
    const std::int32_t limit = std::max(parsed.value_or(1), 1);
    if (parsed && *parsed != limit) Warn("--set " + setting + ": " + std::to_string(limit) + " is used");
    (limitKey == kCountLimitKeys[0] ? limits.PrimerCountLimit : limits.PrimerPairCountLimit) = limit;
    return true;
  }
  if (!params.IsKnownKey(key)) {
    UsageError("--set " + setting + ": unknown key. Known keys:\n" + KnownKeys(params));
    return false;
  }
  if (!params.SetFromText(key, value)) {
    const TParamInfo& info = TSearchParameters::Info(key);
    if (info.IsNumeric()) {
      Warn("--set " + setting + ": not a number; the lower bound " + params.Text(key) + " is used");
    } else {
      Warn("--set " + setting + ": expected 1, 0, true, false, on or off; left at " + params.Text(key));
    }
  } else if (const auto number = ParseProfileFloat(value, '.');
             number && TSearchParameters::Info(key).IsNumeric() && *number != params.Value(key)) {
    Warn("--set " + setting + ": " + key + " is " + params.Text(key) + " (bounds " +
         FormatProfileFloat(params.LowBound(key), '.') + " .. " +
         FormatProfileFloat(params.HighBound(key), '.') + ")");
  }
  return true;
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

// A file the command will write: refused before the search when it cannot be placed.
bool CheckOutputPath(const std::string& path, const std::string& option) {
  namespace fs = std::filesystem;
  if (path.empty()) return true;
  std::error_code ec;
  const fs::path target(path);
  const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (fs::is_directory(target, ec) || !fs::is_directory(parent, ec)) {
    UsageError(option + " " + path + ": cannot be written there");
    return false;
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
  std::string configPath = o.Params;
  if (!configPath.empty()) {
    if (const std::string problem = InputProblem(configPath); !problem.empty())
      return Fail(configPath, problem);
  } else {
    configPath = FindConfig();
    if (configPath.empty()) {
      Warn("Config.ini not found beside the program nor in VARDELO_HOME; the built-in defaults are used");
    }
  }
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
  if (!o.FixedUpper.empty() && !ApplyFixedPrimer(o.FixedUpper, true, doc)) return;
  if (!o.FixedLower.empty() && !ApplyFixedPrimer(o.FixedLower, false, doc)) return;

  TSearchSession session(settings::Read(config, settings::kAppversion), isatty(STDERR_FILENO) != 0);
  TSearchOutcome outcome;
  outcome.FileName = doc.FileName();
  outcome.SequenceLength = doc.SeqLength();
  outcome.PrimerCountLimit = limits.PrimerCountLimit;
  outcome.PrimerPairCountLimit = limits.PrimerPairCountLimit;
  TSearchInput input = ReadParameters(params, doc, limits);
  input.Threads = o.Threads ? *o.Threads : ReadSearchThreads(config);
  outcome.Params = input.Params;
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
    if (advised) std::cout << AdviceText(*advisor, doc.SeqLength());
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
  search->add_flag("--json", o->Json, "Machine-readable output: counters, pairs and parameters, unrounded");
  search->add_flag(
      "--advise", o->Advise,
      "After the counters, what relaxing each criterion that discarded candidates or pairs by one "
      "step (or switching it off) would gain; with --json an array \"advice\"");
  search->callback([o] { RunSearch(*o); });
}

}  // namespace vardelo::cli
