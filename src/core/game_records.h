// The records of one saved game, found once per image in the way its edition
// needs, so that rosters and reports read them without knowing the edition.
//
// Original edition: exactly the scans of core/records.h (same records, same
// order). Conquests edition, all searches from the start of the game data:
//   LEAD  the 32 players: the LEAD tags whose data length (+4) is 5532 and
//         whose int32 at +8 is the running number 0, 1, ... 31; any other
//         LEAD text (a scenario's own LEAD section, stray bytes) is passed over
//   UNIT  one run, starting at the first UNIT of data length 472 after the
//         last player's LEAD: records tag, length, data, each followed by an
//         optional 56-byte IDLS block; as many as the unit count at GAME + 32,
//         fewer when the run breaks off
//   CITY  the tags with the "CITY$" marker at +168, as in the original edition
//   HIST  the first "HIST" after the last CITY record's name (or after the players
//         when there is no city): the game's record of every turn, see
//         core/history.h
//   BINF  the block right after the city's citizens: "POPD" at +540, the
//         citizen count at +552, that many CTZN records from +556, then "BINF"
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/edition.h"
#include "core/error.h"
#include "core/history.h"
#include "core/image.h"
#include "core/records.h"

namespace mirevane {

// What a Conquests save's GAME record says of the game as a whole. A field
// that lies past the end of the image reads as none or 0.
struct GameSettings {
  std::uint8_t options = 0;                // conquests::kOption... bits
  std::optional<std::int32_t> difficulty;  // index into the rules' difficulty levels
  std::uint32_t humanPlayers = 0;          // bit k: player slot k is human
  std::uint32_t playersInGame = 0;         // bit k: player slot k is still in the game

  bool Has(std::uint8_t option) const { return (options & option) != 0; }
  bool IsHuman(int slot) const { return slot >= 0 && slot < 32 && ((humanPlayers >> slot) & 1u) != 0; }
  bool InGame(int slot) const { return slot >= 0 && slot < 32 && ((playersInGame >> slot) & 1u) != 0; }
};

// A record the viewer cannot read as the game writes it.
struct DamagedRecord {
  enum class Fault {
    EndsInside,   // the image ends inside the fields the viewer reads of it
    WrongLength,  // its data length is not the one the game writes
  };
  Fault fault = Fault::EndsInside;
  std::string_view tag;       // "CITY"
  std::int64_t index = 0;     // its place among the records of its kind, from 0
  Offset at = 0;              // where its tag stands
  std::int32_t length = 0;    // WrongLength: the data length it gives
  std::int32_t expected = 0;  // WrongLength: the one the game writes
};

struct GameRecords {
  SaveEdition edition;
  GameSettings game;               // Conquests only; all none for the original edition
  std::vector<Offset> leadTags;    // entry s: the LEAD of leader slot s; at most 32
  std::vector<Offset> cityTags;    // the CITY records, in image order
  std::vector<UnitRecord> units;   // the units, in image order
  std::optional<History> history;  // Conquests only: the save's record of every turn
  // The first damaged record: a UNIT record of the Conquests run with
  // another length or cut short before the run's count is reached, or the
  // last CITY record when the image ends inside it. What comes before it is
  // read as usual.
  std::optional<DamagedRecord> damaged;
};

// The failure a damaged record of the saved game `file` (its name, UTF-8)
// gives: "<file>: CITY record 118 at byte 2485467: the saved game ends
// inside it".
Failure RecordFailure(const DamagedRecord& record, std::string_view file);

// One building entry of a city, read the way its edition says.
struct CityBuilding {
  std::int32_t builtYear = 0;  // < 0: year BC
  bool built = false;
  // The entry's second int32: in Conquests the player who built it, -1: none.
  std::int32_t builder = -1;
};

// The GAME record's settings of a Conquests save whose game data starts at
// `gameDataStart`.
GameSettings ReadGameSettings(std::string_view image, Offset gameDataStart);

// Detects the edition and finds every record; never fails, reads nothing
// outside the image, and its work is bounded by the image size whatever the
// counts in it say.
GameRecords ReadGameRecords(std::string_view image);

// The name of the CITY record at `tag`: the original edition's 28 bytes at
// +384, trimmed (a NUL and what follows stay), or Conquests' 24 bytes at +392
// cut at the first NUL, then trimmed.
Text CityName(std::string_view image, Edition edition, Offset tag);

// ReadCity with the edition's name.
CityRecord ReadCityRecord(std::string_view image, Edition edition, Offset tag);

// The CITY record whose name field starts with `shownName` (a selector entry,
// cut at its first NUL): the first occurrence of the text with "CITY" at the
// edition's name offset before it (384, Conquests 392); in Conquests also a
// record with the "CITY$" marker whose name is exactly `shownName`. None for
// an empty text or when no occurrence qualifies.
std::optional<Offset> FindCityTagByName(std::string_view image, Edition edition, std::string_view shownName);

// The city's BINF block: the original edition's first "BINF" at or after the
// name field, Conquests' block after the citizens. None when there is none or
// the citizens' records break off.
std::optional<Offset> FindCityBuildings(std::string_view image, Edition edition, Offset cityTag);

// Entry k of a BINF block; none when it runs past the end of the image. In
// Conquests a building counts only while it still stands in the city: its
// bit in the BITM block after the entries is set (a city without that block
// keeps every building its entries name).
std::optional<CityBuilding> ReadCityBuilding(std::string_view image, Edition edition, Offset binf, std::int64_t k);

}  // namespace mirevane
