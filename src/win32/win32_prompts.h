// The window's dialogs and message boxes on Windows: the notice box, the
// error box and the two open-file dialogs, answering the viewer's questions
// with the system's own.
#pragma once

#include <windows.h>

#include <optional>

#include "viewer/prompts.h"

namespace mirevane::win32 {

class Win32Prompts : public UserPrompts {
 public:
  // `title`: the caption of every message box (ApplicationTitle).
  explicit Win32Prompts(Text title);

  void ShowNotice(const Text& message) override;
  std::optional<Text> ChooseSavedGame(const Text& folder) override;
  std::optional<Text> ChooseRulesFile(const Text& folder) override;
  void EndMessageLoop() override;

  // The error box: `message` is a failure's text (UTF-8); ErrorBoxText adds its
  // period. Owned by `owner` when it is given.
  void ShowErrorBox(const Text& message, HWND owner) const;
  // The window the open-file dialogs belong to; none before it exists.
  void SetOwner(HWND owner) { owner_ = owner; }

 private:
  Text title_;
  HWND owner_ = nullptr;
  // The full name last chosen in each dialog, offered again on its next use.
  Text lastSavedGame_;
  Text lastRulesFile_;
};

}  // namespace mirevane::win32
