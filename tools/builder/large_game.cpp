#include "builder/large_game.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace mirevane::build {
namespace {

constexpr std::int64_t kMiB = 1024 * 1024;

// Share of the game taken by the map-like filler before the LEAD records.
constexpr std::int64_t kMapPercent = 30;
// Filler after each unit, so that the units do not stand in one block.
constexpr std::int64_t kGapAfterUnit = 24;
// Units of a city's block that stand on the city's own square.
constexpr std::int64_t kUnitsOnCity = 3;
// A tag fragment is put into the filler about once in this many bytes.
constexpr std::uint64_t kFragmentSpacing = 40;

constexpr std::array<std::string_view, kLargeRaces> kRaceNames = {
    "Barbarians", "Romans",    "Greeks",   "Egyptians",     "Babylonians", "Germans",    "Russians", "Chinese",
    "Americans",  "Japanese",  "French",   "Indians",       "Persians",    "Aztecs",     "Zulus",    "Iroquois",
    "English",    "Mongols",   "Spanish",  "Scandinavians", "Ottomans",    "Celts",      "Arabs",    "Carthaginians",
    "Koreans",    "Sumerians", "Hittites", "Byzantines",    "Dutch",       "Portuguese", "Inca",     "Maya"};

constexpr std::array<std::string_view, 16> kBuildingWords = {
    "Palace",    "Barracks", "Granary",    "Temple", "Library",    "Marketplace", "City Walls", "Harbor",
    "Colosseum", "Aqueduct", "Courthouse", "Bank",   "University", "Cathedral",   "Factory",    "Airport"};
constexpr std::array<std::string_view, 12> kUnitWords = {"Warriors", "Settlers", "Workers",   "Spearman",
                                                         "Archer",   "Horseman", "Swordsman", "Catapult",
                                                         "Galley",   "Knight",   "Musketman", "Cannon"};
constexpr std::array<std::string_view, 16> kTechWords = {
    "Bronze Working", "Ceremonial Burial", "Alphabet",     "Pottery",   "Masonry",     "The Wheel",
    "Iron Working",   "Writing",           "Code of Laws", "Mysticism", "Mathematics", "Currency",
    "Philosophy",     "Monarchy",          "Literature",   "Astronomy"};

// Lower-case syllables: filler holds no lower-case letters on purpose, so a
// city name never turns up in it.
constexpr std::array<std::string_view, 24> kSyllables = {"ka", "lor", "mi",  "then", "va",  "ru",  "sel", "do",
                                                         "ar", "ben", "tis", "on",   "qua", "ze",  "pel", "gor",
                                                         "ny", "hal", "ei",  "mos",  "tra", "vel", "um",  "dis"};

constexpr std::array<std::string_view, 10> kFragments = {"LEA",  "CIT",  "UNI",  "BIN",  "CITY",
                                                         "UNIS", "CITE", "BINA", "LEAF", "CITY "};

// Texts the filler must never hold whole: each would be taken for a record.
constexpr std::array<std::string_view, 4> kForbidden = {"LEAD", "UNIT", "BINF", "CITY$"};

// A small, fixed random source: the same size always gives the same game.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed | 1) {}
  std::uint64_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }

 private:
  std::uint64_t state_;
};

// A name made of a word list, numbered once the list runs out.
Text NumberedName(const auto& words, std::size_t k) {
  Text name(words[k % words.size()]);
  if (k >= words.size()) {
    name += ' ';
    name += std::to_string(k / words.size() + 1);
  }
  return name;
}

// Two or three syllables, the first capitalised; spread so that file order
// and sorted order differ.
Text CityName(std::int64_t i) {
  std::uint64_t h = static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull;
  h ^= h >> 29;
  Text name;
  const int syllables = 2 + static_cast<int>(h % 2);
  for (int s = 0; s < syllables; ++s) {
    h /= 2;
    name += kSyllables[h % kSyllables.size()];
    h /= kSyllables.size();
  }
  name[0] = static_cast<char>(UpperByte(static_cast<unsigned char>(name[0])));
  return name;
}

// `count` bytes of filler: mostly zeros, upper-case letters, digits and stray
// bytes, with a tag fragment every few dozen bytes. Its first and last byte are
// 0, so nothing spans it and its neighbours.
std::string Filler(Random& random, std::int64_t count) {
  std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)), '\0');
  std::size_t i = 1;
  while (i + 1 < bytes.size()) {
    const std::uint64_t r = random.Next();
    if (r % kFragmentSpacing == 0) {
      const std::string_view piece = kFragments[(r >> 8) % kFragments.size()];
      const std::size_t n = std::min(piece.size(), bytes.size() - 1 - i);
      std::copy_n(piece.data(), n, bytes.begin() + static_cast<std::ptrdiff_t>(i));
      i += n;
      continue;
    }
    const auto pick = static_cast<unsigned>((r >> 16) & 7);
    const auto value = static_cast<unsigned>(r >> 24);
    char byte = '\0';
    if (pick == 4) byte = static_cast<char>(value & 0xFF);
    if (pick == 5 || pick == 6) byte = static_cast<char>('A' + value % 26);
    if (pick == 7) byte = static_cast<char>('0' + value % 10);
    bytes[i++] = byte;
  }
  // Break every whole tag the random bytes made: '_' belongs to no tag, so
  // the change cannot make a new one.
  for (std::string_view tag : kForbidden) {
    for (std::size_t at = bytes.find(tag); at != std::string::npos; at = bytes.find(tag, at + 1)) {
      bytes[at + tag.size() - 1] = '_';
    }
  }
  return bytes;
}

std::int64_t BinfLength() { return SaveBuilder::BinfLength(kLargeBuildings); }

}  // namespace

std::int64_t LargeCityCount(std::int64_t targetBytes) {
  return std::max<std::int64_t>(1, targetBytes * kLargeCitiesPerMiB / kMiB);
}

std::int64_t LargeUnitCount(std::int64_t targetBytes) {
  return std::max<std::int64_t>(1, targetBytes * kLargeUnitsPerMiB / kMiB);
}

Image LargeRules() {
  RulesBuilder rules;
  for (std::size_t k = 0; k < kLargeBuildings; ++k) {
    rules.Building(NumberedName(kBuildingWords, k), static_cast<std::int32_t>(4 + k % 40));
  }
  for (std::size_t k = 0; k < kLargeUnitTypes; ++k) {
    rules.UnitType(NumberedName(kUnitWords, k), static_cast<std::int32_t>(1 + k % 12));
  }
  for (std::size_t k = 0; k < kLargeTechs; ++k) rules.Tech(NumberedName(kTechWords, k));
  for (std::string_view race : kRaceNames) rules.Race(Text(race));
  return rules.Build();
}

Image LargeSave(std::int64_t targetBytes) {
  Random random(static_cast<std::uint64_t>(targetBytes) * 2654435761u + 17);
  const std::int64_t cities = LargeCityCount(targetBytes);
  const std::int64_t units = LargeUnitCount(targetBytes);
  const std::int64_t recordBytes = SaveBuilder::kHeaderLength + kLeaderSlots * SaveBuilder::kLeadLength +
                                   cities * (SaveBuilder::kCityLength + BinfLength()) +
                                   units * (SaveBuilder::kUnitLength + kGapAfterUnit);
  const std::int64_t spare = std::max<std::int64_t>(0, targetBytes - recordBytes);
  const std::int64_t mapBytes = spare * kMapPercent / 100;
  const std::int64_t gapBeforeCity = (spare - mapBytes) / cities;

  SaveBuilder save;
  save.AddRaw(Filler(random, mapBytes));
  for (std::int32_t slot = 0; slot < kLeaderSlots; ++slot) {
    save.AddLead({slot % kLargeRaces, (slot * 5) % kLargeTechs});
  }
  std::int64_t unitsLeft = units;
  for (std::int64_t i = 0; i < cities; ++i) {
    save.AddRaw(Filler(random, gapBeforeCity));
    City city;
    city.name = CityName(i);
    city.coordA = static_cast<std::int16_t>((i % 128) * 2);  // even squares: no unit's neighbour square
    city.coordB = static_cast<std::int16_t>((i / 128) * 2);
    city.ownerSlot = static_cast<std::int8_t>(1 + i % (kLeaderSlots - 1));
    city.projectKind = i % 3 == 0 ? kProjectIsBuilding : 0;
    city.projectIndex =
        static_cast<std::int32_t>(city.projectKind == kProjectIsBuilding ? i % kLargeBuildings : i % kLargeUnitTypes);
    city.productionStored = static_cast<std::int32_t>(i % 200);
    for (std::int64_t k = 0; k < kLargeBuildings; ++k) {
      const bool built = (i + k) % 5 == 0;
      city.buildings.push_back({static_cast<std::int32_t>(-4000 + (i * 37 + k * 53) % 5800), built ? 1 : 0});
    }
    save.AddCity(city);
    // This city's share of the units: some on its square, the rest beside it.
    const std::int64_t share = i + 1 == cities ? unitsLeft : std::min(unitsLeft, units / cities);
    for (std::int64_t j = 0; j < share; ++j) {
      Unit unit;
      const bool onCity = j < kUnitsOnCity;
      unit.coordA = city.coordA + (onCity ? 0 : 1);
      unit.coordB = city.coordB + (onCity ? 0 : static_cast<std::int32_t>(j % 3));
      unit.ownerSlot = j % 8 == 7 ? (city.ownerSlot + 1) % kLeaderSlots : city.ownerSlot;
      unit.unitType =
          (i + j) % 64 == 63 ? kLargeUnitTypes : static_cast<std::int32_t>((i * 7 + j * 13) % kLargeUnitTypes);
      unit.unitLevel = static_cast<std::int32_t>(j % 4);
      save.AddUnit(unit);
      save.AddRaw(Filler(random, kGapAfterUnit));
    }
    unitsLeft -= share;
  }
  save.AddRaw(Filler(random, targetBytes - save.Next()));
  return save.Build();
}

}  // namespace mirevane::build
