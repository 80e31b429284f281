/*
 * Turns the relation records of a Conquests image into one entry per pair of civilizations and
 * prints those entries as lines of text. BuildDiplomacy first collects the players who take part
 * and only then pairs them, because MakePair weighs both sides' records and also walks the whole
 * collection for third parties. The printing functions work from the finished entries alone and
 * never go back to the image. Facts the two records could contradict each other on are merged
 * early, so matrix, lists and details agree.
 */
#include "reports/diplomacy.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/cp1252.h"
#include "core/edition.h"
#include "core/relations.h"

namespace mirevane {
namespace {

constexpr std::string_view kNone = "(none)";
constexpr std::string_view kPairJoin = " - ";

// The relations are needed only while pairs are made; the finished entries keep just the civ part.
struct ReadCivilization {
  DiplomacyCivilization civ;
  PlayerRelations relations;
};

Text YesNo(bool value) { return value ? "yes" : "no"; }

Text PairName(const DiplomacyPair& pair) { return pair.civilizations[0] + Text(kPairJoin) + pair.civilizations[1]; }

// Fills `fact` from both records: set when either says so; a disagreement
// noted under `name`.
void TwoSided(DiplomacyPair& pair, bool& fact, std::string_view name, bool first, bool second) {
  fact = first || second;
  // Only the first record's answer is kept: as the two differ, the second's is its opposite. With
  // first false and second true, the fact is set and the note holds false.
  if (first != second) pair.disagreements.push_back({Text(name), first});
}

DiplomacyPair MakePair(const ReadCivilization& a, const ReadCivilization& b,
                       const std::vector<ReadCivilization>& civilizations) {
  // Relation arrays are indexed by the other player's slot, not by position in `civilizations`.
  const auto as = static_cast<std::size_t>(a.civ.slot);
  const auto bs = static_cast<std::size_t>(b.civ.slot);
  const PlayerRelations& ra = a.relations;
  const PlayerRelations& rb = b.relations;
  DiplomacyPair pair;
  pair.players = {a.civ.slot, b.civ.slot};
  pair.civilizations = {a.civ.name, b.civ.name};
  TwoSided(pair, pair.contact, "contact", ra.met[bs], rb.met[as]);
  TwoSided(pair, pair.war, "at war", ra.atWar[bs], rb.atWar[as]);
  TwoSided(pair, pair.peaceTreaty, "peace treaty", ra.peace[bs], rb.peace[as]);
  TwoSided(pair, pair.rightOfPassage, "right of passage", ra.rightOfPassage[bs], rb.rightOfPassage[as]);
  TwoSided(pair, pair.mutualProtection, "mutual protection", ra.mutualProtection[bs], rb.mutualProtection[as]);
  // Embassies and gold have a direction, so both values are kept instead of merged: index 0 comes
  // from a's record about b, index 1 from b's about a.
  pair.embassies = {ra.embassy[bs], rb.embassy[as]};
  pair.goldPerTurn = {ra.goldPaid[bs], rb.goldPaid[as]};
  pair.embargo = ra.embargo[bs] || rb.embargo[as];
  // Allied against a third civilization still in the game: both records
  // name the other as an ally against it.
  for (const ReadCivilization& third : civilizations) {
    // Compared by address, so `a` and `b` must be elements of `civilizations` itself; copies would
    // count as third parties.
    if (&third == &a || &third == &b) continue;
    const auto ts = static_cast<std::size_t>(third.civ.slot);
    // The entry for the third player is a bit mask with one bit per player slot. With b in slot 3,
    // a mask of 8 shifted right by 3 leaves 1, so a's record names b as an ally. One record is
    // enough to list the third civilization.
    const bool first = ((ra.alliedAgainst[ts] >> bs) & 1u) != 0;
    const bool second = ((rb.alliedAgainst[ts] >> as) & 1u) != 0;
    if (first || second) pair.alliedAgainst.push_back(third.civ.name);
    if (first != second) pair.disagreements.push_back({"allied against " + third.civ.name, first});
  }
  return pair;
}

// Rows of cells as lines, every column to the left.
Lines LeftAligned(const std::vector<std::vector<Text>>& rows) {
  std::size_t columns = 0;
  for (const auto& row : rows) columns = std::max(columns, row.size());
  return AlignedLines(rows, std::vector<bool>(columns, false));
}

Lines MatrixLines(const DiplomacyEntries& entries) {
  std::vector<std::vector<Text>> rows;
  rows.emplace_back(1, Text("Civilization"));
  for (const DiplomacyCivilization& civ : entries.civilizations) rows.back().push_back(civ.name);
  for (const DiplomacyCivilization& row : entries.civilizations) {
    std::vector<Text> cells = {row.human ? row.name + " (human)" : row.name};
    for (const DiplomacyCivilization& column : entries.civilizations) {
      // Pairs are found in either order, so the matrix is symmetric. No pair joins a slot to
      // itself, which leaves the diagonal cells empty.
      const DiplomacyPair* pair = PairOf(entries, row.slot, column.slot);
      cells.push_back(pair ? Text(1, RelationLetter(*pair)) : Text());
    }
    rows.push_back(std::move(cells));
  }
  return LeftAligned(rows);
}

// A heading and one line per pair that `holds`, "(none)" when none does.
template <class Holds>
void AppendPairList(Lines& lines, std::string_view heading, const DiplomacyEntries& entries, Holds holds) {
  lines.emplace_back(heading);
  // Counted after the heading is added, so an unchanged size means that no pair matched.
  const std::size_t before = lines.size();
  for (const DiplomacyPair& pair : entries.pairs) {
    if (holds(pair)) lines.push_back(Text(kItemIndent) + PairName(pair));
  }
  if (lines.size() == before) lines.push_back(Text(kItemIndent) + Text(kNone));
}

Text TreatiesText(const DiplomacyPair& pair) {
  Text text;
  const auto add = [&](bool set, std::string_view name) {
    if (set) text += (text.empty() ? "" : ", ") + Text(name);
  };
  add(pair.peaceTreaty, "peace");
  add(pair.rightOfPassage, "right of passage");
  add(pair.mutualProtection, "mutual protection");
  return text.empty() ? Text(kNone) : text;
}

Text JoinedNames(const std::vector<Text>& names) {
  Text joined;
  for (const Text& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

// One pair's details: a heading, then labels and values in two columns.
void AppendPairDetails(Lines& lines, const DiplomacyPair& pair) {
  const Text& a = pair.civilizations[0];
  const Text& b = pair.civilizations[1];
  lines.push_back(PairName(pair));
  std::vector<std::vector<Text>> rows = {
      {"Contact", YesNo(pair.contact)},
      {"At war", YesNo(pair.war)},
      {"Treaties", TreatiesText(pair)},
      {"Embassies",
       a + " with " + b + ": " + YesNo(pair.embassies[0]) + ", " + b + " with " + a + ": " + YesNo(pair.embassies[1])},
      {"Gold per turn",
       a + " pays " + std::to_string(pair.goldPerTurn[0]) + ", " + b + " pays " + std::to_string(pair.goldPerTurn[1])},
  };
  // Unlike the rows above, this one and the embargo row appear only when there is something to
  // tell.
  if (!pair.alliedAgainst.empty()) rows.push_back({"Allied against", JoinedNames(pair.alliedAgainst)});
  if (pair.embargo) rows.push_back({"Embargo", "yes"});
  for (Text& line : LeftAligned(rows)) lines.push_back(Text(kItemIndent) + line);
}

}  // namespace

DiplomacyEntries BuildDiplomacy(std::string_view image, const GameRecords& records, const RulesTables& rules,
                                const CodePage& codePage) {
  DiplomacyEntries entries;
  // Other editions return before `recorded` is set, and DiplomacyReport then gives its single line
  // instead of an empty matrix.
  if (records.edition.kind != Edition::Conquests) return entries;
  entries.recorded = true;
  const GameSettings& game = records.game;
  RulesLookups names(codePage);
  std::vector<ReadCivilization> read;
  // Player slot 0 (the barbarians) takes no part; neither do empty slots nor
  // civilizations out of the game, whose records keep stale entries.
  for (std::size_t slot = 1; slot < records.leadTags.size(); ++slot) {
    const auto number = static_cast<std::int32_t>(slot);
    if (!game.InGame(number)) continue;
    const LeadRecord lead = ReadLead(image, records.leadTags[slot]);
    if (lead.raceIndex < 0) continue;
    std::optional<PlayerRelations> relations = ReadPlayerRelations(image, records.leadTags[slot]);
    // A player whose relations cannot be read is left out altogether, from the matrix as well as
    // from the pairs.
    if (!relations) continue;
    const Text name = names.Name(rules.races, lead.raceIndex);
    // The slot is stored because skipped players shift positions: slots 1, 3 and 4 end up at
    // positions 0, 1 and 2.
    read.push_back({{number, name, game.IsHuman(number)}, *relations});
  }
  for (std::size_t a = 0; a < read.size(); ++a) {
    // Starting after `a` gives each pair once, lower slot first: three civilizations make 0-1, 0-2
    // and 1-2.
    for (std::size_t b = a + 1; b < read.size(); ++b) entries.pairs.push_back(MakePair(read[a], read[b], read));
  }
  // The matrix: the lowest human player first, then slot order.
  std::optional<std::size_t> human;
  for (std::size_t i = 0; i < read.size() && !human; ++i) {
    if (read[i].civ.human) human = i;
  }
  if (human) entries.civilizations.push_back(read[*human].civ);
  for (std::size_t i = 0; i < read.size(); ++i) {
    // An empty optional differs from every index, so without a human player all are added in slot
    // order. With slots 1, 2, 3 and the human in 2, the order is 2, 1, 3.
    if (i != human) entries.civilizations.push_back(read[i].civ);
  }
  entries.outsideRules = names.Outside();
  return entries;
}

// One letter stands for several facts, so the order of the tests decides: a pair with a peace
// treaty and a right of passage shows R, and war hides everything else.
char RelationLetter(const DiplomacyPair& pair) {
  if (pair.war) return 'W';
  if (pair.mutualProtection) return 'M';
  if (pair.rightOfPassage) return 'R';
  if (pair.peaceTreaty) return 'P';
  if (pair.contact) return 'C';
  return '-';
}

// Disagreements between records are not part of this text; DiplomacyDisagreementLines gives them
// separately.
Lines DiplomacyReport(const DiplomacyEntries& entries) {
  if (!entries.recorded) return {Text(kDiplomacyNotRead)};
  Lines lines = {Text(kDiplomacyLegend)};
  for (Text& line : MatrixLines(entries)) lines.push_back(std::move(line));
  lines.emplace_back();
  for (Text& line : DiplomacyFactLines(entries)) lines.push_back(std::move(line));
  for (const DiplomacyPair& pair : entries.pairs) {
    lines.emplace_back();
    AppendPairDetails(lines, pair);
  }
  return lines;
}

// The pointer leads into `entries.pairs` and holds only while that vector lives unchanged. Null
// when either slot is not in the report.
const DiplomacyPair* PairOf(const DiplomacyEntries& entries, std::int32_t a, std::int32_t b) {
  for (const DiplomacyPair& pair : entries.pairs) {
    if ((pair.players[0] == a && pair.players[1] == b) || (pair.players[0] == b && pair.players[1] == a)) return &pair;
  }
  return nullptr;
}

Lines DiplomacyFactLines(const DiplomacyEntries& entries) {
  Lines lines;
  AppendPairList(lines, "At war", entries, [](const DiplomacyPair& pair) { return pair.war; });
  AppendPairList(lines, "Bound to defend each other", entries,
                 [](const DiplomacyPair& pair) { return pair.mutualProtection; });
  // Contact is merged from both records, so a pair is listed here only when neither has it set.
  AppendPairList(lines, "Not met", entries, [](const DiplomacyPair& pair) { return !pair.contact; });
  return lines;
}

Lines PairDetailLines(const DiplomacyPair& pair) {
  Lines lines;
  AppendPairDetails(lines, pair);
  return lines;
}

Lines DiplomacyDisagreementLines(const DiplomacyEntries& entries) {
  Lines lines;
  for (const DiplomacyPair& pair : entries.pairs) {
    for (const DiplomacyDisagreement& d : pair.disagreements) {
      // The flag picks the names: when the first record lacks the fact, `yes` is civilization 1
      // and `no` is civilization 0.
      const Text& yes = pair.civilizations[d.firstSaysSet ? 0 : 1];
      const Text& no = pair.civilizations[d.firstSaysSet ? 1 : 0];
      lines.push_back(PairName(pair) + ": " + d.fact + ": set in the record of " + yes + ", not in that of " + no +
                      "; shown as set");
    }
  }
  return lines;
}

}  // namespace mirevane
