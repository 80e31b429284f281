// A small Conquests game for the Rivals and Technologies pages of both
// windows and their page data: slot 1 Romans (human, 105 gold unless told),
// 2 Greeks, 3 Celts out of the game, 4 Gauls; Alphabet and Writing (needs
// Alphabet) of the Ancient Times, Currency of the Middle Ages.
#pragma once

#include <cstdint>

#include "reports/rivals.h"

namespace mirevane::test {

// `humans`: the bitmap of human players.
RivalsData RivalsGame(std::int32_t romanGold = 105, std::uint32_t humans = 0b10);

}  // namespace mirevane::test
