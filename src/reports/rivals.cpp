/*
 * Builds what each civilization of a Conquests game owns, knows and could trade with the human
 * player, and writes it as table cells, a technology grid and text lines. BuildRivalsData does all
 * the reading of the save; the functions after it work from the finished RivalsData alone.
 * Technologies are referred to by their index in the rules throughout, and byEra only gives the
 * order to show them in. Wars and trades are filled in after the civilizations are collected,
 * because they need the human player's slot.
 */
#include "reports/rivals.h"

#include <algorithm>
#include <numeric>

#include "core/cp1252.h"
#include "core/edition.h"
#include "core/relations.h"
#include "core/standing.h"

namespace mirevane {
namespace {

// Bit n of `knownBy` stands for player slot n: 0b1010 means slots 1 and 3 know the technology.
// `slot` must lie in 0..31, since a wider shift of a 32-bit value is undefined.
bool Knows(std::uint32_t knownBy, std::int32_t slot) { return ((knownBy >> slot) & 1u) != 0; }

// True when `slot` knows every prerequisite of technology `tech`; false when
// the rules give none of its links or name one outside the technologies.
bool KnowsPrerequisites(const RulesTables& rules, const std::vector<std::uint32_t>& known, std::int32_t tech,
                        std::int32_t slot) {
  if (tech < 0 || static_cast<std::size_t>(tech) >= rules.techLinks.size()) return false;
  for (const std::int32_t needed : rules.techLinks[static_cast<std::size_t>(tech)].prerequisites) {
    // -1 is an empty prerequisite place. A technology with nothing but empty places passes for
    // every slot.
    if (needed == -1) continue;
    if (needed < 0 || static_cast<std::size_t>(needed) >= known.size()) return false;
    if (!Knows(known[static_cast<std::size_t>(needed)], slot)) return false;
  }
  return true;
}

// The technologies `seller` knows and `buyer` does not, whose prerequisites
// `buyer` knows.
std::vector<std::int32_t> Tradable(const RulesTables& rules, const std::vector<std::uint32_t>& known,
                                   std::int32_t seller, std::int32_t buyer) {
  std::vector<std::int32_t> techs;
  for (std::size_t t = 0; t < known.size(); ++t) {
    const auto tech = static_cast<std::int32_t>(t);
    if (Knows(known[t], seller) && !Knows(known[t], buyer) && KnowsPrerequisites(rules, known, tech, buyer)) {
      techs.push_back(tech);
    }
  }
  return techs;
}

// Whether the human player and each rival still in the game are at war, as
// either of their records says.
void MarkWarsWithHuman(std::string_view image, const GameRecords& records, RivalsData& data) {
  const auto human = static_cast<std::size_t>(*data.humanSlot);
  const std::optional<PlayerRelations> ours = ReadPlayerRelations(image, records.leadTags[human]);
  for (RivalEntry& entry : data.civilizations) {
    if (entry.slot == *data.humanSlot || !entry.alive) continue;
    const auto slot = static_cast<std::size_t>(entry.slot);
    const std::optional<PlayerRelations> theirs = ReadPlayerRelations(image, records.leadTags[slot]);
    // With neither record readable the answer stays unset, which RivalCells shows as a blank
    // instead of a "no".
    if (!ours && !theirs) continue;
    entry.atWarWithHuman = (ours && ours->atWar[slot]) || (theirs && theirs->atWar[human]);
  }
}

Text YesNoText(bool value) { return value ? "yes" : "no"; }

// A missing value becomes an empty cell, so it can be told from a real 0.
Text NumberText(std::optional<std::int64_t> value) { return value ? std::to_string(*value) : Text(); }

Text JoinedNames(const std::vector<Text>& names) {
  if (names.empty()) return "(none)";
  Text joined;
  for (const Text& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

}  // namespace

// The pointers lead into `civilizations` and hold only as long as that vector is neither changed
// nor destroyed.
std::vector<const RivalEntry*> RivalsData::Alive() const {
  std::vector<const RivalEntry*> alive;
  for (const RivalEntry& entry : civilizations) {
    if (entry.alive) alive.push_back(&entry);
  }
  return alive;
}

RivalsData BuildRivalsData(std::string_view image, const GameRecords& records, const RulesTables& rules,
                           const SlotScores& scores, const CodePage& codePage) {
  RivalsData data;
  // `recorded` is still false here, and both text reports answer that with kNotRecorded.
  if (records.edition.kind != Edition::Conquests) return data;
  data.recorded = true;
  const GameSettings& game = records.game;
  // One word per technology, with a bit per player slot. Without them the technologies are still
  // listed by name and era, but nobody's knowledge or trades are filled in, and TechnologiesReport
  // stops at its notice.
  const std::optional<std::vector<std::uint32_t>> known =
      ReadTechBitmaps(image, records.edition.gameDataStart, rules.techs.Count());
  data.technologiesRead = known.has_value();
  RulesLookups names(codePage);

  data.technologies.reserve(static_cast<std::size_t>(rules.techs.Count()));
  for (std::int64_t t = 0; t < rules.techs.Count(); ++t) {
    TechnologyEntry tech;
    tech.name = ShownLine(rules.techs.Name(t), codePage);
    if (static_cast<std::size_t>(t) < rules.techLinks.size()) tech.eraIndex = rules.techLinks[t].era;
    tech.era = names.Name(rules.eras, tech.eraIndex);
    if (known) tech.knownBy = (*known)[static_cast<std::size_t>(t)];
    data.technologies.push_back(std::move(tech));
  }
  // Grouped by era in the rules' order of eras; technologies of an unknown
  // era last. The sort is stable, so each group keeps the rules order.
  data.byEra.resize(data.technologies.size());
  std::iota(data.byEra.begin(), data.byEra.end(), 0);
  // An era outside the table gets the key one past the last era: with 4 eras the known ones have
  // keys 0 to 3, and an index of -1 gets 4.
  const auto eraKey = [&](std::int32_t t) {
    const std::int32_t era = data.technologies[static_cast<std::size_t>(t)].eraIndex;
    return rules.eras.Has(era) ? std::int64_t{era} : rules.eras.Count();
  };
  std::stable_sort(data.byEra.begin(), data.byEra.end(),
                   [&](std::int32_t a, std::int32_t b) { return eraKey(a) < eraKey(b); });

  // Player slot 0 (the barbarians) is no civilization of the reports.
  for (std::size_t slot = 1; slot < records.leadTags.size(); ++slot) {
    const LeadRecord lead = ReadLead(image, records.leadTags[slot]);
    // A slot without a race is skipped, so an entry's position in `civilizations` is not its slot.
    // Find entries by their `slot` field.
    if (lead.raceIndex < 0) continue;
    const PlayerStanding standing = ReadPlayerStanding(image, records.leadTags[slot]);
    RivalEntry entry;
    entry.slot = static_cast<std::int32_t>(slot);
    entry.civilization = names.Name(rules.races, lead.raceIndex);
    entry.alive = game.InGame(entry.slot);
    entry.human = game.IsHuman(entry.slot);
    entry.government = names.Name(rules.governments, standing.government);
    entry.era = names.Name(rules.eras, standing.era);
    entry.gold = standing.gold;
    entry.cities = standing.cities;
    entry.units = standing.units;
    // `scores` is indexed by player slot, not by position in `civilizations`.
    entry.score = scores[slot];
    // -1 means nothing is being researched. Passing it to the lookup would show "?", so the field
    // is left unset and its cell stays blank.
    if (standing.researching && *standing.researching != -1) {
      entry.researching = names.Name(rules.techs, standing.researching);
    }
    if (known) {
      for (std::size_t t = 0; t < known->size(); ++t) {
        if (Knows((*known)[t], entry.slot)) entry.technologies.push_back(static_cast<std::int32_t>(t));
      }
    }
    // With several human players the one in the lowest slot is taken, and wars and trades are
    // worked out for that one. This has to come before the entry is moved away.
    if (entry.human && !data.humanSlot) data.humanSlot = entry.slot;
    data.civilizations.push_back(std::move(entry));
  }

  // Runs after the loop because rivals in slots below the human player's are collected before that
  // slot is known.
  if (data.humanSlot) MarkWarsWithHuman(image, records, data);
  if (known && data.humanSlot) {
    for (RivalEntry& entry : data.civilizations) {
      if (entry.slot == *data.humanSlot || !entry.alive) continue;
      // The seller comes first: what the human can buy is what the rival knows and the human
      // lacks, and canSell swaps the two.
      entry.canBuy = Tradable(rules, *known, entry.slot, *data.humanSlot);
      entry.canSell = Tradable(rules, *known, *data.humanSlot, entry.slot);
    }
  }
  // Taken last, since each lookup above may add a notice.
  data.outsideRules = names.Outside();
  return data;
}

// The cells must stay in the order of kRivalColumns: RivalsReport sets them under those titles,
// and CompareRivals picks a cell by its column number.
std::array<Text, kRivalColumnCount> RivalCells(const RivalEntry& entry) {
  // Human is tested first, so a human player who is out of the game still reads "human", not
  // "out".
  const char* status = entry.human ? "human" : entry.alive ? "rival" : "out";
  const Text war = entry.atWarWithHuman ? YesNoText(*entry.atWarWithHuman) : Text();
  return {entry.civilization,
          status,
          war,
          entry.government,
          entry.era,
          NumberText(entry.gold),
          NumberText(entry.cities),
          NumberText(entry.units),
          NumberText(entry.score),
          entry.researching.value_or(Text())};
}

// Numeric columns are compared as numbers, because as text "10" would come before "9". The others
// compare their shown cells byte by byte. Equal values fall back to the slot, so two different
// civilizations never tie and a sort gives the same order each time.
int CompareRivals(const RivalEntry& a, const RivalEntry& b, RivalColumn column) {
  const auto number = [&](const RivalEntry& entry) -> std::optional<std::int64_t> {
    switch (column) {
      case RivalColumn::Gold:
        return entry.gold;
      case RivalColumn::Cities:
        return entry.cities;
      case RivalColumn::Units:
        return entry.units;
      case RivalColumn::Score:
        return entry.score;
      // A column marked numeric but not handled above would have no value on either side, and its
      // rows would end up in slot order.
      default:
        return std::nullopt;
    }
  };
  int order = 0;
  if (kRivalColumns[static_cast<std::size_t>(column)].numeric) {
    const std::optional<std::int64_t> x = number(a);
    const std::optional<std::int64_t> y = number(b);
    order = x == y ? 0 : x < y ? -1 : 1;  // none orders before any number
  } else {
    const auto c = static_cast<std::size_t>(column);
    order = RivalCells(a)[c].compare(RivalCells(b)[c]);
    order = order < 0 ? -1 : order > 0 ? 1 : 0;
  }
  if (order != 0) return order;
  return a.slot < b.slot ? -1 : a.slot > b.slot ? 1 : 0;
}

std::vector<Text> TechnologyNames(const RivalsData& data, const std::vector<std::int32_t>& indices) {
  std::vector<Text> names;
  names.reserve(indices.size());
  for (const std::int32_t t : indices) {
    const bool inside = t >= 0 && static_cast<std::size_t>(t) < data.technologies.size();
    names.push_back(inside ? data.technologies[static_cast<std::size_t>(t)].name : Text(kUnknownIndex));
  }
  return names;
}

Lines RivalsReport(const RivalsData& data) {
  if (!data.recorded) return {Text(kNotRecorded)};
  std::vector<std::vector<Text>> rows;
  std::vector<bool> right;
  // The titles form the first row, so they count towards the column widths too.
  rows.emplace_back();
  for (const ColumnHead& head : kRivalColumns) {
    rows.back().emplace_back(head.title);
    right.push_back(head.numeric);
  }
  for (const RivalEntry& entry : data.civilizations) {
    const auto cells = RivalCells(entry);
    rows.emplace_back(cells.begin(), cells.end());
  }
  return AlignedLines(rows, right);
}

// Null when the game has no human slot. The pointer leads into `data`, which must outlive it.
const RivalEntry* HumanEntry(const RivalsData& data) {
  for (const RivalEntry& entry : data.civilizations) {
    if (data.humanSlot && entry.slot == *data.humanSlot) return &entry;
  }
  return nullptr;
}

TechnologyGrid MakeTechnologyGrid(const RivalsData& data) {
  TechnologyGrid grid;
  const std::vector<const RivalEntry*> alive = data.Alive();
  grid.columns = {"Technology", "Era"};
  for (const RivalEntry* civ : alive) {
    // The size before the push is the index this civilization's column will get. Two fixed columns
    // come first, so the first civilization has column 2. If the human player is out of the game,
    // humanColumn keeps its initial value.
    if (data.humanSlot && civ->slot == *data.humanSlot) grid.humanColumn = grid.columns.size();
    grid.columns.push_back(civ->civilization);
  }
  for (const std::int32_t t : data.byEra) {
    const TechnologyEntry& tech = data.technologies[static_cast<std::size_t>(t)];
    std::vector<Text> row = {tech.name, tech.era};
    for (const RivalEntry* civ : alive) row.push_back(Knows(tech.knownBy, civ->slot) ? Text(kKnownMark) : Text());
    grid.rows.push_back(std::move(row));
  }
  return grid;
}

Lines TechnologiesReport(const RivalsData& data) {
  if (!data.recorded) return {Text(kNotRecorded)};
  if (!data.technologiesRead) return {Text(kNoTechBitmaps)};
  TechnologyGrid grid = MakeTechnologyGrid(data);
  // The heading is copied, not moved, because the size of grid.columns is needed again for the
  // alignment flags. The rows are moved, and the grid's own are not read afterwards.
  std::vector<std::vector<Text>> rows = {grid.columns};
  rows.insert(rows.end(), std::make_move_iterator(grid.rows.begin()), std::make_move_iterator(grid.rows.end()));
  Lines lines = AlignedLines(rows, std::vector<bool>(grid.columns.size(), false));
  const RivalEntry* human = HumanEntry(data);
  lines.emplace_back();
  if (!human) {
    lines.emplace_back(kNoHumanPlayer);
    return lines;
  }
  for (const RivalEntry* civ : data.Alive()) {
    // Comparing addresses works because HumanEntry and Alive both point into data.civilizations.
    if (civ == human) continue;
    // The second blank after "buy" makes up for the shorter word, so the lists of both lines start
    // in the same column.
    lines.push_back(civ->civilization + ": " + human->civilization + " could buy  " +
                    JoinedNames(TechnologyNames(data, civ->canBuy)));
    lines.push_back(civ->civilization + ": " + human->civilization + " could sell " +
                    JoinedNames(TechnologyNames(data, civ->canSell)));
  }
  return lines;
}

}  // namespace mirevane
