// The program's reports: one registry row each, with the lines the command
// line prints and the member the JSON document holds.
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/code_page.h"
#include "core/cp1252.h"
#include "core/production.h"
#include "reports/diplomacy.h"
#include "reports/entries.h"
#include "reports/history_report.h"
#include "reports/reports.h"
#include "reports/rivals.h"
#include "reports/wonders.h"
#include "viewer/page_registry.h"
#include "viewer/picture_pages.h"
#include "viewer/viewer.h"

namespace mirevane {
namespace {

using Json = JsonValue;

const ViewModel& ViewOf(const PageSource& source) { return source.view; }
const ViewerState& StateOf(const PageSource& source) { return source.state; }

// Stored lines as the window shows them (up to the first NUL, UTF-8 from the
// game's code page), or as stored.
Lines Printed(const PageSource& source, Lines stored) {
  // Raw lines leave untouched, with their NULs and in the game's own code page.
  if (source.raw) return stored;
  for (Text& line : stored) line = ShownLine(line, StateOf(source).codePage);
  return stored;
}

// A list of the view: as shown, or with --raw the lines its entries make as
// stored.
template <class Stored>
Lines ViewLines(const PageSource& source, const Lines& shown, Stored stored) {
  // `stored` is a callable, run only for raw output, so the usual path makes no lines a second
  // time and returns those the view already holds.
  return source.raw ? stored() : shown;
}

// The names of a roster up to their first NUL, as the selector holds them.
template <class Roster>
Lines RosterNames(const Roster& roster) {
  // The names are only cut, not converted: their bytes stay in the game's code page.
  Lines names;
  for (const auto& entry : roster) names.push_back(UpToFirstNul(entry.name));
  return names;
}

// Adds a heading and one line per entry, all as stored. Conversion is left to RulesLines, which
// passes the finished lines through Printed once, so converting a name here as well would do it
// twice.
void AppendTable(Lines& lines, std::string_view heading, const RulesTable& table, bool withCost) {
  lines.emplace_back(heading);
  for (std::int64_t i = 0; i < table.Count(); ++i) {
    char index[32];
    // The index is padded to four places: entry 7 gives three blanks, "7" and two blanks. A 64-bit
    // index takes at most 20 characters, so with the two blanks and the closing NUL the 32 bytes
    // are enough.
    std::snprintf(index, sizeof index, "%4lld  ", static_cast<long long>(i));
    Text line = Text(index).append(table.Name(i));
    if (withCost) line += "  (" + DecimalText(table.Cost(i)) + ")";
    lines.push_back(std::move(line));
  }
}

Lines RulesLines(const PageSource& source) {
  const RulesTables& rules = StateOf(source).Rules();
  Lines lines;
  AppendTable(lines, "BUILDINGS", rules.buildings, true);
  AppendTable(lines, "UNIT TYPES", rules.unitTypes, true);
  AppendTable(lines, "TECHNOLOGIES", rules.techs, false);
  AppendTable(lines, "RACES", rules.races, false);
  // Raw output keeps the table names as they are stored; otherwise each whole line, heading and
  // cost included, goes through the conversion.
  return Printed(source, std::move(lines));
}

// The stored texts of the entries as the window shows them: up to the first
// NUL, as UTF-8 from the game's code page.
struct ShownText {
  const CodePage& codePage;
  Json operator()(const Text& text) const { return ShownLine(text, codePage); }
  Json operator()(const std::optional<Text>& text) const { return text ? (*this)(*text) : Json(); }
};

// The project holds an index into `names`, not a text, so the pool passed must be the one its
// entry was built with: CityJson passes the pool of the same CityInfo.
Json ProjectJson(const Project& project, const NamePool& names, const ShownText& Shown) {
  return {{"name", Shown(names[project.name])},
          {"kind", project.isBuilding ? "building" : "unit"},
          {"stored", project.stored},
          {"cost", project.cost}};
}

Json SelectorJson(const Selector& selector) {
  Json items = Json::array();
  for (const Text& item : selector.items) items.push_back(item);
  // A negative `selected` means that nothing is chosen and is written as null, so a reader of the
  // document never meets -1 as an index.
  return {{"items", std::move(items)}, {"selected", selector.selected >= 0 ? Json(selector.selected) : Json()}};
}

// Tells whether the selection points into the roster: with 3 entries, 0 to 2 are chosen, while -1
// and 3 are not. CityJson and UnitsJson then use the same number as an index into the selector's
// items, so the items must be at least as many as the roster's entries.
bool Chosen(const Selector& selector, std::size_t rosterSize) {
  return selector.selected >= 0 && static_cast<std::size_t>(selector.selected) < rosterSize;
}

void GameJson(const PageSource& source, Json& member) {
  // The path is held in the system's encoding and must be converted, because JSON text is UTF-8.
  member = {{"name", ViewOf(source).heading}, {"file", SystemTextToUtf8(StateOf(source).savePath)}};
}

// The saved game's own rules, or the rules file it is read with.
void RulesFileJson(const PageSource& source, Json& member) {
  const ViewerState& state = StateOf(source);
  // The rules count as the save's own when they are neither of the two sets kept in the state, the
  // default one and the Conquests one. A further shared set would have to be added to this test,
  // or its games would be reported as having rules of their own.
  const bool ownRules = state.rules != state.defaultRules && state.rules != state.conquestsRules;
  // Falls back to the default file for anything but the Conquests rules, also for a save's own
  // rules. That is why the next statement tests ownRules before it uses the path.
  const Text& rulesFile = state.rules == state.conquestsRules ? state.conquestsRulesFile : state.defaultRulesFile;
  member = {{"file", ownRules || rulesFile.empty() ? Json() : Json(SystemTextToUtf8(rulesFile))},
            {"ownRules", ownRules}};
  // Without a found game the two members are left out altogether, not set to null.
  if (const std::optional<FoundGame>& game = state.setup.search.found) {
    member["edition"] = game->edition;
    member["found"] = game->source;
  }
}

// The code page the game's names are read in, and what chose it.
void EncodingJson(const PageSource& source, Json& member) {
  // Indexed by the numeric value of codePageChoice, so the texts must stand in the order of that
  // enumeration, and a choice added there needs its text here.
  constexpr const char* kChosenBy[] = {"detected", "setting", "option"};
  const ViewerState& state = StateOf(source);
  member = {{"name", state.codePageName}, {"chosenBy", kChosenBy[static_cast<int>(state.codePageChoice)]}};
}

void ResearchJson(const PageSource& source, Json& member) {
  const ShownText Shown{StateOf(source).codePage};
  // Set before the loop so that a game without entries gives an empty array and not null.
  member = Json::array();
  for (const ResearchEntry& entry : ViewOf(source).entries.research) {
    member.push_back({{"civilization", Shown(entry.civilization)}, {"technology", Shown(entry.technology)}});
  }
}

// A Conquests city's rate: its net shields a turn, its waste, and the turns
// its project needs yet (null: never); all null when its record ends before
// them.
void RateJson(const ConstructionEntry& entry, Json& item) {
  const std::optional<CityRate>& rate = entry.rate;
  // Stays empty both without a rate and when TurnsLeft gives no number. So turnsLeft can be null
  // while shieldsPerTurn and waste hold values: the project is then never finished at this rate.
  const std::optional<std::int32_t> turns =
      rate ? TurnsLeft(entry.project.stored, entry.project.cost, rate->Net()) : std::nullopt;
  item["shieldsPerTurn"] = rate ? Json(rate->Net()) : Json();
  item["waste"] = rate ? Json(rate->waste) : Json();
  item["turnsLeft"] = turns ? Json(*turns) : Json();
}

void ConstructionJson(const PageSource& source, Json& member) {
  const ShownText Shown{StateOf(source).codePage};
  const ConstructionEntries& entries = ViewOf(source).entries.construction;
  member = Json::array();
  for (const ConstructionEntry& entry : entries.items) {
    // Civilization and project are indexes into the names that all entries of the list share; the
    // city's name is stored in the entry itself.
    member.push_back({{"civilization", Shown(entries.names[entry.civilization])},
                      {"city", Shown(entry.city)},
                      {"project", Shown(entries.names[entry.project.name])},
                      {"kind", entry.project.isBuilding ? "building" : "unit"},
                      {"stored", entry.project.stored},
                      {"cost", entry.project.cost}});
    // Only Conquests saves get the three rate members; for other editions the keys are missing.
    // member.back() is the object just added, so this must follow the push_back.
    if (StateOf(source).records.edition.kind == Edition::Conquests) RateJson(entry, member.back());
  }
}

// The chosen city as the City Info page shows it; its name alone when its
// record was not found.
void CityJson(const PageSource& source, Json& member) {
  const ViewModel& view = ViewOf(source);
  const Selector& cities = view.citySelector;
  // Without a valid choice the whole member is null. The test also guards the index into the
  // selector's items below.
  if (!Chosen(cities, StateOf(source).cityRoster.size())) {
    member = nullptr;
    return;
  }
  const ShownText Shown{StateOf(source).codePage};
  const CityInfo& info = view.entries.cityInfo;
  // The name comes from the selector, which holds it even when the city's record was not found, so
  // it can be written before `found` is tested.
  member = {{"name", cities.items[static_cast<std::size_t>(cities.selected)]}};
  if (!info.found) return;
  member["owner"] = Shown(info.owner);
  // A city without a project has no "project" key, unlike its units and buildings, which are
  // written even when empty.
  if (info.project) member["project"] = ProjectJson(*info.project, info.names, Shown);
  Json units = Json::array();
  for (const CityUnit& unit : info.units) {
    // The unknown type is a marker and no index into the names, so it must be tested before the
    // lookup. The unit is still listed, with a null type and its level, which keeps the number of
    // units right.
    const Json type = unit.type == kUnknownUnitType ? Json() : Shown(info.names[unit.type]);
    units.push_back({{"type", type}, {"level", unit.level}});
  }
  member["units"] = std::move(units);
  Json buildings = Json::array();
  for (const BuildingBuilt& building : info.buildings) {
    buildings.push_back({{"name", Shown(building.name)}, {"year", building.year}});
  }
  member["buildings"] = std::move(buildings);
}

void UnitsJson(const PageSource& source, Json& member) {
  const ViewModel& view = ViewOf(source);
  const Selector& civs = view.civSelector;
  // Null is the answer for no choice. A chosen civilization without units still gives an object,
  // with an empty "units" array.
  member = nullptr;
  if (!Chosen(civs, StateOf(source).civRoster.size())) return;
  const ShownText Shown{StateOf(source).codePage};
  Json units = Json::array();
  for (const UnitCount& entry : view.entries.units)
    units.push_back({{"type", Shown(entry.type)}, {"count", entry.count}});
  member = {{"civilization", civs.items[static_cast<std::size_t>(civs.selected)]}, {"units", std::move(units)}};
}

// One object per turn, each civilization in the save's order; null for an
// edition without a history.
void HistoryJson(const PageSource& source, Json& member) {
  const std::optional<HistoryEntries>& history = ViewOf(source).history;
  member = nullptr;
  if (!history) return;
  member = Json::array();
  for (const HistoryTurn& turn : history->turns) {
    Json civilizations = Json::array();
    for (const HistoryValues& values : turn.civilizations) {
      // The values name a civilization by its slot, and Column turns that into its place in the
      // list of civilizations. The result is used as an index at once, so each slot in a turn must
      // belong to a civilization of that list.
      const int column = history->Column(values.slot);
      Json civ = {{"civilization", history->civilizations[static_cast<std::size_t>(column)].shownName},
                  {"power", values.power},
                  {"score", values.score},
                  {"culture", values.culture}};
      // The key is left out when the turn holds no victory points, so a value of 0 in the document
      // is a recorded zero.
      if (values.victoryPoints) civ["victoryPoints"] = *values.victoryPoints;
      civilizations.push_back(std::move(civ));
    }
    member.push_back({{"turn", turn.turn}, {"year", turn.year}, {"civilizations", std::move(civilizations)}});
  }
}

void HistoryNoticeJson(const PageSource& source, Json& member) {
  const std::optional<HistoryEntries>& history = ViewOf(source).history;
  // No history gives an empty notice just as a history without a fault does, and both are written
  // as null. A reader tells them apart by the "history" member, which is null only in the first
  // case.
  const std::string_view notice = history ? FaultNotice(history->fault) : std::string_view();
  member = notice.empty() ? Json() : Json(notice);
}

Json NamesJson(const RivalsData& data, const std::vector<std::int32_t>& indices) {
  Json names = Json::array();
  for (const Text& name : TechnologyNames(data, indices)) names.push_back(name);
  return names;
}

// One object per civilization of the Rivals page; null for an edition that
// keeps none of it. The texts are UTF-8 already. Without the technology
// bitmaps the three lists are null.
void RivalsJson(const PageSource& source, Json& member) {
  const RivalsData& data = ViewOf(source).rivals;
  member = nullptr;
  if (!data.recorded) return;
  member = Json::array();
  // Tests whether there is a value, not what it is: a recorded 0 gold is written as 0 and a
  // recorded false as false; only a missing value becomes null.
  const auto optional = [](const auto& value) { return value ? Json(*value) : Json(); };
  for (const RivalEntry& entry : data.civilizations) {
    const auto list = [&](const std::vector<std::int32_t>& indices) {
      // Null says that the technologies are not known, whereas an empty array says that they were
      // read and there are none.
      return data.technologiesRead ? NamesJson(data, indices) : Json();
    };
    member.push_back({{"civilization", entry.civilization},
                      {"alive", entry.alive},
                      {"human", entry.human},
                      {"atWarWithHuman", optional(entry.atWarWithHuman)},
                      {"government", entry.government},
                      {"era", entry.era},
                      {"gold", optional(entry.gold)},
                      {"cities", optional(entry.cities)},
                      {"units", optional(entry.units)},
                      {"score", optional(entry.score)},
                      {"researching", optional(entry.researching)},
                      {"technologies", list(entry.technologies)},
                      {"canBuy", list(entry.canBuy)},
                      {"canSell", list(entry.canSell)}});
  }
}

// The lines of `first`, then those of `second`.
Lines Joined(Lines first, const Lines& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The Diplomacy page's entries of the open game.
const DiplomacyEntries& DiplomacyOf(const PageSource& source) { return *DiplomacyEntriesOf(source); }

Json PairJson(const DiplomacyPair& pair) {
  Json allied = Json::array();
  for (const Text& name : pair.alliedAgainst) allied.push_back(name);
  // The JSON library makes a braced list an object only when each element is itself a pair that
  // begins with a string. The outer list is such a list of pairs; the inner ones, such as the two
  // civilization names, hold single values and stay arrays. In each of them, place 0 and place 1
  // belong to the same civilization throughout.
  return {{"players", {pair.players[0], pair.players[1]}},
          {"civilizations", {pair.civilizations[0], pair.civilizations[1]}},
          {"contact", pair.contact},
          {"war", pair.war},
          {"peaceTreaty", pair.peaceTreaty},
          {"rightOfPassage", pair.rightOfPassage},
          {"mutualProtection", pair.mutualProtection},
          {"embassies", {pair.embassies[0], pair.embassies[1]}},
          {"goldPerTurn", {pair.goldPerTurn[0], pair.goldPerTurn[1]}},
          {"alliedAgainst", std::move(allied)},
          {"embargo", pair.embargo}};
}

// One object per pair of civilizations still in the game, ordered by slot;
// null for an edition whose saves are not read for diplomacy.
void DiplomacyJson(const PageSource& source, Json& member) {
  const DiplomacyEntries& entries = DiplomacyOf(source);
  // An edition that is not read leaves null, while a save that is read but has no pairs gives an
  // empty array.
  member = nullptr;
  if (!entries.recorded) return;
  member = Json::array();
  for (const DiplomacyPair& pair : entries.pairs) member.push_back(PairJson(pair));
}

// The Wonders page's entries, made when first asked for.
const WonderEntries& WondersOf(const PageSource& source) {
  return EntriesOf(source, "wonders", [](const ViewerState& state) {
    return BuildWonderEntries(state.saveImage, state.records, state.Rules(), state.codePage);
  });
}

Json OptionalJson(const auto& value) { return value ? Json(*value) : Json(); }

// The Wonders page; null for an edition whose saves are not read for wonders.
void WondersJson(const PageSource& source, Json& member) {
  const WonderEntries& entries = WondersOf(source);
  member = nullptr;
  if (!entries.recorded) return;
  Json built = Json::array();
  for (const BuiltWonder& wonder : entries.built) {
    // City, owner, builder and year may each be missing on its own and are then null; the wonder
    // is listed all the same.
    built.push_back({{"wonder", wonder.wonder},
                     {"city", OptionalJson(wonder.city)},
                     {"owner", OptionalJson(wonder.owner)},
                     {"builtBy", OptionalJson(wonder.builtBy)},
                     {"year", OptionalJson(wonder.year)},
                     {"obsolete", wonder.obsolete}});
  }
  Json inProgress = Json::array();
  for (const WonderRacer& racer : entries.inProgress) {
    inProgress.push_back({{"wonder", racer.wonder},
                          {"city", racer.city},
                          {"owner", racer.civilization},
                          {"stored", racer.stored},
                          {"needed", racer.needed},
                          {"shieldsPerTurn", OptionalJson(racer.shieldsPerTurn)},
                          {"turnsLeft", OptionalJson(racer.turnsLeft)},
                          {"raceLost", racer.raceLost}});
  }
  Json notStarted = Json::array();
  for (const UnstartedWonder& wonder : entries.notStarted) {
    notStarted.push_back({{"wonder", wonder.wonder}, {"canBuild", OptionalJson(wonder.canBuild)}});
  }
  Json small = Json::array();
  for (const HeldSmallWonder& held : entries.small) {
    small.push_back({{"wonder", held.wonder}, {"owner", held.owner}, {"city", held.city}});
  }
  // The four arrays are always present once the wonders were read, empty or not, so a reader needs
  // to test only the member itself for null.
  member = {{"built", std::move(built)},
            {"inProgress", std::move(inProgress)},
            {"notStarted", std::move(notStarted)},
            {"small", std::move(small)}};
}

// The map: null for an edition whose saves are not read for the map, or a
// map that could not be read.
void MapJson(const PageSource& source, Json& member) {
  const MapEntries& entries = *MapEntriesOf(source);
  member = nullptr;
  if (!entries.Read()) return;
  const WorldMap& map = entries.map;
  Json terrain = Json::array(), owners = Json::array(), explored = Json::array();
  for (int y = 0; y < map.height; ++y) {
    std::string terrainRow, exploredRow;
    Json ownerRow = Json::array();
    // Only every second x holds a tile, and odd rows are shifted by one. With a width of 8, row 0
    // has x = 0, 2, 4, 6 and row 1 has x = 1, 3, 5, 7. Entry i of row y is therefore the tile at x
    // = 2 * i + y % 2, which a reader of the document must work out the same way.
    for (int x = y % 2; x < map.width; x += 2) {
      const MapTile& tile = *map.At(x, y);
      // Terrain and explored rows are strings with one character a tile, owner rows are arrays
      // with one value a tile. All three are filled in the same step, so a given place in them
      // means the same tile.
      terrainRow.push_back(TerrainDigit(tile.TerrainType()));
      exploredRow.push_back(tile.ExploredBy(entries.human) ? '1' : '0');
      ownerRow.push_back(tile.owner);
    }
    terrain.push_back(std::move(terrainRow));
    owners.push_back(std::move(ownerRow));
    explored.push_back(std::move(exploredRow));
  }
  Json players = Json::object();
  // JSON keys are strings, hence the slot as text: slot 3 is found under "3".
  for (const MapPlayer& player : entries.players) players[std::to_string(player.slot)] = player.civilization;
  Json cities = Json::array();
  for (const MapCity& city : entries.cities) {
    cities.push_back({{"id", city.id},
                      {"x", city.x},
                      {"y", city.y},
                      {"name", city.name},
                      {"owner", city.owner},
                      {"size", city.size}});
  }
  member = {{"width", map.width},
            {"height", map.height},
            {"terrain", std::move(terrain)},
            {"owners", std::move(owners)},
            {"explored", std::move(explored)},
            {"players", std::move(players)},
            {"cities", std::move(cities)}};
}

// The JSON document's members, in its order.
enum JsonPlace {
  kGamePlace,
  kRulesFilePlace,
  kEncodingPlace,
  kCitiesPlace,
  kCivilizationsPlace,
  kResearchPlace,
  kConstructionPlace,
  kCityPlace,
  kUnitsPlace,
  kHistoryPlace,
  kHistoryNoticePlace,
  kRivalsPlace,
  kWondersPlace,
  kDiplomacyPlace,
  kMapPlace,
};

// Fills only what every report has. The caller adds the lines, and where the report needs them the
// selector, notes, failure and JSON member; a row left without a JSON member, such as "rules",
// adds nothing to the document.
PageRow Report(std::string name, std::string title, bool printedByDefault, PageKind kind, std::string caption) {
  PageRow row;
  row.name = std::move(name);
  row.title = std::move(title);
  row.printedByDefault = printedByDefault;
  row.kind = kind;
  row.caption = std::move(caption);
  return row;
}

// A row that fills a member of the JSON document and is no report.
PageRow JsonMember(std::string member, int place, std::function<void(const PageSource&, Json&)> json) {
  PageRow row;
  row.jsonMember = std::move(member);
  row.jsonPlace = place;
  row.json = std::move(json);
  return row;
}

}  // namespace

// Each block builds one row and moves it into the list. The functions stored in a row capture
// nothing and take all they need from the PageSource, so the same rows serve whatever game is
// open.
std::vector<PageRow> ProgramPageRows() {
  std::vector<PageRow> rows;
  {
    PageRow row = Report("research", "[Research]", true, PageKind::List, "Research");
    row.componentName = "TS1";
    row.boxName = "ResearchBox";
    row.lines = [](const PageSource& source) {
      // Captures `source` by reference, which holds because ViewLines calls it before it returns
      // and does not keep it.
      return ViewLines(source, ViewOf(source).researchLines,
                       [&] { return ResearchLines(ViewOf(source).entries.research, StateOf(source).codePage); });
    };
    row.jsonMember = "research";
    row.jsonPlace = kResearchPlace;
    row.json = ResearchJson;
    rows.push_back(std::move(row));
  }
  {
    PageRow row = Report("construction", "[Construction]", true, PageKind::List, "Construction");
    row.componentName = "TS2";
    row.boxName = "CityBuildBox";
    row.lines = [](const PageSource& source) {
      return ViewLines(source, ViewOf(source).constructionLines, [&] {
        return ConstructionLines(ViewOf(source).entries.construction, StateOf(source).codePage);
      });
    };
    row.jsonMember = "construction";
    row.jsonPlace = kConstructionPlace;
    row.json = ConstructionJson;
    rows.push_back(std::move(row));
  }
  {
    PageRow row = Report("city", "[City Info]", true, PageKind::List, "City Info");
    row.componentName = "TS3";
    row.boxName = "CityInfoBox";
    // Ties the page to its selector at both ends: Difference reads the entries through the
    // ViewModel member, and Presenter::Pick calls the Viewer function with the index the user
    // picked.
    row.selector = PageSelector{&ViewModel::citySelector, "CitySelector", &Viewer::SelectCity, "--city", "city"};
    row.lines = [](const PageSource& source) {
      return ViewLines(source, ViewOf(source).cityInfoLines,
                       [&] { return CityInfoLines(ViewOf(source).entries.cityInfo); });
    };
    row.jsonMember = "city";
    row.jsonPlace = kCityPlace;
    row.json = CityJson;
    rows.push_back(std::move(row));
  }
  {
    PageRow row = Report("units", "[Units]", true, PageKind::List, "Units");
    row.componentName = "TS4";
    row.boxName = "WalkBox";
    row.selector =
        PageSelector{&ViewModel::civSelector, "CivSelector", &Viewer::SelectCivilization, "--civ", "civilization"};
    row.lines = [](const PageSource& source) {
      return ViewLines(source, ViewOf(source).unitsLines, [&] { return UnitsLines(ViewOf(source).entries.units); });
    };
    row.jsonMember = "units";
    row.jsonPlace = kUnitsPlace;
    row.json = UnitsJson;
    rows.push_back(std::move(row));
  }
  {
    // The report's lines are the same entries the City Info page offers in its selector. Raw
    // output takes them from the roster instead, without conversion but still cut at the first
    // NUL.
    PageRow row = Report("cities", "[Cities]", false, PageKind::None, "");
    row.lines = [](const PageSource& source) {
      return ViewLines(source, ViewOf(source).citySelector.items,
                       [&] { return RosterNames(StateOf(source).cityRoster); });
    };
    row.jsonMember = "cities";
    row.jsonPlace = kCitiesPlace;
    row.json = [](const PageSource& source, Json& member) { member = SelectorJson(ViewOf(source).citySelector); };
    rows.push_back(std::move(row));
  }
  {
    PageRow row = Report("civs", "[Civilizations]", false, PageKind::None, "");
    row.lines = [](const PageSource& source) {
      return ViewLines(source, ViewOf(source).civSelector.items,
                       [&] { return RosterNames(StateOf(source).civRoster); });
    };
    row.jsonMember = "civilizations";
    row.jsonPlace = kCivilizationsPlace;
    row.json = [](const PageSource& source, Json& member) { member = SelectorJson(ViewOf(source).civSelector); };
    rows.push_back(std::move(row));
  }
  {
    // Has no JSON member: the document's "rules" comes from the JsonMember row further down, which
    // tells the rules file and not the tables printed here.
    PageRow row = Report("rules", "[Rules]", false, PageKind::None, "");
    row.lines = RulesLines;
    rows.push_back(std::move(row));
  }
  {
    PageRow row = Report("rivals", "[Rivals]", false, PageKind::Table, "Rivals");
    // Takes no account of `raw`, because the texts of the rivals data are UTF-8 already and need
    // no conversion.
    row.lines = [](const PageSource& source) { return RivalsReport(ViewOf(source).rivals); };
    row.notes = [](const PageSource& source) { return ViewOf(source).rivals.outsideRules; };
    row.jsonMember = "rivals";
    row.jsonPlace = kRivalsPlace;
    row.json = RivalsJson;
    rows.push_back(std::move(row));
  }
  {
    // A second report from the same rivals data. It needs no JSON member, as the technology lists
    // are part of "rivals".
    PageRow row = Report("technologies", "[Technologies]", false, PageKind::TechnologyGrid, "Technologies");
    row.lines = [](const PageSource& source) { return TechnologiesReport(ViewOf(source).rivals); };
    rows.push_back(std::move(row));
  }
  {
    PageRow row = Report("history", "[History]", false, PageKind::Chart, "History");
    row.lines = [](const PageSource& source) {
      // The rendered lines still carry the names as stored, so Printed has to run over the result,
      // or the names would appear in the game's code page.
      return Printed(source, RenderHistoryLines(ViewOf(source).history, source.measure));
    };
    row.jsonMember = "history";
    row.jsonPlace = kHistoryPlace;
    row.json = HistoryJson;
    rows.push_back(std::move(row));
  }
  {
    PageRow row = Report("wonders", "[Wonders]", false, PageKind::List, "Wonders");
    row.componentName = "WondersPage";
    row.boxName = "WondersBox";
    // Makes Difference skip `lines` for this page, so a load does not build the wonders for it;
    // Presenter::LinesToShow calls `lines` when the page is turned to.
    row.linesWhenShown = true;
    row.lines = [](const PageSource& source) { return WondersLines(WondersOf(source)); };
    row.jsonMember = "wonders";
    row.jsonPlace = kWondersPlace;
    row.json = WondersJson;
    row.notes = [](const PageSource& source) {
      return Joined(WondersOf(source).disagreements, WondersOf(source).outsideRules);
    };
    rows.push_back(std::move(row));
  }
  {
    PageRow row = Report("diplomacy", "[Diplomacy]", false, PageKind::Matrix, "Diplomacy");
    row.componentName = "DiplomacyPage";
    row.lines = [](const PageSource& source) { return DiplomacyReport(DiplomacyOf(source)); };
    row.notes = [](const PageSource& source) {
      return Joined(DiplomacyDisagreementLines(DiplomacyOf(source)), DiplomacyOf(source).outsideRules);
    };
    row.jsonMember = "diplomacy";
    row.jsonPlace = kDiplomacyPlace;
    row.json = DiplomacyJson;
    rows.push_back(std::move(row));
  }
  {
    PageRow row = Report("map", "[Map]", false, PageKind::Map, "Map");
    row.componentName = "MapPage";
    row.lines = [](const PageSource& source) { return MapLines(*MapEntriesOf(source), source.columns); };
    row.notes = [](const PageSource& source) { return MapEntriesOf(source)->outsideRules; };
    row.failure = [](const PageSource& source) -> std::optional<Failure> {
      const MapEntries& map = *MapEntriesOf(source);
      if (!map.failure) return std::nullopt;
      // A copy, since the entries are kept and may be asked again: with the prefix added to the
      // kept failure, a second call would say "the map cannot be read: " twice.
      Failure failure = *map.failure;
      failure.file = SystemTextToUtf8(source.state.savePath);
      failure.message = "the map cannot be read: " + failure.message;
      return failure;
    };
    row.jsonMember = "map";
    row.jsonPlace = kMapPlace;
    row.json = MapJson;
    rows.push_back(std::move(row));
  }
  // These rows fill only the JSON document. Adding them last leaves the order of the reports
  // alone, and their place in the document comes from the enumeration.
  rows.push_back(JsonMember("game", kGamePlace, GameJson));
  rows.push_back(JsonMember("rules", kRulesFilePlace, RulesFileJson));
  rows.push_back(JsonMember("encoding", kEncodingPlace, EncodingJson));
  rows.push_back(JsonMember("historyNotice", kHistoryNoticePlace, HistoryNoticeJson));
  return rows;
}

const PageRegistry& ProgramPages() {
  // Built on the first call and kept until the program ends, as a Presenter holds only a reference
  // to it and takes it as its default registry.
  static const PageRegistry registry(ProgramPageRows());
  return registry;
}

}  // namespace mirevane
