// A small Conquests game with a world map 60 columns wide and 120 rows high
// (taller than wide, as a text map shows it): slot 1 Romans (human), slot 2
// Greeks, slot 3 Gauls. The top-left quarter (columns below 30, rows below
// 60) is grassland of the Romans, with Roma (id 7, size 1) at column 10, row
// 20; a Greek hill at column 40, row 100; the rest is ocean. The Romans have
// explored the rows above 60, the Greeks everything.
#pragma once

#include <cstdint>

#include "builder/conquests_builder.h"

namespace mirevane::test {

inline constexpr int kMapGameWidth = 60;
inline constexpr int kMapGameHeight = 120;
inline constexpr std::int32_t kRomaId = 7;

build::ConquestsWorld MapGameWorld();
// The game with `world` as its map.
build::ConquestsSaveBuilder MapGame(build::ConquestsWorld world = MapGameWorld());

}  // namespace mirevane::test
