// A small Conquests game of wonders: slot 1 Romans (human), 2 Greeks, 3 Celts
// in the game, 4 Gauls out of it. Rome, Athens, Sparta and Alesia build the
// Pyramids (200 shields for everyone): Rome with 25 shields a turn net,
// Athens 10, Sparta 0, Alesia with 200 stored already; Bibracte (Gauls)
// builds the Colossus. The Hanging Gardens stand in Rome (built by the
// Greeks in 1000 BC, obsolete with Bronze Working, which the Romans know),
// the Great Library's city is gone, the Lighthouse is not started; Athens
// holds the Heroic Epic, which the Romans' record places in Rome.
#pragma once

#include <cstdint>

#include "core/image.h"

namespace mirevane::test {

// Building indices of the game's rules.
inline constexpr std::int32_t kPyramids = 1;
inline constexpr std::int32_t kHeroicEpic = 3;

// `romeStored`: the shields Rome has stored (50: six turns left).
Image WondersGame(std::int32_t romeStored = 50);
// The same rules without any wonder: every building an ordinary one.
Image GameWithoutWonders();

}  // namespace mirevane::test
