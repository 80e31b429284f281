/*
 * Turns a Conquests save into the entries of the Map page and draws the same world as text.
 * BuildMapEntries reads the players first, then the map, then the cities, because a city is placed
 * through the tile that names it; MapLines works from the finished entries alone. Colours and
 * letters are handed out in slot order, and ColourOfSlots goes through the same ReadPlayers, so
 * both give a slot the same colour number.
 */
#include "reports/world_map.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>

#include "core/edition.h"
#include "core/records.h"
#include "core/wonders.h"
#include "reports/report_parts.h"

namespace mirevane {

using namespace conquests;

namespace {

constexpr int kColours = 32;

// The text map's character for each terrain type; none is a letter, which
// stand for civilizations.
constexpr std::array<char, kTerrainTypes> kTerrainMarks = {':', '-', '.', '_', ';', '+', '^',
                                                           '%', '&', '"', '!', '~', '=', ' '};
constexpr std::array<std::string_view, kTerrainTypes> kTerrainNames = {
    "desert", "plains", "grassland", "tundra",  "flood plain", "hills", "mountains",
    "forest", "jungle", "marsh",     "volcano", "coast",       "sea",   "ocean"};
constexpr char kUnknownTerrainMark = '?';

char TerrainMark(int type) {
  // The range check comes before the cast: a negative type cast to size_t would index far past the
  // table.
  return type >= 0 && type < kTerrainTypes ? kTerrainMarks[static_cast<std::size_t>(type)] : kUnknownTerrainMark;
}

// A colour number no earlier player has: the civilization's own, else its
// second, else the lowest free one.
int ColourFor(const RulesTables& rules, std::int32_t race, std::array<bool, kColours>& taken) {
  // Candidates in order of preference. With usual 5 and unique 9, a player gets 5, or 9 if 5 is
  // taken, or the lowest free number if both are. A race outside the table has no wishes of its
  // own and goes straight to the lowest free one.
  std::vector<std::int32_t> wished;
  if (race >= 0 && static_cast<std::size_t>(race) < rules.raceColours.size()) {
    wished = {rules.raceColours[static_cast<std::size_t>(race)].usual,
              rules.raceColours[static_cast<std::size_t>(race)].unique};
  }
  for (int c = 0; c < kColours; ++c) wished.push_back(c);
  for (const std::int32_t c : wished) {
    // The table's numbers come from the save's rules, so they are checked against the range before
    // they index `taken`.
    if (c >= 0 && c < kColours && !taken[static_cast<std::size_t>(c)]) {
      taken[static_cast<std::size_t>(c)] = true;
      return c;
    }
  }
  return 0;  // more than 32 players cannot be
}

// A letter no earlier player has: the first of the name's letters that is
// free, else the first free letter of the alphabet.
char LetterFor(std::string_view name, std::array<bool, 26>& taken) {
  std::string wished;
  for (const char c : name) {
    if (std::isalpha(static_cast<unsigned char>(c))) wished.push_back(static_cast<char>(std::toupper(c)));
  }
  // The alphabet follows the name's own letters, so after Rome has R, Russia gets U, and a name
  // whose letters are all taken still gets the first free one.
  for (char c = 'A'; c <= 'Z'; ++c) wished.push_back(c);
  for (const char c : wished) {
    // Only A to Z has a place in `taken`; anything else that isalpha let through is passed over
    // here.
    if (c < 'A' || c > 'Z' || taken[static_cast<std::size_t>(c - 'A')]) continue;
    taken[static_cast<std::size_t>(c - 'A')] = true;
    return c;
  }
  // Reached once all 26 letters are given out: further players share the question mark.
  return '?';
}

// Walks the slots upwards, so where two players wish for the same colour or letter the lower slot
// gets it. Changing the order would change the colours on every page that uses them.
std::vector<MapPlayer> ReadPlayers(std::string_view image, const GameRecords& records, const RulesTables& rules,
                                   RulesLookups& names) {
  std::vector<MapPlayer> players;
  std::array<bool, kColours> colours{};
  std::array<bool, 26> letters{};
  // Slot 0 is the barbarians': a tile's owner 0 is nobody.
  for (std::size_t slot = 1; slot < records.leadTags.size(); ++slot) {
    const LeadRecord lead = ReadLead(image, records.leadTags[slot]);
    // A slot without a civilization is left out before it can use up a colour or a letter.
    if (lead.raceIndex < 0) continue;
    MapPlayer player;
    player.slot = static_cast<int>(slot);
    player.civilization = names.Name(rules.races, lead.raceIndex);
    player.human = records.game.IsHuman(player.slot);
    player.colour = ColourFor(rules, lead.raceIndex, colours);
    player.letter = LetterFor(player.civilization, letters);
    players.push_back(std::move(player));
  }
  return players;
}

// The count is read only where the expected tag stands; a missing tag, an unreadable number or a
// negative one all give 0.
int CitySize(std::string_view image, Offset cityTag) {
  if (!BytesAre(image, cityTag + kPopdAt, kPopdTag)) return 0;
  return std::max(0, ReadInt32(image, cityTag + kCitizenCount).value_or(0));
}

// The cities whose tiles name them, placed on those tiles.
std::vector<MapCity> ReadCities(std::string_view image, const GameRecords& records, const WorldMap& map,
                                const CodePage& codePage) {
  std::map<std::int32_t, std::size_t> tileOfCity;
  for (std::size_t i = 0; i < map.tiles.size(); ++i) {
    // try_emplace keeps the first tile when several name the same city.
    if (map.tiles[i].city >= 0) tileOfCity.try_emplace(map.tiles[i].city, i);
  }
  std::vector<MapCity> cities;
  for (const Offset tag : records.cityTags) {
    const std::optional<std::int32_t> id = ReadCityId(image, tag);
    const auto tile = id ? tileOfCity.find(*id) : tileOfCity.end();
    // Skips a record with no readable id, one whose id no tile names, and one whose tile an
    // earlier record has already used up.
    if (tile == tileOfCity.end()) continue;
    const CityRecord record = ReadCityRecord(image, Edition::Conquests, tag);
    cities.push_back({*id, map.ColumnOf(tile->second), map.RowOf(tile->second), ShownLine(record.name, codePage),
                      record.ownerSlot, CitySize(image, tag)});
    tileOfCity.erase(tile);  // a second record of the same id is a stale copy
  }
  return cities;
}

// The most common of `counts`' keys; `fallback` when it is empty.
template <class Key>
Key MostCommon(const std::map<Key, int>& counts, Key fallback) {
  // The comparison is strict and the keys come in ascending order, so a tie goes to the lowest
  // key: counts {1: 3, 4: 3} give 1.
  int best = 0;
  for (const auto& [key, count] : counts) {
    if (count > best) {
      best = count;
      fallback = key;
    }
  }
  return fallback;
}

}  // namespace

const MapPlayer* MapEntries::PlayerAt(int slot) const {
  for (const MapPlayer& player : players) {
    if (player.slot == slot) return &player;
  }
  return nullptr;
}

std::array<int, kLeaderSlots> ColourOfSlots(std::string_view image, const GameRecords& records,
                                            const RulesTables& rules) {
  // A default MapEntries supplies the array filled with -1, so slots without a civilization, and
  // games of another edition, keep that value.
  std::array<int, kLeaderSlots> colours = MapEntries{}.colourOfSlot;
  if (records.edition.kind != Edition::Conquests) return colours;
  const CodePage names;  // the colours need no name read right
  RulesLookups lookups(names);
  for (const MapPlayer& player : ReadPlayers(image, records, rules, lookups)) {
    colours[static_cast<std::size_t>(player.slot)] = player.colour;
  }
  return colours;
}

MapEntries BuildMapEntries(std::string_view image, const GameRecords& records, const RulesTables& rules,
                           const CodePage& codePage) {
  MapEntries entries;
  if (records.edition.kind != Edition::Conquests) return entries;
  entries.recorded = true;
  RulesLookups names(codePage);
  entries.players = ReadPlayers(image, records, rules, names);
  // Taken after ReadPlayers, whose name lookups go through `names`.
  entries.outsideRules = names.Outside();
  // Filled before the map is read and before players are dropped, so the colours stay even if
  // either leaves `players` shorter.
  for (const MapPlayer& player : entries.players) {
    entries.colourOfSlot[static_cast<std::size_t>(player.slot)] = player.colour;
  }
  MapRead read = ReadWorldMap(image, records.edition.gameDataStart);
  if (!read.map) {
    // Without a map there is nobody to list, but `colourOfSlot` stays filled for its other users.
    entries.players.clear();
    entries.absent = read.absent;
    entries.failure = std::move(read.failure);
    return entries;
  }
  entries.map = std::move(*read.map);
  entries.cities = ReadCities(image, records, entries.map, codePage);
  // A civilization out of the game has a place on the map only while a tile
  // or a city still names it.
  std::array<bool, 32> named{};
  for (const MapTile& tile : entries.map.tiles) {
    // Owner 0 is nobody, and the upper bound keeps a stray owner number from indexing past the
    // array.
    if (tile.owner > 0 && tile.owner < 32) named[static_cast<std::size_t>(tile.owner)] = true;
  }
  for (const MapCity& city : entries.cities) {
    if (city.owner > 0 && city.owner < 32) named[static_cast<std::size_t>(city.owner)] = true;
  }
  // This has to follow the reading of tiles and cities, since `named` is complete only then.
  std::erase_if(entries.players, [&](const MapPlayer& player) {
    return !records.game.InGame(player.slot) && !named[static_cast<std::size_t>(player.slot)];
  });
  // The players are in slot order, so the first human found has the lowest slot.
  for (const MapPlayer& player : entries.players) {
    if (player.human) {
      entries.human = player.slot;
      break;
    }
  }
  return entries;
}

// The mask keeps the index inside the sixteen digits whatever the type: 13 gives 'd', -1 gives
// 'f'.
char TerrainDigit(int type) { return "0123456789abcdef"[type & 0xf]; }

Lines MapLines(const MapEntries& entries, int columns) {
  if (!entries.recorded) return {Text(kMapNotRead)};
  if (entries.failure) return {"The map cannot be shown: " + entries.failure->message};
  if (entries.absent) return {Text(kNoMapHeld)};
  const WorldMap& map = entries.map;
  // The lower bound also keeps the division below away from zero and negative widths.
  columns = std::max(columns, kNarrowestMap);
  // A character is about twice as tall as it is wide, and a row of tiles half
  // as tall as a column is wide: a block is four times as many rows as columns.
  const double across = std::max(1.0, static_cast<double>(map.width) / columns);
  const double down = 4 * across;
  // A map 160 wide and 160 high in 80 columns has blocks of 2 by 8, giving 80 characters by 20
  // lines. A map narrower than `columns` is not stretched: `across` stays 1.
  const int textWidth = static_cast<int>(std::ceil(map.width / across));
  const int textHeight = std::max(1, static_cast<int>(std::ceil(map.height / down)));
  std::map<int, std::int32_t> cityOwner;  // tile index -> owner
  for (const MapCity& city : entries.cities) {
    if (const MapTile* tile = map.At(city.x, city.y)) {
      // Keyed by the tile's index in `map.tiles`, which the block loop computes in the same way
      // from the tile pointer.
      cityOwner[static_cast<int>(tile - map.tiles.data())] = city.owner;
    }
  }
  const auto letter = [&](int slot, bool city) -> char {
    const MapPlayer* player = entries.PlayerAt(slot);
    // An owner that is not among the players is drawn as a question mark and gets no line in the
    // legend.
    if (!player) return '?';
    return city ? player->letter : static_cast<char>(std::tolower(player->letter));
  };
  // In this map and the next only the keys matter: they choose which legend lines are written.
  std::map<int, int> terrainsUsed;
  std::map<int, bool> playersUsed;
  Lines lines;
  for (int row = 0; row < textHeight; ++row) {
    Text line;
    const int y0 = static_cast<int>(row * down);
    // The end is computed like the next line's start, so the blocks neither overlap nor leave rows
    // out; the last one is cut at the map's edge.
    const int y1 = std::min(map.height, static_cast<int>((row + 1) * down));
    for (int col = 0; col < textWidth; ++col) {
      const int x0 = static_cast<int>(col * across);
      const int x1 = std::min(map.width, std::max(x0 + 1, static_cast<int>((col + 1) * across)));
      std::map<int, int> owners, terrains;
      int city = 0;
      for (int y = y0; y < y1; ++y) {
        // Visits only positions where x + y is even. With x0 = 3 and y = 4 the sum is odd, so the
        // row starts at x = 4 and then goes on in steps of 2.
        for (int x = x0 + ((x0 + y) % 2); x < x1; x += 2) {
          const MapTile* tile = map.At(x, y);
          if (!tile) continue;
          const auto found = cityOwner.find(static_cast<int>(tile - map.tiles.data()));
          // The first city met decides for the block. Owner 0 is stored as -1, which marks the
          // city as found but fails the test for a capital letter, so such a block shows its
          // territory or terrain.
          if (found != cityOwner.end() && city == 0) city = found->second == 0 ? -1 : found->second;
          if (tile->owner > 0) ++owners[tile->owner];
          ++terrains[tile->TerrainType()];
        }
      }
      // A city outranks territory and territory outranks terrain, so a lone city stays visible in
      // a large block.
      if (city > 0) {
        line.push_back(letter(city, true));
        playersUsed[city] = true;
      } else if (!owners.empty()) {
        const int owner = MostCommon(owners, 0);
        line.push_back(letter(owner, false));
        playersUsed.try_emplace(owner, false);
      } else {
        // Ocean stands in for a block in which no tile was found.
        const int terrain = MostCommon(terrains, static_cast<int>(Terrain::Ocean));
        line.push_back(TerrainMark(terrain));
        terrainsUsed[terrain] = 1;
      }
    }
    lines.push_back(std::move(line));
  }
  lines.emplace_back();
  lines.push_back("Civilizations (capital letter: a city; small letter: territory):");
  for (const MapPlayer& player : entries.players) {
    if (!playersUsed.contains(player.slot)) continue;
    lines.push_back("  " + Text(1, player.letter) + " " + Text(1, static_cast<char>(std::tolower(player.letter))) +
                    "  " + player.civilization + (player.human ? " (human)" : ""));
  }
  lines.push_back("Terrain:");
  for (const auto& [terrain, used] : terrainsUsed) {
    const std::string_view name =
        terrain >= 0 && terrain < kTerrainTypes ? kTerrainNames[static_cast<std::size_t>(terrain)] : "unknown";
    lines.push_back("  '" + Text(1, TerrainMark(terrain)) + "'  " + Text(name));
  }
  return lines;
}

}  // namespace mirevane
