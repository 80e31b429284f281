/*
 * Builds a small fixed game out of the constant tables below: a rules image, and a saved game for
 * a given turn. The tables refer to each other by position: owners are leader slots, while
 * projects and unit types are indexes into the rules tables, so a save makes sense only beside the
 * rules built from the same tables. The turn changes just the leaders' technologies and the stored
 * production; cities, buildings and units stay as listed.
 */
#include "builder/sample_game.h"

#include <array>

namespace mirevane::build {
namespace {

// The position is both race number and leader slot, and the length sets how many leaders a save
// gets.
constexpr std::array<std::string_view, 6> kRaces = {"Barbarians", "Romans",      "Greeks",
                                                    "Egyptians",  "Babylonians", "Germans"};
constexpr std::array<std::string_view, 12> kTechs = {"Bronze Working", "Ceremonial Burial", "Alphabet",     "Pottery",
                                                     "Masonry",        "The Wheel",         "Iron Working", "Writing",
                                                     "Code of Laws",   "Mysticism",         "Mathematics",  "Currency"};
// Order matters: building projects and the columns of builtYear count into this list. An entry put
// in the middle shifts the meaning of both, while one added at the end reads as not built in rows
// that do not mention it.
constexpr std::array<std::pair<std::string_view, int>, 10> kBuildings = {{{"Palace", 10},
                                                                          {"Barracks", 4},
                                                                          {"Granary", 6},
                                                                          {"Temple", 4},
                                                                          {"Library", 9},
                                                                          {"Marketplace", 8},
                                                                          {"City Walls", 3},
                                                                          {"Harbor", 6},
                                                                          {"Colosseum", 7},
                                                                          {"The Pyramids", 40}}};
// Unit groups and projects of kind 0 count into this list from 0: Sparta's project 3 is a
// Spearman.
constexpr std::array<std::pair<std::string_view, int>, 9> kUnitTypes = {{{"Warriors", 1},
                                                                         {"Settlers", 3},
                                                                         {"Workers", 1},
                                                                         {"Spearman", 2},
                                                                         {"Archer", 3},
                                                                         {"Horseman", 2},
                                                                         {"Swordsman", 3},
                                                                         {"Catapult", 4},
                                                                         {"Galley", 3}}};

struct SampleCity {
  std::string_view name;
  std::int16_t x, y;
  std::int8_t owner;
  // Kind 1 makes the index a building: Rome's 9 is The Pyramids, and kUnitTypes ends at 8.
  std::int32_t projectIndex, projectKind, stored;
  std::array<std::int32_t, kBuildings.size()> builtYear;  // 0: not built
};

// Leader slot 0 is the barbarians; slots 1 to 5 the civilizations in race order.
constexpr std::array<SampleCity, 12> kCities = {{
    {"Rome", 10, 12, 1, 9, 1, 42, {-3000, 0, -2800, -2500, -1200, 0, -900, 0, 0, 0}},
    {"Antium", 14, 12, 1, 0, 0, 3, {0, 0, 0, -1500, 0, 0, 0, 0, 0, 0}},
    {"Cumae", 12, 16, 1, 7, 1, 11, {0, -2000, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"Athens", 30, 8, 2, 4, 1, 27, {-3000, 0, -2600, -2200, 0, 0, 0, -1800, 0, 0}},
    {"Sparta", 34, 10, 2, 3, 0, 9, {0, -2400, 0, 0, 0, 0, -2100, 0, 0, 0}},
    {"Corinth", 32, 14, 2, 8, 0, 5, {0, 0, 0, 0, 0, 0, 0, -1700, 0, 0}},
    {"Thebes", 50, 30, 3, 9, 1, 118, {-3000, 0, -2900, -2700, 0, 0, 0, 0, 0, 0}},
    {"Memphis", 52, 34, 3, 1, 0, 12, {0, 0, -2300, 0, 0, 0, 0, 0, 0, 0}},
    {"Heliopolis", 48, 33, 3, 2, 1, 17, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"Babylon", 60, 20, 4, 5, 1, 36, {-3000, 0, 0, -2600, -1900, 0, -2000, 0, 0, 0}},
    {"Ur", 63, 24, 4, 4, 0, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"Berlin", 20, 40, 5, 6, 0, 20, {-3000, -2500, 0, 0, 0, 0, 0, 0, 0, 0}},
}};

struct SampleUnitGroup {
  std::int32_t x, y, owner, type, level, count;
};

// Owner and square are independent: the last group puts a Roman Horseman on Athens' square (30,
// 8), so a unit there need not belong to the city's owner.
constexpr std::array<SampleUnitGroup, 20> kUnits = {{
    {10, 12, 1, 0, 1, 2}, {10, 12, 1, 4, 2, 1}, {14, 12, 1, 3, 0, 1}, {11, 11, 1, 2, 1, 3}, {30, 8, 2, 3, 3, 1},
    {30, 8, 2, 0, 1, 1},  {34, 10, 2, 6, 2, 2}, {31, 9, 2, 2, 1, 2},  {50, 30, 3, 0, 1, 1}, {50, 30, 3, 8, 1, 1},
    {52, 34, 3, 1, 1, 1}, {49, 31, 3, 5, 0, 2}, {60, 20, 4, 4, 1, 2}, {60, 20, 4, 7, 2, 1}, {61, 21, 4, 2, 1, 1},
    {20, 40, 5, 0, 1, 3}, {21, 41, 5, 5, 3, 1}, {12, 16, 0, 0, 1, 1}, {40, 40, 0, 4, 0, 2}, {30, 8, 1, 5, 2, 1},
}};

}  // namespace

Image SampleRules() {
  RulesBuilder rules;
  for (const auto& [name, cost] : kBuildings) rules.Building(Text(name), cost);
  for (const auto& [name, cost] : kUnitTypes) rules.UnitType(Text(name), cost);
  for (std::string_view name : kTechs) rules.Tech(Text(name));
  for (std::string_view name : kRaces) rules.Race(Text(name));
  return rules.Build();
}

// Turn 2 gives "2900 BC"; the number stays above zero up to turn 59.
Text SampleYear(int turn) { return std::to_string(3000 - 50 * turn) + " BC"; }

Image SampleSave(int turn) {
  SaveBuilder save;
  for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(kRaces.size()); ++slot) {
    // The barbarians get -1 because 0 is a real technology. The others move one entry per turn and
    // wrap: slot 5 has 10, 11 and then 0 on turns 0 to 2. A negative turn could yield a negative
    // index.
    save.AddLead({slot, slot == 0 ? -1 : (slot * 2 + turn) % static_cast<std::int32_t>(kTechs.size())});
  }
  for (const SampleCity& c : kCities) {
    City city;
    city.name = Text(c.name);
    city.coordA = c.x;
    city.coordB = c.y;
    city.ownerSlot = c.owner;
    city.projectIndex = c.projectIndex;
    city.projectKind = c.projectKind;
    // Grows by 4 a turn with no upper limit: Thebes holds 118, 122, 126.
    city.productionStored = c.stored + 4 * turn;
    // Unbuilt buildings get an entry too, so that the position still names the building: without
    // Rome's 0 for Barracks, its Granary would move to index 1.
    for (std::int32_t year : c.builtYear) city.buildings.push_back({year, year != 0 ? 1 : 0});
    save.AddCity(city);
  }
  for (const SampleUnitGroup& g : kUnits) {
    for (int i = 0; i < g.count; ++i) save.AddUnit({g.x, g.y, g.owner, g.type, g.level});
  }
  return save.Build();
}

}  // namespace mirevane::build
