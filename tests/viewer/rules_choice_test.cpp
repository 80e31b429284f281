// The rules file at start: the program folder's, or the one the user chooses.
#include <gtest/gtest.h>

#include "files/game_files.h"
#include "support/fake_prompts.h"
#include "support/scratch_folder.h"
#include "viewer/viewer.h"

namespace mirevane {
namespace {

using test::FakePrompts;
using test::ScratchFolder;

// Checks how LocateOrChooseRulesFile settles on a rules file: an entry named civ3mod.bic in the
// program folder is returned without a dialog, otherwise one dialog starting in the viewer folder
// decides. A reply counts only if its last path part has that name, in whatever letter case, and
// it is returned as given. The fixture's two folder paths end in a separator, since names are
// appended to them directly, and FakePrompts hands out queued replies and records the events the
// tests compare.
class RulesFileChoiceTest : public ::testing::Test {
 protected:
  Text ProgramFolder() const { return scratch_.Prefix() + "game/"; }
  Text ViewerFolder() const { return scratch_.Prefix() + "viewer/"; }

  ScratchFolder scratch_;
  FakePrompts prompts_;
};

TEST_F(RulesFileChoiceTest, AnEntryInTheProgramFolderIsTakenWithoutAQuestion) {
  scratch_.WriteFile("game/civ3mod.bic", "rules");
  EXPECT_EQ(LocateOrChooseRulesFile(ProgramFolder(), ViewerFolder(), prompts_), ProgramFolder() + "civ3mod.bic");
  EXPECT_TRUE(prompts_.events.empty());

  // A folder of that name exists too; reading it fails later.
  scratch_.MakeFolder("other/civ3mod.bic");
  EXPECT_EQ(LocateOrChooseRulesFile(scratch_.Prefix() + "other/", ViewerFolder(), prompts_),
            scratch_.Prefix() + "other/civ3mod.bic");
  EXPECT_TRUE(prompts_.events.empty());
}

TEST_F(RulesFileChoiceTest, OtherwiseTheUserIsAskedOnceFromTheViewerFolder) {
  const struct {
    const char* label;
    std::optional<Text> reply;
    bool accepted;
  } cases[] = {
      {"chosen in other letter case", "/mods/Civ3Mod.BIC", true},
      {"chosen with a Windows path", "D:\\Mods\\civ3mod.bic", true},
      {"chosen after a colon", "D:CIV3MOD.BIC", true},
      {"file of another name", "/mods/other.bic", false},
      {"longer name", "/mods/civ3mod.bic.bak", false},
      {"folder path", "/mods/civ3mod.bic/", false},
      {"cancelled", std::nullopt, false},
  };
  for (const auto& c : cases) {
    FakePrompts prompts;
    // The second reply has an acceptable name, so asking again after a refused first one would
    // return it and record a second event; both expectations below would then fail.
    prompts.rulesFileReplies = {c.reply, Text("/second/civ3mod.bic")};
    const std::optional<Text> result = LocateOrChooseRulesFile(ProgramFolder(), ViewerFolder(), prompts);
    std::vector<Text> expectedEvents = {"rules file dialog: " + ViewerFolder()};
    if (c.accepted) {
      EXPECT_EQ(result, c.reply) << c.label;
    } else {
      EXPECT_EQ(result, std::nullopt) << c.label;  // the caller tells the user the program ends
    }
    EXPECT_EQ(prompts.events, expectedEvents) << c.label;
  }
}

TEST_F(RulesFileChoiceTest, AProgramFolderWithoutItsClosingSeparatorLeadsToTheQuestion) {
  // The file does exist, but "game" joined with the name and no separator gives "gameciv3mod.bic",
  // which names nothing.
  scratch_.WriteFile("game/civ3mod.bic", "rules");
  prompts_.rulesFileReplies = {std::nullopt};
  EXPECT_EQ(LocateOrChooseRulesFile(scratch_.Prefix() + "game", ViewerFolder(), prompts_), std::nullopt);
  EXPECT_EQ(prompts_.rulesFileFolders, std::vector<Text>{ViewerFolder()});
  EXPECT_TRUE(prompts_.notices.empty());
}

}  // namespace
}  // namespace mirevane
