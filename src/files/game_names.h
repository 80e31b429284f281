// The names of the game's files and folders, and of the viewer's settings
// file: the one place that spells them. They are written in the letter case
// the game uses; every lookup matches them in any case.
#pragma once

#include <string_view>

namespace mirevane {

// The file that marks a folder as the game's own.
inline constexpr std::string_view kGameMarkerFile = "civ3id.mb";
// The rules of the original edition, beside the game's program.
inline constexpr std::string_view kRulesFileName = "civ3mod.bic";
// The editions' own folders in the game's folder, and the default rules of
// the Conquests edition, in that folder or beside civ3mod.bic.
inline constexpr std::string_view kConquestsFolderName = "Conquests";
inline constexpr std::string_view kPlayTheWorldFolderName = "civ3PTW";
inline constexpr std::string_view kConquestsRulesFileName = "conquests.biq";
// The autosave folder below an edition's folder: Saves/Auto/.
inline constexpr std::string_view kSavesFolderName = "Saves";
inline constexpr std::string_view kAutoFolderName = "Auto";
// The ending of a saved game's name.
inline constexpr std::string_view kSaveExtension = ".sav";

// The viewer's settings file.
inline constexpr std::string_view kSettingsFileName = "mirevane.ini";

}  // namespace mirevane
