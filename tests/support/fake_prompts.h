// A stand-in for the window's dialogs and message boxes: each dialog answers
// with the next reply queued for it (cancelled when none is left), and every
// notice and question is recorded in the order it came.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "viewer/prompts.h"

namespace mirevane::test {

class FakePrompts : public UserPrompts {
 public:
  void ShowNotice(const Text& message) override;
  std::optional<Text> ChooseSavedGame(const Text& folder) override;
  std::optional<Text> ChooseRulesFile(const Text& folder) override;
  void EndMessageLoop() override;

  // Replies of the next dialogs, first in first out; none = the user cancels.
  std::deque<std::optional<Text>> savedGameReplies;
  std::deque<std::optional<Text>> rulesFileReplies;

  std::vector<Text> notices;           // every notice shown
  std::vector<Text> savedGameFolders;  // starting folder of every saved-game dialog
  std::vector<Text> rulesFileFolders;  // starting folder of every rules-file dialog
  int endMessageLoopCalls = 0;
  // Everything in order: "notice: <text>", "saved game dialog: <folder>",
  // "rules file dialog: <folder>", "end message loop".
  std::vector<Text> events;
};

}  // namespace mirevane::test
