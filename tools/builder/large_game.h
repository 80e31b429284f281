// Large games for the benchmarks: a rules file of the size the game ships with
// and saved games of a chosen size whose cities, units and filler grow with it.
#pragma once

#include <cstdint>

#include "builder/game_builder.h"

namespace mirevane::build {

// Counts of the large rules file, close to those of the game's own rules.
inline constexpr int kLargeRaces = 32;
inline constexpr int kLargeBuildings = 80;
inline constexpr int kLargeUnitTypes = 120;
inline constexpr int kLargeTechs = 80;

// Records per MiB of a large saved game.
inline constexpr std::int64_t kLargeCitiesPerMiB = 64;
inline constexpr std::int64_t kLargeUnitsPerMiB = 1024;

// The rules every large saved game refers to.
Image LargeRules();

// A saved game of `targetBytes` bytes (at least what its records need): a
// stretch of map-like filler, the 32 LEAD records (each with a race), then
// cities with their BINF blocks and units, with filler between them. The
// filler is full of pieces of tags ("LEA", "CIT", "UNI", "BIN", "CITY"
// without marker), so that every search meets many false starts; it never
// holds a whole "LEAD", "UNIT", "BINF" or "CITY$", nor a city name.
Image LargeSave(std::int64_t targetBytes);

// The number of cities and units LargeSave puts into a game of that size.
std::int64_t LargeCityCount(std::int64_t targetBytes);
std::int64_t LargeUnitCount(std::int64_t targetBytes);

}  // namespace mirevane::build
