// The History, Map and Diplomacy pages on Windows: one page window for any
// picture the viewer lays out and draws (viewer/picture_pages.h,
// viewer/drawing.h), painted with GDI in memory first. Above the picture the
// page's drop-down list when it has a choice, under it the line that tells
// what the pointer is over, below that the page's list of lines when it has
// one. The page's state decides; this page paints.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "viewer/layout.h"
#include "viewer/picture_pages.h"
#include "win32/drawn_page.h"

namespace mirevane::win32 {

class PicturePage : public DrawnPage {
 public:
  // `id`: the page window's control identifier; `font`: the page's font,
  // `reportFont` the list's below the picture, both owned by the caller.
  PicturePage(HWND parent, int id, HFONT font, HFONT reportFont, std::unique_ptr<PicturePageState> state);
  ~PicturePage() override;
  PicturePage(const PicturePage&) = delete;
  PicturePage& operator=(const PicturePage&) = delete;

  HWND Handle() const override { return window_; }
  void Place(const Box& box) override;
  // A game loaded since lays the page out anew even when its entries are
  // the ones shown.
  void ShowView(const PageSource& source, bool loaded) override { Refresh(state_->Show(source) || loaded); }
  // After the state was shown the open game's entries: when `changed`, the
  // drop-down list is filled anew and the page laid out and drawn anew.
  void Refresh(bool changed);

  PicturePageState& State() { return *state_; }
  // The drop-down list and the list below; none for a part the page lacks.
  HWND Selector() const { return selector_; }
  HWND List() const { return list_; }
  // The entry of the drop-down list shown; -1 for none.
  int Chosen() const;
  // Chooses entry `index` as the user's pick in the drop-down list does.
  void Choose(int index);
  // Where the picture's corner stands on the page.
  POINT PictureOrigin() const;
  // The line under the picture; what the pointer at `point` (page
  // coordinates) shows there.
  std::wstring PointerText() const;
  void PointerAt(POINT point);
  // A click at `point` (page coordinates), as WM_LBUTTONDOWN does.
  void ClickAt(POINT point);
  // What the list below shows, one entry a line.
  Lines ListLines() const;

  // The page window's messages (its procedure is PageProcedure).
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // Where the picture stands on the page, as last laid out.
  RECT PictureArea() const;
  void FillChoices();
  // Lays out the picture and the controls anew and draws the page.
  void Relayout();
  int LineHeight() const;
  // The background, then the drawing.
  void PaintWhole(HDC dc) const;

  std::unique_ptr<PicturePageState> state_;
  HWND window_ = nullptr;
  HWND caption_ = nullptr;
  HWND selector_ = nullptr;
  HWND pointerLine_ = nullptr;
  HWND list_ = nullptr;
  HFONT font_ = nullptr;
  HFONT boldFont_ = nullptr;
  std::wstring hint_;
  PicturePageLayout layout_;
};

}  // namespace mirevane::win32
