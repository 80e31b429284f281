// The editions of the game's files and the one place that tells them apart.
//
// The original edition's saves are read as they always were: records found by
// their tags anywhere in the image (core/records.h). A save of the Conquests
// edition (Complete, 1.22) is a structured file:
//   0    "CIV3"
//   30   "BIC " and an int32 header length H (524)
//   38   int32 L, the length of the save's own rules block
//   38 + H                the rules block: "BICQ" (or "BICX"), "VER#", and at
//                         block + 24 the version's major number 12, + 28 its minor
//   38 + H + L            the game data, starting "GAME"
// Every offset in this file is counted from the first byte of a tag; integers
// are little-endian and signed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/image.h"
#include "core/records.h"
#include "core/rules.h"

namespace mirevane {

enum class Edition { Original, Conquests };

// How a city's building entry says that the city has the building.
enum class BuiltTest {
  PresencePositive,  // the int32 is greater than 0
  NotMinusOne,       // the int32 (the player who built it) is not -1
};

// What the editions' CITY and BINF records differ in, as named values.
struct RecordLayout {
  Edition edition;
  Offset cityName;             // name field, from the CITY tag
  std::int64_t cityNameWidth;  // bytes in the name field
  bool cityNameEndsAtNul;      // the bytes after the first NUL are no part of the name
  Offset binfFirstEntry;       // entry k at binfFirstEntry + binfEntrySize k
  Offset binfEntrySize;
  Offset binfBuiltYear;  // int32 in an entry
  Offset binfPresence;   // int32 in an entry, read through `builtTest`
  BuiltTest builtTest;
};

// The original edition: exactly the offsets of core/records.h.
inline constexpr RecordLayout kOriginalLayout{Edition::Original,
                                              kCityName,
                                              kCityNameWidth,
                                              false,
                                              kBinfFirstEntry,
                                              kBinfEntrySize,
                                              kBinfBuiltYear,
                                              kBinfPresence,
                                              BuiltTest::PresencePositive};

namespace conquests {

// File header
inline constexpr std::string_view kSaveTag = "CIV3";  // at 0
inline constexpr Offset kBicTagAt = 30;               // "BIC "
inline constexpr std::string_view kBicTag = "BIC ";
inline constexpr Offset kBicHeaderLengthAt = 34;   // int32 H
inline constexpr Offset kBicHeaderStart = 38;      // rules block at 38 + H
inline constexpr Offset kRulesBlockLengthAt = 38;  // int32 L; game data at block + L
// Rules block (the save's own rules; a rules file starts the same way)
inline constexpr std::string_view kRulesTagQ = "BICQ";  // at block + 0
inline constexpr std::string_view kRulesTagX = "BICX";  // at block + 0
inline constexpr Offset kVersionTagAt = 4;              // "VER#"
inline constexpr std::string_view kVersionTag = "VER#";
inline constexpr Offset kVersionMajorAt = 24;  // int32
inline constexpr std::int32_t kVersionMajor = 12;
// Game data
inline constexpr std::string_view kGameTag = "GAME";
inline constexpr Offset kGameUnitCount = 32;      // int32, units in the unit run
inline constexpr Offset kGameOptions = 17;        // byte of game options, bits below
inline constexpr Offset kGameDifficulty = 24;     // int32, index into the rules' DIFF records
inline constexpr Offset kGameHumanPlayers = 80;   // int32, bit k: player k is human
inline constexpr Offset kGamePlayersInGame = 84;  // int32, bit k: player k is still in the game
// The technologies known: one uint32 per TECH record of the rules, in rules
// order, bit k set when player k knows it, from GAME + 856 + 4 C, where C is
// the continent count of the WRLD record that follows the GAME record.
inline constexpr Offset kGameTechBitmaps = 856;
inline constexpr Offset kTechBitmapSize = 4;  // bytes per technology
inline constexpr Offset kContinentSize = 4;   // bytes per continent before the bitmaps
inline constexpr std::uint8_t kOptionAcceleratedProduction = 2;
inline constexpr std::uint8_t kOptionVictoryLocations = 32;
// WRLD, the world's record after GAME
inline constexpr std::string_view kWorldTag = "WRLD";
inline constexpr Offset kWorldContinents = 8;  // int16, the number of continents
// Every record: tag, int32 data length, data
inline constexpr Offset kRecordLength = 4;  // int32 data length
inline constexpr Offset kRecordData = 8;    // first data byte
// LEAD (a player)
inline constexpr std::int32_t kLeadLength = 5532;
inline constexpr Offset kLeadNumber = 8;        // int32, the player's number 0..31
inline constexpr Offset kLeadGold = 48;         // int32, gold; the player's gold is the sum of
inline constexpr Offset kLeadGoldMore = 52;     //   both int32
inline constexpr Offset kLeadGovernment = 140;  // int32, index into the rules' GOVT records
inline constexpr Offset kLeadEra = 224;         // int32, index into the rules' ERAS records
inline constexpr Offset kLeadUnits = 376;       // int32, units the player fields
inline constexpr Offset kLeadCities = 384;      // int32, cities the player holds
// A player's dealings with every other player: arrays of 32 entries, entry k
// for player k.
inline constexpr Offset kLeadAtWar = 3356;       // uint8, nonzero: at war with k
inline constexpr Offset kLeadEmbassies = 3388;   // uint8, nonzero: this player has an embassy with k
inline constexpr Offset kLeadGoldPaid = 3612;    // int32, gold per turn this player pays k
inline constexpr Offset kLeadContact = 3740;     // int32, bit 0: has met k (other bits not read)
inline constexpr Offset kLeadTreaties = 3868;    // int32, kTreaty... bits with k
inline constexpr Offset kLeadAlliances = 3996;   // int32, bit j: allied with player j against k
inline constexpr Offset kLeadEmbargoes = 4124;   // int32, nonzero: a trade embargo against k
inline constexpr std::int32_t kContactMet = 1;
inline constexpr std::int32_t kTreatyPeace = 1;
inline constexpr std::int32_t kTreatyRightOfPassage = 2;
inline constexpr std::int32_t kTreatyMutualProtection = 4;
// UNIT, then usually an IDLS block
inline constexpr std::int32_t kUnitLength = 472;
inline constexpr std::string_view kIdlsTag = "IDLS";
inline constexpr Offset kIdlsBlockSize = 56;
// CITY
inline constexpr Offset kCityId = 8;                // int32, the city's number; what other records name it by
inline constexpr Offset kCityShieldsPerTurn = 364;  // int32, shields a turn before waste
inline constexpr Offset kCityWaste = 496;           // int32, shields a turn lost to waste
inline constexpr Offset kCityName = 392;  // after "CITY" and a length at 384
inline constexpr std::int64_t kCityNameWidth = 24;
inline constexpr Offset kPopdAt = 540;  // "POPD"
inline constexpr std::string_view kPopdTag = "POPD";
inline constexpr Offset kCitizenCount = 552;  // int32
inline constexpr Offset kFirstCitizen = 556;  // CTZN records, then BINF
inline constexpr std::string_view kCitizenTag = "CTZN";
// BINF block: its entry count, then entries of the year as before and the
// player who built it, -1: none
inline constexpr Offset kBinfEntryCount = 8;  // int32, from the BINF tag
inline constexpr Offset kBinfBuilder = 4;     // int32 in an entry
// Right after the last BINF entry, the buildings that stand in the city now:
// "BITM", an int32 byte count, then the bytes; bit k of byte k / 8 is
// building k. An entry whose building was sold, destroyed or lost when the
// city changed hands keeps its builder but loses its bit.
inline constexpr std::string_view kBitmTag = "BITM";
inline constexpr Offset kBitmLength = 4;  // int32, from the BITM tag
inline constexpr Offset kBitmBytes = 8;
// TECH record: the name field is 32 bytes, other text follows it
inline constexpr std::int64_t kTechNameWidth = 32;

}  // namespace conquests

inline constexpr RecordLayout kConquestsLayout{
    Edition::Conquests, conquests::kCityName,    conquests::kCityNameWidth, true, kBinfFirstEntry, kBinfEntrySize,
    kBinfBuiltYear,     conquests::kBinfBuilder, BuiltTest::NotMinusOne};

const RecordLayout& LayoutOf(Edition edition);

// What the edition test found in a save image. For the original edition the
// two offsets are 0; for Conquests the save's own rules block is
// [rulesStart, gameDataStart) and "GAME" stands at gameDataStart.
struct SaveEdition {
  Edition kind = Edition::Original;
  Offset rulesStart = 0;
  Offset gameDataStart = 0;
};

// Conquests when the image starts "CIV3", holds "BIC " at 30, a rules block
// starting "BICQ" or "BICX" with "VER#" and major version 12, and "GAME" where
// the block ends; the original edition for everything else.
SaveEdition DetectSaveEdition(std::string_view image);

// The edition of a rules file: Conquests when it starts "BICX" or "BICQ" with
// "VER#" and major version 12. Its sections read at the same offsets either way.
Edition DetectRulesEdition(std::string_view rulesImage);

// The save's own rules block when it holds a "BLDG" section: the rules the
// game is played with. None for the original edition and for a Conquests save
// played with the game's default rules.
std::optional<std::string_view> SaveRulesBlock(std::string_view image, const SaveEdition& edition);

// The four tables a save is played with: with its own rules block, each table
// from that block where it holds the section and from `defaults` where it does
// not; without one, `defaults` as they are.
RulesTables RulesForSave(std::string_view image, const SaveEdition& edition, const RulesTables& defaults);

}  // namespace mirevane
