#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vardelo {

// The main window's commands that the document window and the sequence editor show in their menus
// too. The action's object name is MainCommandName(command).
enum class TMainCommand : std::uint8_t {
  FileNew,
  FileOpen,
  FileOpenLocation,
  PrinterSetup,
  FileExit,
  Options,
  Help,
  About,
};

inline constexpr std::array<std::string_view, 8> kMainCommandNames{
    "FileNew",  "FileOpen", "FileOpenLocation", "PrinterSetup",
    "FileExit", "Options",  "HelpAction",       "AboutAction"};

constexpr std::size_t kMainCommandCount = kMainCommandNames.size();

constexpr std::string_view MainCommandName(TMainCommand command) {
  return kMainCommandNames[static_cast<std::size_t>(command)];
}

}  // namespace vardelo
