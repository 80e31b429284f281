// The code page of one game, judged from its own names (core/code_page_detection.h).
#pragma once

#include <string_view>

#include "core/game_records.h"
#include "core/rules.h"

namespace mirevane {

// The converter name of the code page the game's names were most likely
// written in: its cities' names, and the civilization, leader, building,
// unit type, technology, government, era and difficulty names of the rules
// it is read with. "windows-1252" unless the names say clearly otherwise.
std::string_view DetectGameCodePage(std::string_view image, const GameRecords& records, const RulesTables& rules);

}  // namespace mirevane
