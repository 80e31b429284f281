// Builds saved games shaped like those of the Conquests edition (Complete,
// 1.22): the "CIV3" header with its "BIC " header, the save's own rules block,
// then the game data with 32 players, the unit run and the cities. Fields are
// placed at the offsets the game writes them to, given here as plain numbers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "builder/game_builder.h"

namespace mirevane::build {

// What one player's record says of its dealings with player `other`.
struct ConquestsRelation {
  int other = 0;
  std::uint8_t atWar = 0;    // nonzero: at war
  std::uint8_t embassy = 0;  // nonzero: this player has an embassy with `other`
  std::int32_t goldPaid = 0;       // gold per turn paid to `other`
  std::int32_t contact = 0;        // bit 0: met; the other bits are the game's own
  std::int32_t treaties = 0;       // bit 0 peace, bit 1 right of passage, bit 2 mutual protection
  std::uint32_t alliedAgainst = 0;  // bit j: allied with player j against `other`
  std::int32_t embargo = 0;        // nonzero: a trade embargo against `other`
};

struct ConquestsPlayer {
  std::int32_t raceIndex = -1;     // -1: no civilization
  std::int32_t researchTech = -1;  // -1: none
  std::int32_t gold = 0;           // the game keeps gold in two int32 that add up
  std::int32_t goldMore = 0;
  std::int32_t government = 0;  // index into GOVT
  std::int32_t era = 0;         // index into ERAS
  std::int32_t units = 0;
  std::int32_t cities = 0;
  std::vector<ConquestsRelation> relations{};  // entries for other players; the rest 0
  // The record area after the LEAD record: 32 deal lists (the first with
  // this many 12-byte entries), three int16 arrays and the array of the city
  // holding each small wonder, one entry per building (-1: none); without
  // it, 60 zero bytes.
  std::optional<std::vector<std::int32_t>> smallWonderCities{};
  std::int32_t firstDealEntries = 0;
};

struct ConquestsUnit {
  std::int32_t coordA = 0;
  std::int32_t coordB = 0;
  std::int32_t ownerSlot = 0;
  std::int32_t unitType = 0;
  std::int32_t unitLevel = 1;
  bool withIdls = true;  // the 56-byte IDLS block after the record
};

struct ConquestsBuilding {
  std::int32_t builtYear = 0;  // < 0: BC
  std::int32_t builder = -1;   // the player who built it; -1: not built
};

struct ConquestsCity {
  std::string nameField{};  // the 24-byte name field as it stands: name, NUL, left-overs
  std::optional<std::int32_t> id{};  // at + 8; its place among the cities unless set
  std::int16_t coordA = 0;
  std::int16_t coordB = 0;
  std::int8_t ownerSlot = 0;
  std::int32_t productionStored = 0;
  std::int32_t projectIndex = 0;
  std::int32_t projectKind = 0;                // 1: building, else unit type
  std::int32_t shieldsPerTurn = 0;             // + 364: before waste
  std::int32_t waste = 0;                      // + 496
  std::int32_t citizens = 1;                   // CTZN records before the BINF block
  bool staleBinf = false;                      // a stale "BINF" copy inside the first citizen's data
  std::vector<ConquestsBuilding> buildings{};  // BINF entries 0, 1, ...
  // The BITM block's bytes after the BINF entries (bit k: building k stands);
  // none: the city has no BITM block.
  std::optional<std::string> standing{};
};

// One tile of the world map: its fields at their places in the 212-byte tile.
struct ConquestsTile {
  std::int8_t owner = 0;           // + 9: player slot, 0: nobody
  std::int16_t city = -1;          // + 30: city id
  std::int16_t continent = 0;      // + 34
  std::uint8_t terrain = 0xDD;     // + 57: ocean over ocean
  std::uint32_t explored = 0;      // + 84: bit k, player k
  std::int32_t resource = -1;      // + 12
};

// The world map: the second WRLD record (height at + 12, width at + 32), the
// third, and the tiles at its tag + 60, row by row as given.
struct ConquestsWorld {
  std::int32_t height = 0;
  std::int32_t width = 0;
  std::vector<ConquestsTile> tiles;
  int misplacedTile = -1;  // this tile's first tag is not "TILE"
};

// The bytes of a BITM block in which exactly the buildings `standing` stand.
std::string StandingBits(std::initializer_list<int> standing);
// One civilization's values in one turn of the HIST record.
struct ConquestsHistoryValues {
  std::int32_t slot = 0;
  std::int32_t power = 0;
  std::int32_t score = 0;
  std::int32_t culture = 0;
  std::int32_t victoryPoints = 0;  // written only in a game with victory locations
};

struct ConquestsHistoryTurn {
  std::int32_t turn = 0;
  std::int32_t year = -4000;
  std::vector<ConquestsHistoryValues> civilizations{};
  // The civilization count written for the turn; civilizations.size() unless set.
  std::optional<std::int32_t> countField{};
};

// Where the builder put things, for tests to compare with what a reader finds.
struct ConquestsSave {
  Image image;
  Offset rulesStart = 0;     // the save's own rules block
  Offset gameDataStart = 0;  // "GAME"
  std::vector<Offset> playerLeads, units, cities, binfs, staleBinfs;
  Offset history = -1;      // "HIST"; -1: none written
  Offset techBitmaps = -1;  // the first technology's bitmap; -1: none written
  Offset wonderCities = -1;  // the great wonders' cities; -1: none written
  Offset firstTile = -1;     // the world map's first tile; -1: none written
};

class ConquestsSaveBuilder {
 public:
  ConquestsSaveBuilder();
  // Bytes placed in the rules block after its 736-byte header: a scenario's
  // own rules sections (a rules file as the rules builder makes it will do).
  ConquestsSaveBuilder& OwnRules(std::string rules);
  // The rules' own LEAD section at the end of the rules block, as scenario
  // saves hold it.
  ConquestsSaveBuilder& ScenarioLead();
  // The tag at the start of the rules block ("BICQ" by default) and the
  // version's major number (12 by default).
  ConquestsSaveBuilder& RulesBlockTag(std::string tag);
  ConquestsSaveBuilder& VersionMajor(std::int32_t major);
  // The rules block length at 38 points this many bytes past "GAME".
  ConquestsSaveBuilder& MisplaceGameData(std::int32_t bytes);
  ConquestsSaveBuilder& Player(int slot, const ConquestsPlayer& player);
  // Adds to the relations of the player at `slot` (set with Player first).
  ConquestsSaveBuilder& Relation(int slot, const ConquestsRelation& relation);
  // Bytes in the game data before the first player, between players 5 and 6,
  // and after the unit run.
  ConquestsSaveBuilder& TextBeforePlayers(std::string bytes);
  ConquestsSaveBuilder& TextAmongPlayers(std::string bytes);
  ConquestsSaveBuilder& TextAfterUnits(std::string bytes);
  ConquestsSaveBuilder& AddUnit(const ConquestsUnit& unit);
  ConquestsSaveBuilder& AddCity(const ConquestsCity& city);
  // GAME + 17: the option bits (2: accelerated production, 32: victory
  // locations); + 24: the
  // difficulty level; + 80: the human players, bit k for player k.
  ConquestsSaveBuilder& Options(std::uint8_t options);
  ConquestsSaveBuilder& Difficulty(std::int32_t level);
  ConquestsSaveBuilder& HumanPlayers(std::uint32_t bits);
  // + 84: the players still in the game, bit k for player k.
  ConquestsSaveBuilder& InGame(std::uint32_t slots);
  // The technologies known, one bitmap per technology (bit k: player k), in
  // a GAME record long enough for them after `continents` continent words,
  // and a WRLD record with that continent count after the GAME record.
  ConquestsSaveBuilder& KnownTechs(std::vector<std::uint32_t> bitmaps, std::int16_t continents = 3);
  // After the technology bitmaps (KnownTechs), one int32 per building, the
  // id of the city holding that great wonder (-1: none), then one byte per
  // building, 1 when it was ever built.
  ConquestsSaveBuilder& GreatWonders(std::vector<std::int32_t> cities, std::vector<std::uint8_t> everBuilt);
  // The world map after the first WRLD record (which it writes, with no
  // continents unless KnownTechs gives them).
  ConquestsSaveBuilder& World(ConquestsWorld world);
  // The unit count at GAME + 32; the number of units added unless set.
  ConquestsSaveBuilder& UnitCount(std::int32_t count);
  // The HIST record after the cities: the bitmap of slots at + 8, then the
  // turns, each with a victory points column when the options say so; then
  // the next section's tag. The turn count at + 4 is the number of turns
  // unless set with HistoryTurnCount.
  ConquestsSaveBuilder& History(std::uint32_t slots, std::vector<ConquestsHistoryTurn> turns);
  ConquestsSaveBuilder& HistoryTurnCount(std::int32_t count);
  ConquestsSave Build() const;

 private:
  std::string ownRules_, rulesTag_ = "BICQ", before_, among_, afterUnits_;
  bool scenarioLead_ = false;
  std::int32_t versionMajor_ = 12;
  std::int32_t misplaced_ = 0;
  bool countSet_ = false;
  std::int32_t unitCount_ = 0;
  std::uint8_t options_ = 0;
  std::int32_t difficulty_ = 0;
  std::uint32_t humanPlayers_ = 0;
  std::uint32_t inGame_ = 0;
  bool withWorld_ = false;
  std::int16_t continents_ = 0;
  std::vector<std::uint32_t> knownTechs_;
  std::optional<ConquestsWorld> map_;
  std::vector<std::int32_t> wonderCities_;
  std::vector<std::uint8_t> wonderEverBuilt_;
  std::vector<ConquestsPlayer> players_;
  std::vector<ConquestsUnit> units_;
  std::vector<ConquestsCity> cities_;
  bool withHistory_ = false;
  std::uint32_t historySlots_ = 0;
  std::vector<ConquestsHistoryTurn> history_;
  std::optional<std::int32_t> historyTurnCount_;
};

// A 24-byte city name field: the name, its NUL, then what an earlier, longer
// name left behind.
std::string ConquestsNameField(std::string_view name, std::string_view leftovers = "");

// A UNIT text of the game's record length with the given owner, as stale
// copies of units stand in the game data: "UNIT", 472, and the owner at +28.
std::string StrayUnit(std::int32_t owner);

}  // namespace mirevane::build
