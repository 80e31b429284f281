// Every question and message a command puts to the user. The window answers
// with real dialogs; the command line and the tests with stand-ins.
#pragma once

#include <optional>

#include "core/text.h"

namespace mirevane {

class UserPrompts {
 public:
  virtual ~UserPrompts() = default;
  // A plain message with an OK button, such as "Save file not found".
  virtual void ShowNotice(const Text& message) = 0;
  // The saved-game dialog ("Spy on saved game", "*.sav"), starting in `folder`;
  // the chosen path, or none when the user cancels.
  virtual std::optional<Text> ChooseSavedGame(const Text& folder) = 0;
  // The rules-file dialog ("MIREVANE:  Find civ3mod.bic!", "*.bic"), starting
  // in `folder`; the chosen path, or none when the user cancels.
  virtual std::optional<Text> ChooseRulesFile(const Text& folder) = 0;
  // Asks the message loop to end (menu item "Exit").
  virtual void EndMessageLoop() = 0;
};

// For runs without a user (benchmarks, fuzzing): every dialog is cancelled
// and notices go nowhere.
class SilentPrompts : public UserPrompts {
 public:
  void ShowNotice(const Text&) override {}
  std::optional<Text> ChooseSavedGame(const Text&) override { return std::nullopt; }
  std::optional<Text> ChooseRulesFile(const Text&) override { return std::nullopt; }
  void EndMessageLoop() override {}
};

}  // namespace mirevane
