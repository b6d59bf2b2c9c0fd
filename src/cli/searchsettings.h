#pragma once

#include <optional>
#include <string>

namespace vardelo {
class IniFile;
class TSearchParameters;
struct TSearchCountLimits;
}  // namespace vardelo

namespace vardelo::cli {

// "vardelo-cli: MESSAGE" on stderr; the exit code becomes 2.
void UsageError(const std::string& message);
// "vardelo-cli: warning: MESSAGE" on stderr.
void Warn(const std::string& message);

// A file a command will write, refused (usage error) before the work when it cannot be placed there;
// an empty path passes.
bool CheckOutputPath(const std::string& path, const std::string& option);

// The configuration a search or batch reads: `params` (--params) when given, else Config.ini where
// FindConfig finds it (a warning and "" when none: the built-in defaults). Nothing, after a message
// and exit code 1, when `params` cannot be read.
std::optional<std::string> SearchConfigPath(const std::string& params);

// One --set KEY=VALUE of search and batch: through the parameter model, so bounds and rules hold; the
// count limits into `limits`; an [Analyse] key (Tm method and conditions) into `analysis`, a copy of
// the configuration held in memory. False (after a usage error) for an unknown key or a bad value.
bool ApplySetting(const std::string& setting, TSearchParameters& params, TSearchCountLimits& limits,
                  IniFile& analysis);

}  // namespace vardelo::cli
