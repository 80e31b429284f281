#include "builder/conquests_builder.h"

namespace mirevane::build {
namespace {

constexpr int kPlayers = 32;

// Writes one player's LEAD record: 8 header bytes and 5532 data bytes.
Offset WritePlayer(Bytes& out, int number, const ConquestsPlayer& player) {
  const Offset tag = out.Zeros(8 + 5532);
  out.Field(tag, "LEAD", 4);                  // tag
  out.Int32(tag + 4, 5532);                   // data length
  out.Int32(tag + 8, number);                 // the player's number 0..31
  out.Int32(tag + 12, player.raceIndex);      // race
  out.Int32(tag + 48, player.gold);           // gold
  out.Int32(tag + 52, player.goldMore);       // more gold
  out.Int32(tag + 140, player.government);    // government
  out.Int32(tag + 224, player.era);           // era
  out.Int32(tag + 232, player.researchTech);  // technology being researched
  out.Int32(tag + 376, player.units);         // units
  out.Int32(tag + 384, player.cities);        // cities
  for (const ConquestsRelation& relation : player.relations) {
    const Offset k = relation.other;
    out.Int8(tag + 3356 + k, static_cast<std::int8_t>(relation.atWar));                    // at war with k
    out.Int8(tag + 3388 + k, static_cast<std::int8_t>(relation.embassy));                  // embassy with k
    out.Int32(tag + 3612 + 4 * k, relation.goldPaid);                                      // gold paid to k
    out.Int32(tag + 3740 + 4 * k, relation.contact);                                       // contact with k
    out.Int32(tag + 3868 + 4 * k, relation.treaties);                                      // treaties with k
    out.Int32(tag + 3996 + 4 * k, static_cast<std::int32_t>(relation.alliedAgainst));      // allies against k
    out.Int32(tag + 4124 + 4 * k, relation.embargo);                                       // embargo against k
  }
  if (!player.smallWonderCities) {
    out.Zeros(60);  // the player's further sections
    return tag;
  }
  for (int list = 0; list < 32; ++list) {  // the deal lists: count, entries of 12 bytes
    const std::int32_t entries = list == 0 ? player.firstDealEntries : 0;
    out.Int32(out.Zeros(4), entries);
    for (std::int32_t e = 0; e < 3 * entries; ++e) out.Int32(out.Zeros(4), -1);
  }
  const auto buildings = static_cast<std::int64_t>(player.smallWonderCities->size());
  out.Zeros(3 * 2 * buildings);  // three int16 arrays
  for (const std::int32_t city : *player.smallWonderCities) out.Int32(out.Zeros(4), city);
  out.Zeros(60);
  return tag;
}

// Writes one UNIT record (8 + 472 bytes) and, when asked, its IDLS block.
Offset WriteUnit(Bytes& out, const ConquestsUnit& unit) {
  const Offset tag = out.Zeros(8 + 472);
  out.Field(tag, "UNIT", 4);            // tag
  out.Int32(tag + 4, 472);              // data length
  out.Int32(tag + 12, unit.coordA);     // first coordinate
  out.Int32(tag + 16, unit.coordB);     // second coordinate
  out.Int32(tag + 28, unit.ownerSlot);  // owner's player number
  out.Int32(tag + 40, unit.unitType);   // unit type
  out.Int32(tag + 44, unit.unitLevel);  // experience level
  if (unit.withIdls) {
    const Offset idls = out.Zeros(56);
    out.Field(idls, "IDLS", 4);  // tag
    out.Int32(idls + 4, 8);      // data length as the game writes it
    out.Int32(idls + 8, 1);      // first data word
    // The rest: -1s.
    for (Offset at = idls + 16; at < idls + 56; at += 4) out.Int32(at, -1);
  }
  return tag;
}

struct WrittenCity {
  Offset tag;
  Offset binf;
  Offset staleBinf;  // -1: none
};

// Writes one city: CITY record, the name block at 384, POPD, the citizens'
// CTZN records and the BINF block.
WrittenCity WriteCity(Bytes& out, const ConquestsCity& city, std::int32_t place) {
  const Offset tag = out.Zeros(556);
  out.Field(tag, "CITY", 4);                   // tag
  out.Int32(tag + 4, 136);                     // data length
  out.Int32(tag + 8, city.id.value_or(place));  // the city's id
  out.Int16(tag + 12, city.coordA);            // first coordinate
  out.Int16(tag + 14, city.coordB);            // second coordinate
  out.Int8(tag + 16, city.ownerSlot);          // owner's player number
  out.Int32(tag + 44, city.productionStored);  // production stored
  out.Int32(tag + 52, city.projectIndex);      // project
  out.Int32(tag + 56, city.projectKind);       // 1: building
  out.Field(tag + 168, "CITY$", 5);            // marker
  out.Field(tag + 384, "CITY", 4);             // the name block's tag
  out.Int32(tag + 388, 148);                   // its length
  out.Field(tag + 392, city.nameField, 24);    // name, NUL, left-overs
  out.Int32(tag + 364, city.shieldsPerTurn);   // shields a turn before waste
  out.Int32(tag + 496, city.waste);            // shields a turn lost to waste
  out.Field(tag + 540, "POPD", 4);             // population block's tag
  out.Int32(tag + 544, 8);                     // its length
  out.Int32(tag + 548, 1);                     // first data word
  out.Int32(tag + 552, city.citizens);         // number of citizens
  WrittenCity written{tag, 0, -1};
  for (std::int32_t i = 0; i < city.citizens; ++i) {
    const Offset ctzn = out.Zeros(8 + 300);
    out.Field(ctzn, "CTZN", 4);  // tag
    out.Int32(ctzn + 4, 300);    // data length
    if (i == 0 && city.staleBinf) {
      // A stale copy: every building marked as built by player 0 in 1000 BC.
      written.staleBinf = ctzn + 20;
      out.Field(ctzn + 20, "BINF", 4);
      for (Offset k = 0; k < 20; ++k) {
        out.Int32(ctzn + 20 + 12 + 12 * k, -1000);  // year
        out.Int32(ctzn + 20 + 16 + 12 * k, 0);      // builder 0
      }
    }
  }
  written.binf = out.Zeros(12 + 12 * static_cast<Offset>(city.buildings.size()));
  out.Field(written.binf, "BINF", 4);                                             // tag
  out.Int32(written.binf + 4, 4);                                                 // length as the game writes it
  out.Int32(written.binf + 8, static_cast<std::int32_t>(city.buildings.size()));  // entries
  for (std::size_t k = 0; k < city.buildings.size(); ++k) {
    const Offset entry = written.binf + 12 + 12 * static_cast<Offset>(k);
    out.Int32(entry, city.buildings[k].builtYear);    // year built
    out.Int32(entry + 4, city.buildings[k].builder);  // builder, -1: none
  }
  if (city.standing) {
    out.Append("BITM");                                                         // right after the entries
    out.Int32(out.Zeros(4), static_cast<std::int32_t>(city.standing->size()));  // + 4: byte count
    out.Append(*city.standing);                                                 // + 8: the bits
  }
  out.Zeros(40);  // the city's further sections
  return written;
}

// Writes the HIST record: tag, turn count, bitmap of slots, then per turn its
// number, year and count, and the columns of slots, power, score, culture and
// (with victory locations) victory points; then the tag of the next section.
Offset WriteHistory(Bytes& out, std::uint32_t slots, const std::vector<ConquestsHistoryTurn>& turns,
                    std::int32_t turnCount, bool victoryPoints) {
  const Offset tag = out.Append("HIST");                      // tag
  out.Int32(out.Zeros(4), turnCount);                         // + 4: turns
  out.Int32(out.Zeros(4), static_cast<std::int32_t>(slots));  // + 8: bitmap of slots
  for (const ConquestsHistoryTurn& turn : turns) {
    out.Int32(out.Zeros(4), turn.turn);  // turn number
    out.Int32(out.Zeros(4), turn.year);  // year, < 0: BC
    out.Int32(out.Zeros(4), turn.countField.value_or(static_cast<std::int32_t>(turn.civilizations.size())));
    for (const ConquestsHistoryValues& civ : turn.civilizations) out.Int32(out.Zeros(4), civ.slot);
    for (const ConquestsHistoryValues& civ : turn.civilizations) out.Int32(out.Zeros(4), civ.power);
    for (const ConquestsHistoryValues& civ : turn.civilizations) out.Int32(out.Zeros(4), civ.score);
    for (const ConquestsHistoryValues& civ : turn.civilizations) out.Int32(out.Zeros(4), civ.culture);
    if (victoryPoints) {
      for (const ConquestsHistoryValues& civ : turn.civilizations) out.Int32(out.Zeros(4), civ.victoryPoints);
    }
  }
  out.Append("TUTR");  // the next section, as the game writes it
  out.Int32(out.Zeros(4), 92);
  out.Zeros(92);
  return tag;
}

// The second and third WRLD records and the tiles; returns the first tile.
Offset WriteWorldMap(Bytes& out, const ConquestsWorld& world) {
  const Offset sizes = out.Append("WRLD");  // tag
  out.Int32(out.Zeros(4), 164);             // + 4: length
  out.Zeros(164);
  out.Int32(sizes + 12, world.height);  // + 12: rows
  out.Int32(sizes + 32, world.width);   // + 32: columns
  out.Append("WRLD");
  out.Int32(out.Zeros(4), 52);
  out.Zeros(52);
  Offset first = -1;
  for (std::size_t i = 0; i < world.tiles.size(); ++i) {
    const ConquestsTile& tile = world.tiles[i];
    // Four parts: "TILE", a length, that many bytes.
    const Offset at = out.Append(static_cast<int>(i) == world.misplacedTile ? "ELIT" : "TILE");
    if (first < 0) first = at;
    out.Int32(out.Zeros(4), 36);
    out.Zeros(36);
    for (const std::int32_t length : {12, 4, 128}) {
      out.Append("TILE");
      out.Int32(out.Zeros(4), length);
      out.Zeros(length);
    }
    out.Int8(at + 9, tile.owner);
    out.Int32(at + 12, tile.resource);
    out.Int16(at + 30, tile.city);
    out.Int16(at + 34, tile.continent);
    out.Int8(at + 57, static_cast<std::int8_t>(tile.terrain));
    out.Int32(at + 84, static_cast<std::int32_t>(tile.explored));
  }
  return first;
}

}  // namespace

std::string StrayUnit(std::int32_t owner) {
  Bytes out;
  out.Zeros(8 + 472);
  out.Field(0, "UNIT", 4);  // tag
  out.Int32(4, 472);        // the game's unit data length
  out.Int32(28, owner);     // owner
  out.Int32(40, 0);         // unit type 0
  return out.Data();
}

ConquestsSaveBuilder::ConquestsSaveBuilder() : players_(kPlayers) {}

ConquestsSaveBuilder& ConquestsSaveBuilder::OwnRules(std::string rules) {
  ownRules_ = std::move(rules);
  return *this;
}
ConquestsSaveBuilder& ConquestsSaveBuilder::ScenarioLead() {
  scenarioLead_ = true;
  return *this;
}
ConquestsSaveBuilder& ConquestsSaveBuilder::RulesBlockTag(std::string tag) {
  rulesTag_ = std::move(tag);
  return *this;
}
ConquestsSaveBuilder& ConquestsSaveBuilder::VersionMajor(std::int32_t major) {
  versionMajor_ = major;
  return *this;
}
ConquestsSaveBuilder& ConquestsSaveBuilder::MisplaceGameData(std::int32_t bytes) {
  misplaced_ = bytes;
  return *this;
}
ConquestsSaveBuilder& ConquestsSaveBuilder::Player(int slot, const ConquestsPlayer& player) {
  players_.at(static_cast<std::size_t>(slot)) = player;
  return *this;
}
ConquestsSaveBuilder& ConquestsSaveBuilder::Relation(int slot, const ConquestsRelation& relation) {
  players_.at(static_cast<std::size_t>(slot)).relations.push_back(relation);
  return *this;
}
ConquestsSaveBuilder& ConquestsSaveBuilder::TextBeforePlayers(std::string bytes) {
  before_ = std::move(bytes);
  return *this;
}
ConquestsSaveBuilder& ConquestsSaveBuilder::TextAmongPlayers(std::string bytes) {
  among_ = std::move(bytes);
  return *this;
}
ConquestsSaveBuilder& ConquestsSaveBuilder::TextAfterUnits(std::string bytes) {
  afterUnits_ = std::move(bytes);
  return *this;
}
ConquestsSaveBuilder& ConquestsSaveBuilder::AddUnit(const ConquestsUnit& unit) {
  units_.push_back(unit);
  return *this;
}
ConquestsSaveBuilder& ConquestsSaveBuilder::AddCity(const ConquestsCity& city) {
  cities_.push_back(city);
  return *this;
}
ConquestsSaveBuilder& ConquestsSaveBuilder::Options(std::uint8_t options) {
  options_ = options;
  return *this;
}
ConquestsSaveBuilder& ConquestsSaveBuilder::Difficulty(std::int32_t level) {
  difficulty_ = level;
  return *this;
}
ConquestsSaveBuilder& ConquestsSaveBuilder::HumanPlayers(std::uint32_t bits) {
  humanPlayers_ = bits;
  return *this;
}
ConquestsSaveBuilder& ConquestsSaveBuilder::InGame(std::uint32_t slots) {
  inGame_ = slots;
  return *this;
}
ConquestsSaveBuilder& ConquestsSaveBuilder::KnownTechs(std::vector<std::uint32_t> bitmaps, std::int16_t continents) {
  withWorld_ = true;
  knownTechs_ = std::move(bitmaps);
  continents_ = continents;
  return *this;
}
ConquestsSaveBuilder& ConquestsSaveBuilder::GreatWonders(std::vector<std::int32_t> cities,
                                                         std::vector<std::uint8_t> everBuilt) {
  wonderCities_ = std::move(cities);
  wonderEverBuilt_ = std::move(everBuilt);
  return *this;
}
ConquestsSaveBuilder& ConquestsSaveBuilder::World(ConquestsWorld world) {
  withWorld_ = true;
  map_ = std::move(world);
  return *this;
}
ConquestsSaveBuilder& ConquestsSaveBuilder::UnitCount(std::int32_t count) {
  countSet_ = true;
  unitCount_ = count;
  return *this;
}

ConquestsSaveBuilder& ConquestsSaveBuilder::History(std::uint32_t slots, std::vector<ConquestsHistoryTurn> turns) {
  withHistory_ = true;
  historySlots_ = slots;
  history_ = std::move(turns);
  return *this;
}
ConquestsSaveBuilder& ConquestsSaveBuilder::HistoryTurnCount(std::int32_t count) {
  historyTurnCount_ = count;
  return *this;
}

ConquestsSave ConquestsSaveBuilder::Build() const {
  ConquestsSave save;
  Bytes out;
  // File header
  out.Append("CIV3");  // file tag
  out.Zeros(26);
  out.Append("BIC ");            // at 30: header tag
  out.Int32(out.Zeros(4), 524);  // at 34: header length
  out.Zeros(524);                // at 38: header; its first int32 is set below
  // The save's own rules block, at 38 + 524 = 562
  save.rulesStart = out.Append(rulesTag_);  // "BICQ"
  out.Append("VER#");                       // + 4: version section
  out.Int32(out.Zeros(4), 1);               // + 8: one version record
  out.Int32(out.Zeros(4), 720);             // + 12: its length
  out.Zeros(8);
  out.Int32(out.Zeros(4), versionMajor_);  // + 24: major version
  out.Int32(out.Zeros(4), 8);              // + 28: minor version
  out.Zeros(736 - 32);
  out.Append(ownRules_);
  if (scenarioLead_) {
    const Offset lead = out.Append("LEAD");  // the rules' LEAD section
    out.Int32(out.Zeros(4), 1);              // + 4: one record
    out.Int32(out.Zeros(4), 0);              // + 8: reads like player number 0
    out.Zeros(300);
    out.Int32(lead + 12, 2);  // + 12: reads like a race
  }
  // Game data
  // With the technologies known the GAME record holds them from
  // + 856 + 4 x continents on.
  const auto wonderBytes = static_cast<std::int32_t>(4 * wonderCities_.size() + wonderEverBuilt_.size());
  const std::int32_t gameLength =
      withWorld_ ? 856 - 8 + 4 * continents_ + 4 * static_cast<std::int32_t>(knownTechs_.size()) + wonderBytes + 16
                 : 200;
  save.gameDataStart = out.Append("GAME");  // tag
  out.Int32(out.Zeros(4), gameLength);      // + 4: length
  out.Zeros(gameLength);
  out.Int8(save.gameDataStart + 17, static_cast<std::int8_t>(options_));  // game options
  out.Int32(save.gameDataStart + 24, difficulty_);                        // difficulty level
  out.Int32(save.gameDataStart + 32, countSet_ ? unitCount_ : static_cast<std::int32_t>(units_.size()));  // unit count
  out.Int32(save.gameDataStart + 80, static_cast<std::int32_t>(humanPlayers_));  // human players
  out.Int32(save.gameDataStart + 84, static_cast<std::int32_t>(inGame_));        // players in the game
  if (withWorld_) {
    save.techBitmaps = save.gameDataStart + 856 + 4 * continents_;
    for (std::size_t t = 0; t < knownTechs_.size(); ++t) {
      out.Int32(save.techBitmaps + 4 * static_cast<Offset>(t), static_cast<std::int32_t>(knownTechs_[t]));
    }
    // The great wonders' cities, then whether each was ever built.
    save.wonderCities = save.techBitmaps + 4 * static_cast<Offset>(knownTechs_.size());
    for (std::size_t k = 0; k < wonderCities_.size(); ++k) {
      out.Int32(save.wonderCities + 4 * static_cast<Offset>(k), wonderCities_[k]);
    }
    const Offset everBuilt = save.wonderCities + 4 * static_cast<Offset>(wonderCities_.size());
    for (std::size_t k = 0; k < wonderEverBuilt_.size(); ++k) {
      out.Int8(everBuilt + static_cast<Offset>(k), static_cast<std::int8_t>(wonderEverBuilt_[k]));
    }
    const Offset world = out.Append("WRLD");  // the world's record
    out.Int32(out.Zeros(4), 12);              // + 4: length
    out.Zeros(12);
    out.Int16(world + 8, continents_);  // + 8: continents
    if (map_) save.firstTile = WriteWorldMap(out, *map_);
  }
  out.Int32(38, static_cast<std::int32_t>(save.gameDataStart - save.rulesStart) + misplaced_);  // at 38: block length
  out.Append(before_);
  for (int number = 0; number < kPlayers; ++number) {
    if (number == 6) out.Append(among_);
    save.playerLeads.push_back(WritePlayer(out, number, players_[static_cast<std::size_t>(number)]));
  }
  for (const ConquestsUnit& unit : units_) save.units.push_back(WriteUnit(out, unit));
  out.Append(afterUnits_);
  for (const ConquestsCity& city : cities_) {
    const WrittenCity written = WriteCity(out, city, static_cast<std::int32_t>(save.cities.size()));
    save.cities.push_back(written.tag);
    save.binfs.push_back(written.binf);
    if (written.staleBinf >= 0) save.staleBinfs.push_back(written.staleBinf);
  }
  if (withHistory_) {
    const auto count = historyTurnCount_.value_or(static_cast<std::int32_t>(history_.size()));
    save.history = WriteHistory(out, historySlots_, history_, count, (options_ & 32) != 0);
  }
  save.image = out.Data();
  return save;
}

std::string StandingBits(std::initializer_list<int> standing) {
  std::string bits(40, '\0');  // the game's 40 bytes
  for (const int k : standing) bits.at(static_cast<std::size_t>(k / 8)) |= static_cast<char>(1 << (k % 8));
  return bits;
}

std::string ConquestsNameField(std::string_view name, std::string_view leftovers) {
  std::string field(name);
  field += '\0';
  field += leftovers;
  field.resize(24, '\0');  // the name field's width
  return field;
}

}  // namespace mirevane::build
