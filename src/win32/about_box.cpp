/*
 * Makes, shows and paints the About window. The constructor registers the window class, creates a
 * hidden window sized for the screen's resolution and stores `this` in it, which is how the static
 * Procedure finds its object. ShowModal disables the owner and runs a message loop of its own
 * while the window is visible; Procedure ends that loop on WM_CLOSE by hiding the window. Sizes
 * and text positions both go through Scaled and ScreenDpi, so the text keeps its place in the box.
 */
#include "win32/about_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "viewer/layout.h"
#include "viewer/presenter.h"
#include "win32/win_text.h"

namespace mirevane::win32 {
namespace {

constexpr wchar_t kClassName[] = L"MirevaneAboutBox";
// Laid out at 96 pixels per inch, scaled to the screen's resolution.
constexpr int kDesignDpi = 96;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

// MulDiv rounds to the nearest pixel: 100 design pixels at 144 per inch give 150.
int Scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, kDesignDpi); }

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kDesignDpi;
}

void Register(HINSTANCE instance) {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSW type{};
  type.lpfnWndProc = DefWindowProcW;  // replaced per window below
  type.hInstance = instance;
  type.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // DefWindowProcW erases the window with this brush, so the WM_PAINT code draws nothing but text.
  // The brush belongs to the class once it is registered.
  type.hbrBackground = CreateSolidBrush(RGB(kTeal.red, kTeal.green, kTeal.blue));
  type.lpszClassName = kClassName;
  RegisterClassW(&type);
}

}  // namespace

AboutBox::AboutBox(HWND owner) : owner_(owner) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  Register(instance);
  const int dpi = ScreenDpi();
  RECT frame{0, 0, Scaled(kAboutWidth, dpi), Scaled(kAboutHeight, dpi)};
  // Grows the client size by caption and borders. Left and top become negative, so the window's
  // size is taken as differences of the edges.
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  window_ = CreateWindowExW(kExStyle, kClassName, L"About Mirevane", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                            frame.right - frame.left, frame.bottom - frame.top, owner, nullptr, instance, nullptr);
  // The pointer must be stored before Procedure takes over, because Procedure reads it for every
  // message. Messages sent during creation still go to DefWindowProcW.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AboutBox::Procedure));
  font_ = CreateFontW(-Scaled(kAboutFontPixels, dpi), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, L"Arial");
}

AboutBox::~AboutBox() {
  if (window_ != nullptr) DestroyWindow(window_);
  if (font_ != nullptr) DeleteObject(font_);
}

void AboutBox::ShowModal() {
  if (!shownBefore_) {
    // Centred over the main window the first time; later where it was left.
    shownBefore_ = true;
    RECT main{};
    RECT box{};
    GetWindowRect(owner_, &main);
    GetWindowRect(window_, &box);
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    // With the owner from 100 to 900 and a box 300 wide, left is (100 + 900 - 300) / 2 = 350,
    // leaving 250 on either side.
    SetWindowPos(window_, nullptr, (main.left + main.right - width) / 2, (main.top + main.bottom - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  EnableWindow(owner_, FALSE);
  ShowWindow(window_, SW_SHOW);
  MSG message;
  while (IsWindowVisible(window_) && GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
    if (message.message == WM_QUIT) break;
  }
  EnableWindow(owner_, TRUE);
  SetActiveWindow(owner_);
}

LRESULT CALLBACK AboutBox::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* box = reinterpret_cast<AboutBox*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_CLOSE:
      // Closed through the title bar: hidden, to be shown again where it stands.
      EnableWindow(box->owner_, TRUE);
      ShowWindow(window, SW_HIDE);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      const int dpi = ScreenDpi();
      HGDIOBJ oldFont = SelectObject(dc, box->font_);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(255, 255, 255));
      TEXTMETRICW metrics{};
      GetTextMetricsW(dc, &metrics);
      const int lineHeight = metrics.tmHeight;
      const Box& area = kAboutTextBox;
      const RECT memo{Scaled(area.left, dpi), Scaled(area.top, dpi), Scaled(area.left + area.width, dpi),
                      Scaled(area.top + area.height, dpi)};
      const std::vector<Text> lines = AboutLines("Built with the Windows API", "in C++20 (MinGW-w64)");
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const int top = memo.top + static_cast<int>(i) * lineHeight;
        RECT line{memo.left, top, memo.right, top + lineHeight};
        if (line.top >= memo.bottom) break;
        // The last line that starts inside the area is cut at its bottom: with a height of 100 and
        // lines of 30, the fourth starts at 90 and shows 10 pixels.
        line.bottom = std::min(line.bottom, memo.bottom);
        const std::wstring text = SystemWide(lines[i]);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &line,
                  DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
      }
      SelectObject(dc, oldFont);
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace mirevane::win32
