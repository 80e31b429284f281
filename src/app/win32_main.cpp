// The viewer's window program on Windows.
#include <windows.h>

#include "files/settings.h"
#include "win32/main_window.h"
#include "win32/win32_prompts.h"
#include "win32/win_text.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using namespace mirevane;
  const Text programPath = RunningProgramPath();
  win32::Win32Prompts prompts(ApplicationTitle(programPath));
  // Creating the window runs the start-up; every notice and dialog of it
  // comes before the window is shown.
  win32::MainWindow mainWindow(FolderPart(programPath), prompts,
                               [&prompts](const Text& message, HWND owner) { prompts.ShowErrorBox(message, owner); });
  if (!mainWindow.StartedUp()) return 0;
  prompts.SetOwner(mainWindow.Handle());
  mainWindow.Show();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Ctrl+Tab and its kin turn the page; Tab and the arrow keys move
    // between the controls as in a dialog.
    if (mainWindow.TurnPageByKey(message)) continue;
    if (IsDialogMessageW(mainWindow.Handle(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
