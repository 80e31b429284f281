// Looks at a running mirevane.exe from outside, as a user's screen shows it:
// waits for the main window, clicks the tab of the report asked for (unless
// it is Research, the page a load shows), prints what its list holds (UTF-8,
// one line an entry), optionally saves a picture of the window, and closes it.
// The Rivals, Technologies, History, Diplomacy and Map pages have no list
// box of the main window: only their picture is saved.
//   mirevane-window-probe research|construction|city|units [PICTURE.bmp]
//   mirevane-window-probe rivals|technologies|history|diplomacy|map PICTURE.bmp [WIDTHxHEIGHT]
//     (WIDTHxHEIGHT: the window's outer size for the picture, grown as a user
//     drags it)
//   mirevane-window-probe about PICTURE.bmp   (the About box's picture only)
// Exit status: 0 done, 1 no window appeared, 2 wrong usage.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/window_texts.h"
#include "win32/main_window.h"
#include "win32/win_text.h"

namespace {

using namespace mirevane;

constexpr int kWaitMilliseconds = 60000;
constexpr int kLookMilliseconds = 100;
// After the window appears, the time it gets to show the game.
constexpr int kShowMilliseconds = 1500;

// The page from the left that a control of the main window belongs to.
int PageOf(int id) { return id >= win32::kFirstPageId ? (id - win32::kFirstPageId) / win32::kIdsPerPage : 0; }

// The report list (or the page window) of a report's page; 0 for a report
// that is no page.
int ListId(std::string_view report) {
  const int page = ProgramPages().PageIndexOf(report);
  return page < 0 ? 0 : win32::PageControlId(page);
}

std::wstring ListLine(HWND box, int index) {
  const LRESULT length = SendMessageW(box, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR) return {};
  std::wstring line(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT got = SendMessageW(box, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(line.data()));
  line.resize(got == LB_ERR ? 0 : static_cast<std::size_t>(got));
  return line;
}

// The window as the screen shows it, as a 24-bit bitmap file.
bool SavePicture(HWND window, const char* path) {
  RECT frame;
  GetWindowRect(window, &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, picture);
  BitBlt(memory, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY);
  GdiFlush();
  const DWORD rowBytes = static_cast<DWORD>((width * 3 + 3) & ~3);
  const DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + imageBytes;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
  out.write(static_cast<const char*>(bits), imageBytes);
  SelectObject(memory, old);
  DeleteObject(picture);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const bool about = argc == 3 && std::string_view(argv[1]) == "about";
  const int id = argc >= 2 ? ListId(argv[1]) : 0;
  int width = 0;
  int height = 0;
  const bool sized = argc == 4 && std::sscanf(argv[3], "%dx%d", &width, &height) == 2;
  if ((id == 0 && !about) || (argc > 3 && !sized)) {
    std::fputs(
        "usage: mirevane-window-probe research|construction|city|units|rivals|technologies|history|diplomacy|map "
        "[PICTURE.bmp [WIDTHxHEIGHT]] | about PICTURE.bmp\n",
        stderr);
    return 2;
  }
  const std::wstring caption = L"Mirevane " + win32::SystemWide(kVersion);
  HWND window = nullptr;
  for (int waited = 0; window == nullptr && waited < kWaitMilliseconds; waited += kLookMilliseconds) {
    window = FindWindowW(nullptr, caption.c_str());
    if (window == nullptr) Sleep(kLookMilliseconds);
  }
  if (window == nullptr) {
    std::fprintf(stderr, "mirevane-window-probe: no window \"%s\" appeared; shown instead:\n",
                 win32::Utf8Of(caption).c_str());
    EnumWindows(
        [](HWND shown, LPARAM) -> BOOL {
          wchar_t title[256] = {};
          if (IsWindowVisible(shown) && GetWindowTextW(shown, title, 256) > 0) {
            std::fprintf(stderr, "  \"%s\"\n", win32::Utf8Of(title).c_str());
          }
          return TRUE;
        },
        0);
    return 1;
  }
  Sleep(kShowMilliseconds);
  if (about) {
    // The menu item as the user picks it; the box runs its own modal loop.
    PostMessageW(window, WM_COMMAND, win32::kAboutItem, 0);
    Sleep(kShowMilliseconds);
    HWND box = FindWindowW(nullptr, L"About Mirevane");
    const bool saved = box != nullptr && IsWindowVisible(box) && SavePicture(box, argv[2]);
    if (box != nullptr) PostMessageW(box, WM_CLOSE, 0, 0);
    Sleep(kLookMilliseconds * 5);
    PostMessageW(window, WM_CLOSE, 0, 0);
    return saved ? 0 : 1;
  }
  if (const int page = PageOf(id); page != 0) {
    // The right arrow key on the tab control, once a page from Research.
    HWND tabs = GetDlgItem(window, win32::kTabsId);
    for (int step = 0; step < page; ++step) SendMessageW(tabs, WM_KEYDOWN, VK_RIGHT, 0);
    Sleep(kLookMilliseconds * 5);
  }
  HWND box = GetDlgItem(window, id);
  const bool listBox = ProgramPages().Pages()[static_cast<std::size_t>(PageOf(id))]->kind == PageKind::List;
  const int count = listBox ? static_cast<int>(SendMessageW(box, LB_GETCOUNT, 0, 0)) : 0;
  std::string shown;
  _setmode(_fileno(stdout), _O_BINARY);  // lines end as the command line's do
  for (int i = 0; i < count; ++i) shown += win32::Utf8Of(ListLine(box, i)) + "\n";
  std::fwrite(shown.data(), 1, shown.size(), stdout);
  int status = 0;
  if (sized) {
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOZORDER);  // in the screen's corner, wholly in view
    Sleep(kLookMilliseconds * 5);
  }
  if (argc >= 3 && !SavePicture(window, argv[2])) {
    std::fprintf(stderr, "mirevane-window-probe: cannot write %s\n", argv[2]);
    status = 1;
  }
  PostMessageW(window, WM_CLOSE, 0, 0);
  return status;
}
