/*
 * Turns the state and view model of an open viewer into one JSON text. Document builds the members
 * in a fixed order from the viewer, with small helpers that each make the value of one part, and
 * MakeJsonReport adds a possible error and writes the result out. The ordered JSON type keeps
 * members as they were first inserted, so the order of assignments is the order a script sees.
 * Stored game texts go through ShownText, while texts the view already holds ready for display are
 * put in as they are. Mostly, a part without data becomes null, though a few members are left out
 * instead.
 */
#include "app/json_report.h"

#include <nlohmann/json.hpp>

#include "core/code_page.h"
#include "core/cp1252.h"
#include "core/error.h"
#include "reports/entries.h"
#include "reports/history_report.h"

namespace mirevane {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kIndent = 2;

// The stored texts of the entries as the window shows them: up to the first
// NUL, as UTF-8 from the game's code page.
struct ShownText {
  // Held by reference, so the code page has to outlive this object.
  const CodePage& codePage;
  Json operator()(const Text& text) const { return ShownLine(text, codePage); }
  // An absent text becomes null, which keeps it apart from an empty string.
  Json operator()(const std::optional<Text>& text) const { return text ? (*this)(*text) : Json(); }
};

// project.name is an index into names, so the pool passed in must be the one that came with the
// project.
Json ProjectJson(const Project& project, const NamePool& names, const ShownText& Shown) {
  return {{"name", Shown(names[project.name])},
          {"kind", project.isBuilding ? "building" : "unit"},
          {"stored", project.stored},
          {"cost", project.cost}};
}

Json SelectorJson(const Selector& selector) {
  Json items = Json::array();
  for (const Text& item : selector.items) items.push_back(item);
  // A negative selection means nothing is picked and is written as null.
  return {{"items", std::move(items)}, {"selected", selector.selected >= 0 ? Json(selector.selected) : Json()}};
}

// The bound is the roster, not the selector's own items: with a roster of 3, positions 0 to 2
// count as chosen, while 3 and -1 do not.
bool Chosen(const Selector& selector, std::size_t rosterSize) {
  return selector.selected >= 0 && static_cast<std::size_t>(selector.selected) < rosterSize;
}

// One object per turn, each civilization in the save's order; null for an
// edition without a history.
Json HistoryJson(const std::optional<HistoryEntries>& history) {
  if (!history) return nullptr;
  Json turns = Json::array();
  for (const HistoryTurn& turn : history->turns) {
    Json civilizations = Json::array();
    for (const HistoryValues& values : turn.civilizations) {
      const int column = history->Column(values.slot);
      Json civ = {{"civilization", history->civilizations[static_cast<std::size_t>(column)].shownName},
                  {"power", values.power},
                  {"score", values.score},
                  {"culture", values.culture}};
      // Left out altogether, not null, when the turn has no victory points for this civilization.
      if (values.victoryPoints) civ["victoryPoints"] = *values.victoryPoints;
      civilizations.push_back(std::move(civ));
    }
    turns.push_back({{"turn", turn.turn}, {"year", turn.year}, {"civilizations", std::move(civilizations)}});
  }
  return turns;
}

Json NamesJson(const RivalsData& data, const std::vector<std::int32_t>& indices) {
  Json names = Json::array();
  for (const Text& name : TechnologyNames(data, indices)) names.push_back(name);
  return names;
}

// One object per civilization of the Rivals page; null for an edition that
// keeps none of it. The texts are UTF-8 already. Without the technology
// bitmaps the three lists are null.
Json RivalsJson(const RivalsData& data) {
  if (!data.recorded) return nullptr;
  Json rivals = Json::array();
  // Tests whether a value is present, not its size, so a gold of 0 is written as 0 and only a
  // missing one as null.
  const auto optional = [](const auto& value) { return value ? Json(*value) : Json(); };
  for (const RivalEntry& entry : data.civilizations) {
    // Null says the bitmaps were not read; an empty array says they were and nothing is listed.
    const auto list = [&](const std::vector<std::int32_t>& indices) {
      return data.technologiesRead ? NamesJson(data, indices) : Json();
    };
    rivals.push_back({{"civilization", entry.civilization},
                      {"alive", entry.alive},
                      {"human", entry.human},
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
  return rivals;
}

// The chosen city as the City Info page shows it; its name alone when its
// record was not found.
Json CityJson(const Text& name, const CityInfo& info, const ShownText& Shown) {
  Json city = {{"name", name}};
  if (!info.found) return city;
  city["owner"] = Shown(info.owner);
  if (info.project) city["project"] = ProjectJson(*info.project, info.names, Shown);
  Json units = Json::array();
  for (const CityUnit& unit : info.units) {
    // The unknown marker is no index into the name pool, so it is tested before the lookup and
    // gives a null type.
    const Json type = unit.type == kUnknownUnitType ? Json() : Shown(info.names[unit.type]);
    units.push_back({{"type", type}, {"level", unit.level}});
  }
  city["units"] = std::move(units);
  Json buildings = Json::array();
  for (const BuildingBuilt& building : info.buildings) {
    buildings.push_back({{"name", Shown(building.name)}, {"year", building.year}});
  }
  city["buildings"] = std::move(buildings);
  return city;
}

// The members in document order, from what the view holds.
Json Document(const Viewer& viewer) {
  // Reads the viewer without changing it. A new member takes its place in the output from where
  // its first assignment stands here.
  const ViewModel& view = viewer.View();
  const ViewerState& state = viewer.State();
  const ShownText Shown{state.codePage};
  Json document = Json::object();
  document["game"] = {{"name", view.heading}, {"file", SystemTextToUtf8(state.savePath)}};
  // The saved game's own rules, or the rules file it is read with.
  const bool ownRules = state.rules != state.defaultRules && state.rules != state.conquestsRules;
  // For a game with its own rules this still picks the default file's name, which is why ownRules
  // is tested again below before the name is written.
  const Text& rulesFile = state.rules == state.conquestsRules ? state.conquestsRulesFile : state.defaultRulesFile;
  Json rules = {{"file", ownRules || rulesFile.empty() ? Json() : Json(SystemTextToUtf8(rulesFile))},
                {"ownRules", ownRules}};
  // The edition and where it was found appear only when the search found a game.
  if (const std::optional<FoundGame>& game = state.setup.search.found) {
    rules["edition"] = game->edition;
    rules["found"] = game->source;
  }
  document["rules"] = std::move(rules);
  // Indexed by the numeric value of the choice, so the words must stay in the order of its
  // enumerators, and a new enumerator needs a word here.
  constexpr const char* kChosenBy[] = {"detected", "setting", "option"};
  document["encoding"] = {{"name", state.codePageName},
                          {"chosenBy", kChosenBy[static_cast<int>(state.codePageChoice)]}};
  document["cities"] = SelectorJson(view.citySelector);
  document["civilizations"] = SelectorJson(view.civSelector);

  const ReportEntries& entries = view.entries;
  Json research = Json::array();
  for (const ResearchEntry& entry : entries.research) {
    research.push_back({{"civilization", Shown(entry.civilization)}, {"technology", Shown(entry.technology)}});
  }
  document["research"] = std::move(research);

  Json construction = Json::array();
  // Civilization and project names are indices into this shared pool; the city's name is stored in
  // the entry itself.
  const NamePool& names = entries.construction.names;
  for (const ConstructionEntry& entry : entries.construction.items) {
    construction.push_back({{"civilization", Shown(names[entry.civilization])},
                            {"city", Shown(entry.city)},
                            {"project", Shown(names[entry.project.name])},
                            {"kind", entry.project.isBuilding ? "building" : "unit"},
                            {"stored", entry.project.stored},
                            {"cost", entry.project.cost}});
  }
  document["construction"] = std::move(construction);

  const Selector& cities = view.citySelector;
  // Chosen has to come first, since the selected position is cast and used as an index only when
  // it is not negative.
  document["city"] = Chosen(cities, state.cityRoster.size())
                         ? CityJson(cities.items[static_cast<std::size_t>(cities.selected)], entries.cityInfo, Shown)
                         : Json();

  // Set to null first so that the member exists, at this place in the order, even when no
  // civilization is chosen; the later assignment replaces the value without moving it.
  document["units"] = nullptr;
  const Selector& civs = view.civSelector;
  if (Chosen(civs, state.civRoster.size())) {
    Json units = Json::array();
    for (const UnitCount& entry : entries.units) units.push_back({{"type", Shown(entry.type)}, {"count", entry.count}});
    document["units"] = {{"civilization", civs.items[static_cast<std::size_t>(civs.selected)]},
                         {"units", std::move(units)}};
  }

  document["history"] = HistoryJson(view.history);
  // Without a history, or with one whose fault has no notice, the text is empty and the member
  // becomes null.
  const std::string_view notice = view.history ? FaultNotice(view.history->fault) : std::string_view();
  document["historyNotice"] = notice.empty() ? Json() : Json(notice);
  document["rivals"] = RivalsJson(view.rivals);
  return document;
}

}  // namespace

// The document is built whole before the error is looked at, so a failed open still gives every
// member the viewer can fill, with "error" as the last one.
JsonReport MakeJsonReport(const Viewer& viewer, std::optional<std::string> error, bool compact) {
  Json document = Document(viewer);
  JsonReport report;
  if (error) {
    document["error"] = Cp1252ToUtf8(ErrorBoxText(*error));
    report.failed = true;
  }
  // An indent of -1 puts the whole document on one line, and line breaks inside texts are escaped,
  // so in a compact stream each line is one document. Non-ASCII characters stay as UTF-8, and the
  // replace handler puts U+FFFD for invalid bytes where the default handler would throw.
  report.text = document.dump(compact ? -1 : kIndent, ' ', false, Json::error_handler_t::replace) + "\n";
  return report;
}

}  // namespace mirevane
