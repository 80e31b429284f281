// What a city's project needs, in shields, as the city's owner pays for it.
//
// Rules files of the original edition and of Play the World store every cost
// in tens of shields. The Conquests edition's rules store a building's cost in
// tens and a unit type's in shields. In a Conquests game every computer
// player pays a price scaled by the game's difficulty level: a building needs
// cost x f, a unit max(1, shields x f / 10), where f is the level's cost
// factor (a human player's city pays f = 10); accelerated production halves
// every price.
#pragma once

#include <cstdint>
#include <optional>

#include "core/game_records.h"
#include "core/rules.h"

namespace mirevane {

// The price factor of a human player, in tenths.
inline constexpr std::int32_t kHumanCostFactor = 10;

// What a project needs. `projectKind` 1 is a building, anything else a unit
// type; fails with "List index out of bounds (%d)" when `projectIndex` lies
// outside its table. Games of the original edition need ten times the table's
// cost, in wrapping 32-bit arithmetic, whoever builds.
std::int32_t ProductionNeeded(const RulesTables& rules, const GameRecords& records, std::int32_t projectKind,
                              std::int32_t projectIndex, std::int32_t ownerSlot);

// Turns until a project of `needed` shields is done with `stored` shields
// stored and `netPerTurn` more each turn: 1 when the stored shields reach it
// already, else the shields missing divided by the rate, rounded up. None when
// it never completes: a rate of 0 or less, or a project that needs nothing
// (Wealth, a building of cost 0).
std::optional<std::int32_t> TurnsLeft(std::int32_t stored, std::int32_t needed, std::int32_t netPerTurn);

// The cost factor, in tenths, that player `ownerSlot` pays in a Conquests
// game: 10 for a human player, the difficulty level's factor for a computer
// player (10 when the game's level is not in the rules).
std::int32_t CostFactorOf(const RulesTables& rules, const GameSettings& game, std::int32_t ownerSlot);

}  // namespace mirevane
