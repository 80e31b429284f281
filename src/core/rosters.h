// The civilization and city rosters of an open game.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/code_page.h"
#include "core/error.h"
#include "core/game_records.h"
#include "core/image.h"
#include "core/records.h"
#include "core/rules.h"
#include "core/text.h"

namespace mirevane {

// One civilization of the game: a leader slot with a race.
struct CivEntry {
  Text name;               // the race's name in RaceTable
  std::int32_t slot = 0;   // leader slot 0..31
  std::int32_t race = -1;  // index into RaceTable

  bool operator==(const CivEntry&) const = default;
};

// Civilizations in leader-slot order.
using CivRoster = std::vector<CivEntry>;

// The race index of each leader slot; -1 where the slot has no civilization.
using SlotArray = std::array<std::int32_t, kLeaderSlots>;

// One city of the roster; its name lies in the roster that gave it.
struct CityRosterEntry {
  std::string_view name;  // cityName, trimmed
  std::int32_t locationKey = 0;

  bool operator==(const CityRosterEntry&) const = default;
};

// Cities sorted by name with the shared collation. A roster may hold one city
// every 8 bytes of a hostile image, so its names share one buffer, and a name
// equal to the one before it is kept once.
class CityRoster {
 public:
  class Iterator {
   public:
    using value_type = CityRosterEntry;
    using difference_type = std::ptrdiff_t;
    Iterator(const CityRoster* roster, std::size_t index) : roster_(roster), index_(index) {}
    CityRosterEntry operator*() const { return (*roster_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator==(const Iterator&) const = default;

   private:
    const CityRoster* roster_;
    std::size_t index_;
  };

  std::size_t size() const { return cities_.size(); }
  bool empty() const { return cities_.empty(); }
  void clear() { *this = CityRoster{}; }
  // `index` must lie inside 0..size()-1.
  CityRosterEntry operator[](std::size_t index) const;
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, cities_.size()}; }

  // Appends a city at the end.
  void Append(std::string_view name, std::int32_t locationKey);
  // Puts the cities in the order of `order`, a permutation of 0..size()-1.
  void Reorder(const std::vector<std::uint32_t>& order);

 private:
  struct City {
    std::size_t nameStart = 0;  // in names_
    std::uint32_t nameLength = 0;
    std::int32_t locationKey = 0;
  };
  std::string names_;
  std::vector<City> cities_;
};

// One entry per leader slot 0..31 of `records` with a race. A race index
// outside `races` ends it with "List index out of bounds (%d)", keeping the
// entries of the slots before it.
Partial<CivRoster> BuildCivRoster(std::string_view image, const GameRecords& records, const RulesTable& races);

// The race of every slot of `roster`; -1 for the others.
SlotArray RaceOfSlot(const CivRoster& roster);

// (name, LocationKey) of every CITY record of `records`, sorted by name.
CityRoster BuildCityRoster(std::string_view image, const GameRecords& records, const CodePage& codePage);

}  // namespace mirevane
