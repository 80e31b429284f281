// Texts every window front end shows the same: the version in the main
// window's caption and the About box (mirevane_version.h, made by CMake), and
// the two open-file dialogs' titles and filter descriptions.
#pragma once

#include <string_view>

#include "mirevane_version.h"

namespace mirevane {

inline constexpr std::string_view kSavedGameDialogTitle = "Spy on saved game";
inline constexpr std::string_view kRulesDialogTitle = "MIREVANE:  Find civ3mod.bic!";
inline constexpr std::string_view kSavedGameFilter = "Civ 3 saved games";
inline constexpr std::string_view kRulesFilter = "BIC files";

}  // namespace mirevane
