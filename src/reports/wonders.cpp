/*
 * Reads the players, cities and known technologies of a Conquests game into one Game, derives the
 * page's wonder entries from it, and lays those entries out as indented text tables.
 * BuildWonderEntries fills the Game first, because the great and small wonder passes resolve
 * owners by slot, cities by id and technologies by bit from what it holds. Great wonders come from
 * the save's table of holders joined with what each city is building; small wonders come from the
 * cities' own building entries, checked against each player's record. The line functions work from
 * the finished WonderEntries alone and never return to the image.
 */
#include "reports/wonders.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

#include "core/code_page.h"
#include "core/edition.h"
#include "core/production.h"
#include "core/records.h"
#include "core/standing.h"
#include "core/wonders.h"
#include "reports/report_parts.h"

namespace mirevane {
namespace {

constexpr std::string_view kUnknown = "?";
constexpr std::string_view kNone = "none";
constexpr std::string_view kNoOne = "no one";
constexpr std::string_view kOutOfGame = "out of the game";

// A player slot as the page names it.
struct Player {
  Text name{kUnknown};
  bool civilization = false;  // the slot has a race
  bool inGame = false;
  bool human = false;
};

// A city of the game as the page needs it.
struct City {
  Offset tag = 0;
  std::int32_t id = kNoCity;
  std::int32_t owner = -1;
  Text name;
};

// What the builder reads once for every part of the page.
struct Game {
  // The image and the three references are borrowed, so whatever the caller passed in must outlive
  // the Game.
  std::string_view image;
  const GameRecords& records;
  const RulesTables& rules;
  const CodePage& codePage;
  std::array<Player, kLeaderSlots> players{};
  std::vector<City> cities{};
  std::unordered_map<std::int32_t, std::size_t> cityById{};  // the first city of each id
  std::optional<std::vector<std::uint32_t>> known{};         // technology t: bit k, player k knows it
  RulesLookups names{codePage};

  // A slot outside the table gives a shared placeholder named "?" with every flag false, so
  // callers can pass a city's owner as read, even -1, without checking it first.
  const Player& PlayerAt(std::int32_t slot) const {
    static const Player kNobody;
    return slot >= 0 && slot < kLeaderSlots ? players[static_cast<std::size_t>(slot)] : kNobody;
  }
  // Gives false, not an error, when the bitmaps were not read or either index is out of range. A
  // technology of -1 is therefore known by nobody, which keeps a wonder without an obsoleting
  // technology from being marked obsolete.
  bool Knows(std::int32_t slot, std::int32_t tech) const {
    if (!known || tech < 0 || static_cast<std::size_t>(tech) >= known->size()) return false;
    if (slot < 0 || slot >= kLeaderSlots) return false;
    // A bitmap of 10 (binary 1010) means that slots 1 and 3 know the technology.
    return (((*known)[static_cast<std::size_t>(tech)] >> slot) & 1u) != 0;
  }
  // The pointer leads into `cities`, so it holds only while that vector is left unchanged. Null
  // when no city has the id.
  const City* CityWithId(std::int32_t id) const {
    const auto found = cityById.find(id);
    return found == cityById.end() ? nullptr : &cities[found->second];
  }
  Text BuildingName(std::int64_t k) const { return ShownLine(TrimText(rules.buildings.Name(k)), codePage); }
};

// Slots past the save's last leader record keep the default Player: no race, not in the game,
// named "?".
void ReadPlayers(Game& game) {
  const GameSettings& settings = game.records.game;
  for (std::size_t slot = 0; slot < game.records.leadTags.size() && slot < game.players.size(); ++slot) {
    const LeadRecord lead = ReadLead(game.image, game.records.leadTags[slot]);
    Player& player = game.players[slot];
    player.civilization = lead.raceIndex >= 0;
    player.name = game.names.Name(game.rules.races, lead.raceIndex);
    player.inGame = settings.InGame(static_cast<int>(slot));
    player.human = settings.IsHuman(static_cast<int>(slot));
  }
}

void ReadCities(Game& game) {
  game.cities.reserve(game.records.cityTags.size());
  for (const Offset tag : game.records.cityTags) {
    const CityRecord record = ReadCityRecord(game.image, Edition::Conquests, tag);
    // A city whose id cannot be read stays in the list with kNoCity. It still counts as a builder
    // or holder, but cannot be found by id.
    City city{tag, ReadCityId(game.image, tag).value_or(kNoCity), record.ownerSlot,
              ShownLine(record.name, game.codePage)};
    // Must run before the push_back: the current size is the position this city is about to take.
    // try_emplace leaves an earlier city with the same id in place.
    if (city.id != kNoCity) game.cityById.try_emplace(city.id, game.cities.size());
    game.cities.push_back(std::move(city));
  }
}

// Building k's entry in the city's buildings; none without one.
std::optional<CityBuilding> EntryOf(const Game& game, const City& city, std::int64_t k) {
  const std::optional<Offset> binf = FindCityBuildings(game.image, Edition::Conquests, city.tag);
  if (!binf) return std::nullopt;
  return ReadCityBuilding(game.image, Edition::Conquests, *binf, k);
}

// Joins two sources: the holder's id says where the wonder stands, and that city's own building
// entry says who built it and when. When the id is kNoCity or matches no city, only the wonder's
// name is filled in, and BuiltLines shows such an entry as a city gone.
BuiltWonder Built(const Game& game, std::int64_t k, std::int32_t cityId) {
  BuiltWonder built;
  built.wonder = game.BuildingName(k);
  const City* city = cityId == kNoCity ? nullptr : game.CityWithId(cityId);
  if (!city) return built;
  built.city = city->name;
  built.owner = game.PlayerAt(city->owner).name;
  // A builder of -1 means none is recorded. The year is then left out as well, so both cells read
  // "?".
  if (const std::optional<CityBuilding> entry = EntryOf(game, *city, k); entry && entry->builder != -1) {
    built.builtBy = game.PlayerAt(entry->builder).name;
    built.year = entry->builtYear;
  }
  // Goes by the city's present owner, not the builder: after a capture, the new owner's
  // technologies decide.
  built.obsolete = game.Knows(city->owner, game.rules.TraitsOf(k).obsoleteTech);
  return built;
}

// Fewer turns first; never last; then by civilization and city.
bool Sooner(const WonderRacer& a, const WonderRacer& b) {
  const auto key = [](const WonderRacer& r) { return r.turnsLeft.value_or(INT32_MAX); };
  const auto never = [](const WonderRacer& r) { return !r.turnsLeft.has_value(); };
  // When just one of the two never finishes, a goes first exactly when b is that one. Turns of 8,
  // none and 3 sort as 3, 8, none.
  if (never(a) != never(b)) return never(b);
  if (key(a) != key(b)) return key(a) < key(b);
  if (a.civilization != b.civilization) return a.civilization < b.civilization;
  return a.city < b.city;
}

WonderRacer Racer(const Game& game, std::int64_t k, const City& city, const CityRecord& record) {
  WonderRacer racer;
  racer.wonder = game.BuildingName(k);
  const Player& owner = game.PlayerAt(city.owner);
  racer.civilization = owner.name;
  racer.city = city.name;
  racer.human = owner.human;
  racer.inGame = owner.inGame;
  racer.stored = record.productionStored;
  // The price is worked out for the city's owner, so two civilizations may need different amounts
  // for the same wonder.
  racer.needed =
      ProductionNeeded(game.rules, game.records, kProjectIsBuilding, static_cast<std::int32_t>(k), city.owner);
  const std::optional<CityRate> rate = ReadCityRate(game.image, city.tag);
  if (rate) racer.shieldsPerTurn = rate->Net();
  // An unread rate counts as 0 shields here, while shieldsPerTurn itself stays empty so that the
  // table shows "?" and not a made-up 0.
  racer.turnsLeft = TurnsLeft(racer.stored, racer.needed, racer.shieldsPerTurn.value_or(0));
  return racer;
}

// Marks the human player's cities that a rival in the game beats: fewer
// turns left than the human city's, a tie is not lost.
void MarkLostRaces(std::vector<WonderRacer>& race) {
  // First finds the fastest rival, then compares each human city with it. With human cities at 5,
  // 7 and 9 turns, a rival at 7 and a civilization out of the game at 2, the best is 7 and only
  // the city at 9 is marked.
  const WonderRacer* best = nullptr;
  for (const WonderRacer& racer : race) {
    if (racer.human || !racer.inGame || !racer.turnsLeft) continue;
    // The strict comparison keeps the first of equal rivals. The caller has already sorted the
    // list, so that is the first by civilization, then by city.
    if (!best || *racer.turnsLeft < *best->turnsLeft) best = &racer;
  }
  // With no rival able to finish, no race is lost, not even by a human city that never finishes.
  if (!best) return;
  for (WonderRacer& racer : race) {
    // A human city without a turn count is marked as soon as some rival can finish. Only human
    // racers are written to, so `best`, which points at a rival in this same list, stays
    // unchanged.
    if (!racer.human || (racer.turnsLeft && *racer.turnsLeft <= *best->turnsLeft)) continue;
    racer.raceLost = true;
    racer.rivalTurns = best->turnsLeft;
    racer.rivalCivilization = best->civilization;
    racer.rivalCity = best->city;
  }
}

UnstartedWonder Unstarted(const Game& game, std::int64_t k) {
  UnstartedWonder wonder;
  wonder.wonder = game.BuildingName(k);
  // Leaves canBuild unset, which means "not known" and is shown as "?". An empty list means that
  // no civilization qualifies.
  if (!game.known) return wonder;
  const std::int32_t needed = game.rules.TraitsOf(k).requiredTech;
  wonder.canBuild.emplace();
  for (std::int32_t slot = 1; slot < kLeaderSlots; ++slot) {
    const Player& player = game.PlayerAt(slot);
    if (!player.civilization || !player.inGame) continue;
    // A required technology of -1 means none is needed, so every civilization still in the game is
    // listed.
    if (needed == -1 || game.Knows(slot, needed)) wonder.canBuild->push_back(player.name);
  }
  return wonder;
}

// The great wonders: built, in progress, or not started.
void GreatWonders(const Game& game, WonderEntries& entries) {
  const RulesTables& rules = game.rules;
  // Without this table no wonder can be called built or not started, but the races are still
  // listed, since they come from the cities.
  const std::optional<WonderHolders> holders =
      ReadWonderHolders(game.image, game.records.edition.gameDataStart, rules.techs.Count(), rules.buildings.Count());
  entries.holdersRead = holders.has_value();
  // The cities building each great wonder, by building.
  std::map<std::int64_t, std::vector<WonderRacer>> races;
  for (const City& city : game.cities) {
    const CityRecord record = ReadCity(game.image, city.tag);
    // The index names a building only when the project kind says so, and it comes from the save,
    // so it is checked against the rules before TraitsOf uses it.
    if (record.projectKind != kProjectIsBuilding || !rules.buildings.Has(record.projectIndex)) continue;
    if (!rules.TraitsOf(record.projectIndex).GreatWonder()) continue;
    races[record.projectIndex].push_back(Racer(game, record.projectIndex, city, record));
  }
  for (std::int64_t k = 0; k < rules.buildings.Count(); ++k) {
    if (!rules.TraitsOf(k).GreatWonder()) continue;
    ++entries.greatWonders;
    const std::size_t at = static_cast<std::size_t>(k);
    // Either sign is enough: everBuilt catches a wonder that no city holds now, which then goes to
    // Built with kNoCity. A built wonder skips the race below, so cities still working on it are
    // not listed.
    const bool built = holders && (holders->city[at] != kNoCity || holders->everBuilt[at]);
    if (built) {
      entries.built.push_back(Built(game, k, holders->city[at]));
      continue;
    }
    const auto race = races.find(k);
    if (race != races.end()) {
      // Sorting comes before marking, because MarkLostRaces settles ties between rivals by list
      // order.
      std::stable_sort(race->second.begin(), race->second.end(), Sooner);
      MarkLostRaces(race->second);
      for (WonderRacer& racer : race->second) entries.inProgress.push_back(std::move(racer));
    } else if (holders) {
      // Reached only when the holders were read. Otherwise a wonder nobody is building might
      // already stand, and calling it not started would be a guess.
      entries.notStarted.push_back(Unstarted(game, k));
    }
  }
}

// The small wonders as the cities' own buildings show them, and where each
// player's record of them says otherwise.
void SmallWonders(const Game& game, WonderEntries& entries) {
  const RulesTables& rules = game.rules;
  // Filled in rising building order, which the early break in the city loop relies on: once one
  // entry is missing, those after it are too.
  std::vector<std::int64_t> smalls;
  for (std::int64_t k = 0; k < rules.buildings.Count(); ++k) {
    if (rules.TraitsOf(k).SmallWonder()) smalls.push_back(k);
  }
  entries.smallWonders = static_cast<std::int64_t>(smalls.size());
  if (smalls.empty()) return;
  // (owner, building) -> the first city whose buildings hold it.
  std::map<std::pair<std::int32_t, std::int64_t>, const City*> held;
  for (const City& city : game.cities) {
    const std::optional<Offset> binf = FindCityBuildings(game.image, Edition::Conquests, city.tag);
    if (!binf) continue;
    for (const std::int64_t k : smalls) {
      const std::optional<CityBuilding> entry = ReadCityBuilding(game.image, Edition::Conquests, *binf, k);
      if (!entry) break;  // every later entry lies further out
      // If two cities of one owner hold the same wonder, the first in save order is kept. The
      // stored pointers stay valid because `game` is const here and its cities no longer move.
      if (entry->built) held.try_emplace({city.owner, k}, &city);
    }
  }
  // The map runs by owner, then by building, which gives the player order and rules order of the
  // page and keeps each owner's rows together for SmallLines.
  for (const auto& [key, city] : held) {
    entries.small.push_back({game.BuildingName(key.second), game.PlayerAt(key.first).name, city->name});
  }
  const std::vector<Offset>& leads = game.records.leadTags;
  for (std::size_t slot = 1; slot < leads.size(); ++slot) {
    const auto owner = static_cast<std::int32_t>(slot);
    if (!game.PlayerAt(owner).civilization) continue;
    // A leader's record is read no further than the start of the next one; the last may run to the
    // end of the image.
    const Offset end = slot + 1 < leads.size() ? leads[slot + 1] : static_cast<Offset>(game.image.size());
    const std::optional<std::vector<std::int32_t>> recorded =
        ReadSmallWonderCities(game.image, leads[slot], end, rules.buildings.Count());
    if (!recorded) continue;
    for (const std::int64_t k : smalls) {
      const auto found = held.find({owner, k});
      const std::int32_t shown = found == held.end() ? kNoCity : found->second->id;
      const std::int32_t named = (*recorded)[static_cast<std::size_t>(k)];
      if (named == shown) continue;
      const City* namedCity = named == kNoCity ? nullptr : game.CityWithId(named);
      // Three cases: the id matches a city and gives its name, it is kNoCity and gives "no city",
      // or it matches nothing and is shown as a number, such as "city 57".
      const Text recordSays = namedCity          ? namedCity->name
                              : named == kNoCity ? Text("no city")
                                                 : "city " + std::to_string(named);
      const Text buildingsSay = found == held.end() ? Text("no city") : found->second->name;
      entries.disagreements.push_back(game.PlayerAt(owner).name + ", " + game.BuildingName(k) +
                                      ": the player's record says " + recordSays + ", the cities' buildings say " +
                                      buildingsSay + "; shown as the buildings say");
    }
  }
}

// ---- Lines -----------------------------------------------------------------

Text Indented(std::string_view line) { return Text(kItemIndent) + Text(line); }

// `right` holds one flag per column, true for right-aligned. Each caller passes as many flags as
// its header row has cells, so a new column needs a new flag too.
void AppendTable(Lines& lines, const std::vector<std::vector<Text>>& rows, const std::vector<bool>& right) {
  for (const Text& line : AlignedLines(rows, right)) lines.push_back(Indented(line));
}

void BuiltLines(const WonderEntries& entries, Lines& lines) {
  lines.emplace_back("GREAT WONDERS BUILT");
  // Tested before the empty list, which would otherwise print "none" for a save whose holders were
  // never read.
  if (!entries.holdersRead) {
    lines.push_back(Indented(kNoWonderCities));
    return;
  }
  if (entries.built.empty()) {
    lines.push_back(Indented(kNone));
    return;
  }
  std::vector<std::vector<Text>> rows{{"Wonder", "City", "Owner", "Built by", "Year", ""}};
  for (const BuiltWonder& built : entries.built) {
    if (!built.city) {
      rows.push_back({built.wonder, Text(kCityGone)});
      continue;
    }
    rows.push_back({built.wonder, *built.city, built.owner.value_or(Text(kUnknown)),
                    built.builtBy.value_or(Text(kUnknown)), built.year ? YearName(*built.year) : Text(kUnknown),
                    built.obsolete ? "obsolete" : ""});
  }
  AppendTable(lines, rows, {false, false, false, false, true, false});
}

Text TurnsText(std::optional<std::int32_t> turns) { return turns ? DecimalText(*turns) : Text(kNever); }

// A lost race takes precedence over the out-of-game note. A human city that never finishes against
// a rival at 7 turns reads "race being lost: never against 7", followed by the rival's
// civilization and city.
Text RaceNote(const WonderRacer& racer) {
  if (racer.raceLost) {
    return "race being lost: " + TurnsText(racer.turnsLeft) + " against " + TurnsText(racer.rivalTurns) + " (" +
           racer.rivalCivilization + ", " + racer.rivalCity + ")";
  }
  return racer.inGame ? Text() : Text(kOutOfGame);
}

void RaceLines(const WonderEntries& entries, Lines& lines) {
  lines.emplace_back("GREAT WONDERS IN PROGRESS");
  if (entries.inProgress.empty()) {
    lines.push_back(Indented(kNone));
    return;
  }
  std::vector<std::vector<Text>> rows{{"Wonder", "", "Civilization", "City", "Shields", "Per turn", "Turns left", ""}};
  bool human = false;
  for (std::size_t i = 0; i < entries.inProgress.size(); ++i) {
    const WonderRacer& racer = entries.inProgress[i];
    // The entries arrive grouped by wonder, so comparing with the row before is enough to print
    // the name once per group and leave it blank below.
    const bool first = i == 0 || entries.inProgress[i - 1].wonder != racer.wonder;
    human = human || racer.human;
    rows.push_back({first ? racer.wonder : Text(), racer.human ? Text(kOwnCityMark) : Text(), racer.civilization,
                    racer.city, DecimalText(racer.stored) + "/" + DecimalText(racer.needed),
                    racer.shieldsPerTurn ? DecimalText(*racer.shieldsPerTurn) : Text(kUnknown),
                    TurnsText(racer.turnsLeft), RaceNote(racer)});
  }
  AppendTable(lines, rows, {false, false, false, false, true, true, true, false});
  // The mark is explained only when some row carries it.
  if (human) lines.push_back(Indented(Text(kOwnCityMark) + " the human player's own city"));
}

void UnstartedLines(const WonderEntries& entries, Lines& lines) {
  lines.emplace_back("GREAT WONDERS NOT STARTED");
  if (!entries.holdersRead) {
    lines.push_back(Indented(kNoWonderCities));
    return;
  }
  if (entries.notStarted.empty()) {
    lines.push_back(Indented(kNone));
    return;
  }
  std::vector<std::vector<Text>> rows{{"Wonder", "Its technology known by"}};
  for (const UnstartedWonder& wonder : entries.notStarted) {
    Text who;
    // Keeps "technologies not read" ("?") apart from "read, but nobody qualifies" ("no one").
    if (!wonder.canBuild) {
      who = Text(kUnknown);
    } else if (wonder.canBuild->empty()) {
      who = Text(kNoOne);
    } else {
      for (const Text& civ : *wonder.canBuild) who += (who.empty() ? "" : ", ") + civ;
    }
    rows.push_back({wonder.wonder, who});
  }
  AppendTable(lines, rows, {false, false});
}

void SmallLines(const WonderEntries& entries, Lines& lines) {
  lines.emplace_back("SMALL WONDERS");
  if (entries.small.empty()) {
    lines.push_back(Indented(kNone));
    return;
  }
  std::vector<std::vector<Text>> rows{{"Civilization", "Wonder", "City"}};
  for (std::size_t i = 0; i < entries.small.size(); ++i) {
    const HeldSmallWonder& held = entries.small[i];
    // Blanks a repeated owner, which relies on SmallWonders having added the entries owner by
    // owner.
    const bool first = i == 0 || entries.small[i - 1].owner != held.owner;
    rows.push_back({first ? held.owner : Text(), held.wonder, held.city});
  }
  AppendTable(lines, rows, {false, false, false});
}

}  // namespace

Text YearName(std::int32_t year) {
  // Widened before the sign is turned, because the lowest 32-bit value has no positive counterpart
  // in 32 bits. -1225 gives "1225 BC", 370 gives "370 AD" and 0 gives "0 AD".
  const std::int64_t value = year;
  return value < 0 ? std::to_string(-value) + " BC" : std::to_string(value) + " AD";
}

WonderEntries BuildWonderEntries(std::string_view image, const GameRecords& records, const RulesTables& rules,
                                 const CodePage& codePage) {
  WonderEntries entries;
  // For any other edition `recorded` stays false and the entries stay empty, which WondersLines
  // turns into a single sentence.
  if (records.edition.kind != Edition::Conquests) return entries;
  entries.recorded = true;
  Game game{image, records, rules, codePage};
  ReadPlayers(game);
  ReadCities(game);
  // Must be set before GreatWonders runs: without it Knows answers false for everyone, and
  // Unstarted leaves its lists unset.
  game.known = ReadTechBitmaps(image, records.edition.gameDataStart, rules.techs.Count());
  GreatWonders(game, entries);
  SmallWonders(game, entries);
  // Taken after the name lookups, so that it includes what they met.
  entries.outsideRules = game.names.Outside();
  return entries;
}

Lines WondersLines(const WonderEntries& entries) {
  // Checked before the counts, which are also 0 for an edition that was not read and would wrongly
  // blame the rules. The disagreements and outside indices are not part of these lines.
  if (!entries.recorded) return {Text(kWondersNotRead)};
  if (entries.greatWonders == 0 && entries.smallWonders == 0) return {Text(kNoWondersInRules)};
  Lines lines;
  BuiltLines(entries, lines);
  RaceLines(entries, lines);
  UnstartedLines(entries, lines);
  SmallLines(entries, lines);
  return lines;
}

}  // namespace mirevane
