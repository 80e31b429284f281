#include "win32/win32_prompts.h"

#include <commdlg.h>

#include <vector>

#include "core/error.h"
#include "viewer/presenter.h"
#include "viewer/window_texts.h"
#include "win32/win_text.h"

namespace mirevane::win32 {
namespace {

// Longest path the dialogs take back.
constexpr DWORD kPathBuffer = 32768;

std::optional<Text> ChooseFile(HWND owner, std::string_view title, std::string_view description,
                               std::string_view pattern, const Text& folder, Text& last) {
  const Text titleText(title);
  const std::string filter = DialogFilter(description, pattern);
  const Text start = DialogStartFolder(folder);
  std::vector<char> file(kPathBuffer, '\0');
  last.copy(file.data(), std::min<std::size_t>(last.size(), kPathBuffer - 1));

  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = kPathBuffer;
  dialog.lpstrInitialDir = start.c_str();
  dialog.lpstrTitle = titleText.c_str();
  // The folder and the file must exist; the dialog may be resized; the
  // read-only box is shown and its state ignored. The current folder stays,
  // and the choice is added to no list of recent documents: the viewer
  // writes nothing.
  dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_ENABLESIZING | OFN_READONLY |
                 OFN_NOCHANGEDIR | OFN_DONTADDTORECENT;
  if (!GetOpenFileNameA(&dialog)) return std::nullopt;  // cancelled
  last = Text(file.data());
  return last;
}

}  // namespace

Win32Prompts::Win32Prompts(Text title) : title_(std::move(title)) {}

void Win32Prompts::ShowNotice(const Text& message) {
  // No owner: the box stands centred on the screen, also before the main
  // window is shown; modal to the whole program.
  MessageBoxW(nullptr, SystemWide(message).c_str(), SystemWide(title_).c_str(), MB_OK | MB_TASKMODAL);
}

void Win32Prompts::ShowErrorBox(const Text& message, HWND owner) const {
  MessageBoxW(owner, Utf8Wide(ErrorBoxText(message)).c_str(), SystemWide(title_).c_str(),
              MB_OK | MB_ICONERROR | (owner == nullptr ? MB_TASKMODAL : MB_APPLMODAL));
}

std::optional<Text> Win32Prompts::ChooseSavedGame(const Text& folder) {
  return ChooseFile(owner_, kSavedGameDialogTitle, kSavedGameFilter, "*.sav", folder, lastSavedGame_);
}

std::optional<Text> Win32Prompts::ChooseRulesFile(const Text& folder) {
  return ChooseFile(owner_, kRulesDialogTitle, kRulesFilter, "*.bic", folder, lastRulesFile_);
}

void Win32Prompts::EndMessageLoop() { PostQuitMessage(0); }

}  // namespace mirevane::win32
