#include "cli/searchsettings.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/configfile.h"
#include "cli/documentinput.h"
#include "cli/tmconditions.h"
#include "search/readparameters.h"
#include "settings/inifile.h"
#include "settings/profilevalues.h"
#include "settings/searchparameters.h"
#include "settings/settingskeys.h"

namespace vardelo::cli {

namespace {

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

}  // namespace

std::optional<std::string> SearchConfigPath(const std::string& params) {
  if (!params.empty()) {
    if (const std::string problem = InputProblem(params); !problem.empty()) {
      Fail(params, problem);
      return std::nullopt;
    }
    return params;
  }
  std::string found = FindConfig();
  if (found.empty()) {
    Warn("Config.ini not found beside the program nor in VARDELO_HOME; the built-in defaults are used");
  }
  return found;
}

namespace {

bool SameKey(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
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

}  // namespace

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
  TSpecificitySettings specificity = params.Specificity();
  if (const auto taken = SetSpecificityKey(specificity, key, value)) {
    if (!*taken) {
      UsageError("--set " + setting + ": not a value the key takes");
      return false;
    }
    params.SetSpecificity(std::move(specificity));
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

}  // namespace vardelo::cli
