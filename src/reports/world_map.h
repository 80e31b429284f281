// The Map page of a Conquests game: every tile of the world, whose territory
// it is, the cities on it and who has explored it; and the same as text, a
// character for each block of tiles. Every text in the entries is UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/code_page.h"
#include "core/game_records.h"
#include "core/records.h"
#include "core/rules.h"
#include "core/text.h"
#include "core/world_map.h"

namespace mirevane {

// What the page says for a game of the original edition.
inline constexpr std::string_view kMapNotRead = "The saved games of this edition are not read for the map";
inline constexpr std::string_view kNoMapHeld = "The saved game holds no world map";
// The text map is at most this many columns wide unless told otherwise.
inline constexpr int kMapColumns = 80;
inline constexpr int kNarrowestMap = 10;

struct MapPlayer {
  int slot = 0;
  Text civilization;
  bool human = false;
  int colour = 0;     // 0..31: a colour number, distinct among the game's players
  char letter = '?';  // upper case, distinct among the game's players
};

struct MapCity {
  std::int32_t id = -1;
  int x = 0;  // the column and row of its tile
  int y = 0;
  Text name;
  int owner = 0;  // player slot
  int size = 0;   // citizens
};

struct MapEntries {
  bool recorded = false;           // false: the game's edition is not read for the map
  bool absent = false;             // the save holds no world map
  std::optional<Failure> failure;  // why the map could not be read (the record); none when it was
  WorldMap map;
  std::vector<MapPlayer> players;  // the players with a civilization, slot order (not the barbarians)
  std::vector<MapCity> cities;     // those standing on a tile of the map, in record order
  int human = -1;                  // the lowest human player's slot; -1: none
  Lines outsideRules;              // the indices outside their rules tables, once each
  // The colour number of every player with a civilization, also of those
  // out of the game and when the map itself cannot be read; -1: none.
  std::array<int, kLeaderSlots> colourOfSlot = [] {
    std::array<int, kLeaderSlots> none{};
    none.fill(-1);
    return none;
  }();

  bool Read() const { return recorded && !absent && !failure; }
  // The player at `slot`; none for another slot.
  const MapPlayer* PlayerAt(int slot) const;
};

MapEntries BuildMapEntries(std::string_view image, const GameRecords& records, const RulesTables& rules,
                           const CodePage& codePage);
// MapEntries::colourOfSlot alone, without reading the map: the colours the
// other pages draw the civilizations in.
std::array<int, kLeaderSlots> ColourOfSlots(std::string_view image, const GameRecords& records,
                                            const RulesTables& rules);

// The character of terrain type `type` in the JSON's terrain rows: a hex
// digit, '0' desert to 'd' ocean ('e' and 'f' for types past them).
char TerrainDigit(int type);

// The map as text at most `columns` wide (at least kNarrowestMap): each
// character a block of tiles, the blocks twice as tall in tiles as a
// character is wide, so that the world keeps its shape; then the legend.
Lines MapLines(const MapEntries& entries, int columns);

}  // namespace mirevane
