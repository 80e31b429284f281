#include "app/json_report.h"

#include <nlohmann/json.hpp>

#include "core/cp1252.h"
#include "core/error.h"
#include "reports/history_report.h"
#include "reports/report_data.h"

namespace mirevane {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kIndent = 2;

// A stored text as the window shows it: up to its first NUL, as UTF-8.
Json Shown(std::string_view text) { return ShownLine(text); }

Json ProjectJson(const Project& project) {
  return {{"name", Shown(project.name)},
          {"kind", project.isBuilding ? "building" : "unit"},
          {"stored", project.stored},
          {"cost", project.cost}};
}

Json SelectorJson(const Selector& selector) {
  Json items = Json::array();
  for (const Text& item : selector.items) items.push_back(Shown(item));
  return {{"items", std::move(items)}, {"selected", selector.selected >= 0 ? Json(selector.selected) : Json()}};
}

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
      Json civ = {{"civilization", Shown(history->civilizations[static_cast<std::size_t>(column)].name)},
                  {"power", values.power},
                  {"score", values.score},
                  {"culture", values.culture}};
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
  const auto optional = [](const auto& value) { return value ? Json(*value) : Json(); };
  for (const RivalEntry& entry : data.civilizations) {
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

// The members in document order; a failure leaves those added before it.
void AddMembers(const Viewer& viewer, Json& document) {
  const ViewModel& view = viewer.View();
  const ViewerState& state = viewer.State();
  document["game"] = {{"name", Cp1252ToUtf8(view.heading)}, {"file", state.savePath}};
  // The saved game's own rules, or the rules file it is read with.
  const bool ownRules = state.rules != state.defaultRules && state.rules != state.conquestsRules;
  const Text& rulesFile = state.rules == state.conquestsRules ? state.conquestsRulesFile : state.defaultRulesFile;
  Json rules = {{"file", ownRules || rulesFile.empty() ? Json() : Json(rulesFile)}, {"ownRules", ownRules}};
  if (const std::optional<FoundGame>& game = state.setup.search.found) {
    rules["edition"] = game->edition;
    rules["found"] = game->source;
  }
  document["rules"] = std::move(rules);
  document["cities"] = SelectorJson(view.citySelector);
  document["civilizations"] = SelectorJson(view.civSelector);

  Json research = Json::array();
  for (const ResearchEntry& entry : BuildResearchData(state.saveImage, state.records, state.Rules())) {
    research.push_back({{"civilization", Shown(entry.civilization)},
                        {"technology", entry.technology ? Shown(*entry.technology) : Json()}});
  }
  document["research"] = std::move(research);

  Json construction = Json::array();
  for (const ConstructionEntry& entry :
       BuildConstructionData(state.saveImage, state.records, state.Rules(), state.raceOfSlot)) {
    construction.push_back({{"civilization", Shown(entry.civilization)},
                            {"city", Shown(entry.city)},
                            {"project", Shown(entry.project.name)},
                            {"kind", entry.project.isBuilding ? "building" : "unit"},
                            {"stored", entry.project.stored},
                            {"cost", entry.project.cost}});
  }
  document["construction"] = std::move(construction);

  document["city"] = nullptr;
  if (Chosen(view.citySelector, state.cityRoster.size())) {
    const CityRosterEntry& chosen = state.cityRoster[static_cast<std::size_t>(view.citySelector.selected)];
    const CityInfo info = BuildCityInfoData(state.saveImage, state.records, state.Rules(), state.raceOfSlot, chosen);
    Json city = {{"name", Shown(chosen.name)}};
    if (info.found) {
      city["owner"] = Shown(info.owner);
      city["project"] = ProjectJson(info.project);
      Json units = Json::array();
      for (const CityUnit& unit : info.units) {
        units.push_back({{"type", unit.type ? Shown(*unit.type) : Json()}, {"level", unit.level}});
      }
      city["units"] = std::move(units);
      Json buildings = Json::array();
      for (const BuildingBuilt& building : info.buildings) {
        buildings.push_back({{"name", Shown(building.name)}, {"year", building.year}});
      }
      city["buildings"] = std::move(buildings);
    }
    document["city"] = std::move(city);
  }

  document["units"] = nullptr;
  if (Chosen(view.civSelector, state.civRoster.size())) {
    const CivEntry& civ = state.civRoster[static_cast<std::size_t>(view.civSelector.selected)];
    Json units = Json::array();
    for (const UnitCount& entry : BuildUnitsData(state.records, state.Rules().unitTypes, civ.slot)) {
      units.push_back({{"type", Shown(entry.type)}, {"count", entry.count}});
    }
    document["units"] = {{"civilization", Shown(civ.name)}, {"units", std::move(units)}};
  }

  document["history"] = HistoryJson(view.history);
  const std::string_view notice = view.history ? FaultNotice(view.history->fault) : std::string_view();
  document["historyNotice"] = notice.empty() ? Json() : Json(notice);
  document["rivals"] = RivalsJson(view.rivals);
}

}  // namespace

JsonReport MakeJsonReport(const Viewer& viewer, std::optional<std::string> error, bool compact) {
  Json document = Json::object();
  try {
    AddMembers(viewer, document);
  } catch (const ViewerError& failure) {
    if (!error) error = failure.what();
  }
  JsonReport report;
  if (error) {
    document["error"] = Cp1252ToUtf8(ErrorBoxText(*error));
    report.failed = true;
  }
  // Paths are bytes as the system gives them: anything not UTF-8 is replaced.
  report.text = document.dump(compact ? -1 : kIndent, ' ', false, Json::error_handler_t::replace) + "\n";
  return report;
}

}  // namespace mirevane
