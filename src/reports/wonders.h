// The Wonders page of a Conquests game: every great wonder of the rules,
// built (where, whose now, who built it and when), in progress (each city
// building it, how far it has got and how many turns it needs), or not
// started (who could start it); then the small wonders each civilization
// holds. Built from the game when first asked for; every text in the entries
// is UTF-8, ready to show.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/code_page.h"
#include "core/game_records.h"
#include "core/rules.h"
#include "core/text.h"

namespace mirevane {

// What the page says for a game of the original edition.
inline constexpr std::string_view kWondersNotRead = "The saved games of this edition are not read for wonders";
inline constexpr std::string_view kNoWondersInRules = "The game's rules hold no wonders";
inline constexpr std::string_view kNoWonderCities =
    "The saved game ends before the great wonders' cities: which stand is not shown";
inline constexpr std::string_view kCityGone = "city gone";
inline constexpr std::string_view kNever = "never";
// The mark of the human player's own cities in the race.
inline constexpr std::string_view kOwnCityMark = "*";

struct BuiltWonder {
  Text wonder;
  std::optional<Text> city;          // none: the city is gone
  std::optional<Text> owner;         // the city's owner now
  std::optional<Text> builtBy;       // none: not recorded (or the city is gone)
  std::optional<std::int32_t> year;  // negative: before Christ
  bool obsolete = false;             // its owner knows the technology that makes it obsolete
};

// One city building a great wonder.
struct WonderRacer {
  Text wonder;
  Text civilization;
  Text city;
  bool human = false;  // the human player's own city
  bool inGame = true;  // its civilization is still in the game
  std::int32_t stored = 0;
  std::int32_t needed = 0;                     // the price for its owner
  std::optional<std::int32_t> shieldsPerTurn;  // net; none when the record ends before the rate
  std::optional<std::int32_t> turnsLeft;       // none: never
  // The human player's city while a rival will finish first: that rival's
  // turns and names.
  bool raceLost = false;
  std::optional<std::int32_t> rivalTurns;
  Text rivalCivilization;
  Text rivalCity;
};

struct UnstartedWonder {
  Text wonder;
  // The civilizations in the game that know its required technology; none
  // when the technologies known were not read.
  std::optional<std::vector<Text>> canBuild;
};

struct HeldSmallWonder {
  Text wonder;
  Text owner;
  Text city;
};

struct WonderEntries {
  bool recorded = false;          // false: the game's edition is not read for wonders
  bool holdersRead = false;       // false: the save ends before the great wonders' cities
  std::int64_t greatWonders = 0;  // in the rules
  std::int64_t smallWonders = 0;
  std::vector<BuiltWonder> built;           // rules order
  std::vector<WonderRacer> inProgress;      // rules order, each wonder's cities by turns left
  std::vector<UnstartedWonder> notStarted;  // rules order
  std::vector<HeldSmallWonder> small;       // by civilization in player order, then rules order
  // Where a player's record of its small wonders disagrees with the cities'
  // own buildings, which win.
  std::vector<Text> disagreements;
  Lines outsideRules;  // the indices outside their rules tables, once each
};

// Never fails: names outside the rules read "?".
WonderEntries BuildWonderEntries(std::string_view image, const GameRecords& records, const RulesTables& rules,
                                 const CodePage& codePage);

// The page: the great wonders built, in progress and not started, then the
// small wonders, each part in aligned columns.
Lines WondersLines(const WonderEntries& entries);

// "1225 BC", "370 AD".
Text YearName(std::int32_t year);

}  // namespace mirevane
