// The state one viewer owns: the open saved game, the folders, the rules
// tables and the rosters of the open game.
#pragma once

#include <memory>

#include "core/code_page.h"
#include "core/game_records.h"
#include "core/image.h"
#include "core/rosters.h"
#include "core/rules.h"
#include "core/text.h"
#include "files/game_setup.h"

namespace mirevane {

// What chose the code page of the game's texts.
enum class CodePageChoice {
  Detected,  // nothing named one: each game opened is judged by its own names
  Setting,   // ENCODING in the settings file
  Option,    // a front end's own option (mirevane-report --encoding)
};

struct ViewerState {
  Image saveImage;      // every byte of the open saved game
  Text viewerFolder;    // folder of the viewer's own program file
  Text programFolder;   // where civ3mod.bic is looked for
  Text autosaveFolder;  // searched for the newest autosave
  // Rules tables are shared, not copied: a save played with the default
  // rules reads the very tables loaded at start.
  std::shared_ptr<const RulesTables> defaultRules = NoRules();  // from the rules file loaded at start
  Text defaultRulesFile;                                        // that file's path
  // The Conquests edition's default rules, when a conquests.biq was found
  // beside a rules file of another name; its Conquests saves use these.
  std::shared_ptr<const RulesTables> conquestsRules;
  Text conquestsRulesFile;
  std::shared_ptr<const RulesTables> rules = defaultRules;  // the rules the open game is played with
  // Where those rules come from, as a failure of a Conquests game names it
  // (UTF-8): the rules file's name, or the saved game's own name.
  Text rulesSource;
  Text defaultRulesSource;                     // the same for the rules file loaded at start
  GameRecords records;                         // the open game's records, found once per open
  CivRoster civRoster;                         // civilizations in leader-slot order
  SlotArray raceOfSlot = RaceOfSlot({});       // race index of each leader slot, -1: none
  CityRoster cityRoster;                       // sorted by name
  GameSetup setup;                             // the settings read and the game found by itself
  Text savePath;                               // path or name of the open saved game
  CodePage codePage;                           // of the game's texts
  Text codePageName = Text(kDefaultCodePage);  // its converter name, as named or detected
  // What chose it.
  CodePageChoice codePageChoice = CodePageChoice::Detected;
  // Why the rules file loaded serves no game without rules of its own (it
  // holds none); empty when it holds rules.
  Text noRulesMessage;

  const RulesTables& Rules() const { return *rules; }
  static std::shared_ptr<const RulesTables> NoRules() { return std::make_shared<const RulesTables>(); }
};

}  // namespace mirevane
