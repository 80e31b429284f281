// A Conquests saved game of arbitrary bytes read with its own rules: the
// players' standing, the technologies known and the trade lists, then both
// text reports made from them; the players' dealings with each other and the
// Diplomacy report; and the wonders: their cities, the race, the small
// wonders, and the page made from them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/edition.h"
#include "core/game_records.h"
#include "fuzz_support.h"
#include "reports/diplomacy.h"
#include "reports/rivals.h"
#include "reports/wonders.h"

// One pass over a single input: the image is read into records once, and the rivals, diplomacy and
// wonders builders each work from that same image, records and rules. Every check compares a
// builder's result with what its neighbours hold.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mirevane;
  const std::string_view image(reinterpret_cast<const char*>(data), size);
  const GameRecords records = ReadGameRecords(image);
  // The tables handed in are empty, so no rules file's data takes part.
  const RulesTables rules = RulesForSave(image, records.edition, RulesTables{});
  SlotScores scores;
  // Only slot 1 is given a score; the other slots keep their default.
  scores[1] = 1;
  const RivalsData rivals = BuildRivalsData(image, records, rules, scores, CodePage());
  if (rivals.civilizations.size() >= static_cast<std::size_t>(kLeaderSlots)) fuzz::Broken("more than 31 rivals");
  if (rivals.technologies.size() != static_cast<std::size_t>(rules.techs.Count())) {
    fuzz::Broken("a technology row missing");
  }
  for (const RivalEntry& entry : rivals.civilizations) {
    for (const auto* list : {&entry.technologies, &entry.canBuy, &entry.canSell}) {
      for (const std::int32_t t : *list) {
        // The sign is tested before the cast, since a negative index would turn into a huge
        // unsigned one.
        if (t < 0 || static_cast<std::size_t>(t) >= rivals.technologies.size()) fuzz::Broken("a list outside");
      }
    }
    if (!entry.canBuy.empty() && !rivals.technologiesRead) fuzz::Broken("trade without the bitmaps");
  }
  fuzz::ShowAll(RivalsReport(rivals), CodePage());
  fuzz::ShowAll(TechnologiesReport(rivals), CodePage());

  const DiplomacyEntries diplomacy = BuildDiplomacy(image, records, rules, CodePage());
  const std::size_t civilizations = diplomacy.civilizations.size();
  if (civilizations >= static_cast<std::size_t>(kLeaderSlots)) fuzz::Broken("more than 31 civilizations");
  // Each unordered pair appears once: 4 civilizations give 4 * 3 / 2 = 6 pairs, and 0 or 1 give
  // none.
  if (diplomacy.pairs.size() != civilizations * (civilizations - 1) / 2) {
    fuzz::Broken("a pair missing");
  }
  for (const DiplomacyPair& pair : diplomacy.pairs) {
    // The lower slot comes first, and slot 0 is in no pair.
    if (pair.players[0] >= pair.players[1] || pair.players[0] < 1) fuzz::Broken("a pair out of order");
    // The pair itself cannot be among those it is allied against, so of 3 civilizations at most 1
    // is left. Adding 2 on the left avoids an unsigned subtraction that would wrap below 2.
    if (pair.alliedAgainst.size() + 2 > civilizations) fuzz::Broken("allied against a civilization not there");
  }
  fuzz::ShowAll(DiplomacyReport(diplomacy), CodePage());
  fuzz::ShowAll(DiplomacyDisagreementLines(diplomacy), CodePage());
  const WonderEntries wonders = BuildWonderEntries(image, records, rules, CodePage());
  if (wonders.recorded != (records.edition.kind == Edition::Conquests)) fuzz::Broken("wonders of the wrong edition");
  if (static_cast<std::int64_t>(wonders.built.size() + wonders.notStarted.size()) > wonders.greatWonders) {
    fuzz::Broken("more great wonders than the rules hold");
  }
  for (const WonderRacer& racer : wonders.inProgress) {
    if (racer.turnsLeft && *racer.turnsLeft < 1) fuzz::Broken("a wonder done in fewer than one turn");
    // A lost race needs a human racer and a rival whose turns are known.
    if (racer.raceLost && (!racer.human || !racer.rivalTurns)) fuzz::Broken("a race lost without a rival");
  }
  fuzz::ShowAll(WondersLines(wonders), CodePage());
  return 0;
}
