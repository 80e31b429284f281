// Texts every window front end shows the same: the version and release date
// in the main window's caption and the About box, and the two open-file dialogs' titles
// and filter descriptions.
#pragma once

#include <string_view>

namespace mirevane {

inline constexpr const char* kVersion = "0.50";
inline constexpr const char* kReleased = "December 2026";

inline constexpr std::string_view kSavedGameDialogTitle = "Spy on saved game";
inline constexpr std::string_view kRulesDialogTitle = "MIREVANE:  Find civ3mod.bic!";
inline constexpr std::string_view kSavedGameFilter = "Civ 3 saved games";
inline constexpr std::string_view kRulesFilter = "BIC files";

}  // namespace mirevane
