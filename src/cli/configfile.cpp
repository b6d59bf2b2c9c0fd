#include "cli/configfile.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "fileio/fileio.h"
#include "settings/settingskeys.h"

namespace vardelo::cli {

std::string FindConfig() {
  namespace fs = std::filesystem;
  std::vector<fs::path> dirs;
  if (const char* home = std::getenv("VARDELO_HOME"); home != nullptr && *home != '\0')
    dirs.emplace_back(home);
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) dirs.push_back(self.parent_path());
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
    dirs.push_back(fs::path(config) / "vardelo");
  } else if (const char* user = std::getenv("HOME"); user != nullptr && *user != '\0') {
    dirs.push_back(fs::path(user) / ".config" / "vardelo");
  }
  if (!ec) dirs.push_back(self.parent_path() / ".." / "share" / "vardelo");
  for (const fs::path& dir : dirs) {
    const fs::path config = dir / settings::kConfigFileName;
    if (RegularFileExists(config.string())) return config.string();
  }
  return {};
}

}  // namespace vardelo::cli
