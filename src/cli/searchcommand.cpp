#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

#include "cli/commands.h"

namespace vardelo::cli {

void AddSearchCommand(CLI::App& app) {
  auto path = std::make_shared<std::string>();
  CLI::App* search = app.add_subcommand("search", "Search primer pairs on a sequence or project file");
  search->add_option("FILE", *path, "Sequence file or project file (.vdp)")->required();
  search->callback([=] {
    std::cerr << "vardelo-cli: search: not implemented yet\n";
    SetExitCode(1);
  });
}

}  // namespace vardelo::cli
