// The About box: seven centred lines in bold white on teal, no button; it is
// closed through its title bar only. Made hidden at start, shown modally,
// hidden again between showings so that it keeps its place.
#pragma once

#include <windows.h>

namespace mirevane::win32 {

class AboutBox {
 public:
  explicit AboutBox(HWND owner);
  ~AboutBox();
  AboutBox(const AboutBox&) = delete;
  AboutBox& operator=(const AboutBox&) = delete;

  // Shows the box and returns once it is closed; the owner takes no input
  // meanwhile.
  void ShowModal();
  HWND Handle() const { return window_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND owner_;
  HWND window_ = nullptr;
  HFONT font_ = nullptr;
  bool shownBefore_ = false;
};

}  // namespace mirevane::win32
