// The Diplomacy report of a Conquests game: for every pair of civilizations
// still in the game, whether they have met, whether they are at war, their
// treaties, their embassies and the gold each pays the other, the players
// they are allied with against a third and their trade embargoes. Built from
// the players' LEAD records (core/relations.h) as entries; the text report,
// the JSON and both windows' pages are made from them. Every text is UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/code_page.h"
#include "core/game_records.h"
#include "core/rules.h"
#include "core/text.h"
#include "reports/report_parts.h"

namespace mirevane {

// Said for a game whose edition's saves are not read for diplomacy.
inline constexpr std::string_view kDiplomacyNotRead = "Saved games of this edition are not read for diplomacy";
// The matrix's letters and what they say, from the strongest.
inline constexpr std::string_view kDiplomacyLegend =
    "W at war, M mutual protection, R right of passage, P peace, C contact only, - not met";

struct DiplomacyCivilization {
  std::int32_t slot = 0;
  Text name;  // "?" when the race lies outside the rules
  bool human = false;
};

// A fact of a pair that both records hold and that they do not agree on.
struct DiplomacyDisagreement {
  Text fact;          // "at war", "allied against Japan"
  bool firstSaysSet;  // the first civilization's record says it is set; the other's that it is not
};

struct DiplomacyPair {
  std::array<std::int32_t, 2> players{};  // slots, the lower first
  std::array<Text, 2> civilizations;
  bool contact = false;
  bool war = false;
  bool peaceTreaty = false;
  bool rightOfPassage = false;
  bool mutualProtection = false;
  std::array<bool, 2> embassies{};            // [first has one with second, second with first]
  std::array<std::int32_t, 2> goldPerTurn{};  // [first pays second, second pays first]
  std::vector<Text> alliedAgainst;            // the civilizations both are allied against
  bool embargo = false;                       // either keeps a trade embargo against the other
  // Two-sided facts the two records disagree on; each is shown as set.
  std::vector<DiplomacyDisagreement> disagreements;
};

struct DiplomacyEntries {
  bool recorded = false;  // false: the game's edition is not read for diplomacy
  // The civilizations still in the game whose records were read: the human
  // player first, then in slot order.
  std::vector<DiplomacyCivilization> civilizations;
  std::vector<DiplomacyPair> pairs;  // every pair of them, ordered by slot
  Lines outsideRules;                // the indices outside their rules tables, once each
};

// Never fails: a record cut short leaves its civilization out. Names are
// UTF-8 from `codePage`.
DiplomacyEntries BuildDiplomacy(std::string_view image, const GameRecords& records, const RulesTables& rules,
                                const CodePage& codePage);

// The matrix's letter for a pair: W, M, R, P, C or -.
char RelationLetter(const DiplomacyPair& pair);

// The pair of the civilizations at slots `a` and `b`, in either order; none
// when they are not a pair of the entries.
const DiplomacyPair* PairOf(const DiplomacyEntries& entries, std::int32_t a, std::int32_t b);
// The facts a player acts on: who is at war with whom, who is bound to
// defend whom, which pairs have not met.
Lines DiplomacyFactLines(const DiplomacyEntries& entries);
// One pair's details: a heading, then labels and values in two columns.
Lines PairDetailLines(const DiplomacyPair& pair);

// The text report: the legend, the matrix, the facts a player acts on (who
// is at war with whom, who is bound to defend whom, which pairs have not
// met), then every pair's details.
Lines DiplomacyReport(const DiplomacyEntries& entries);
// One line for each fact the two records of a pair disagree on.
Lines DiplomacyDisagreementLines(const DiplomacyEntries& entries);

}  // namespace mirevane
