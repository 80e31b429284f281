// A page that paints a picture the viewer lays out (the History chart, the
// Map, the Diplomacy matrix): one page window holding a drop-down list above
// the picture when the page has one, the picture painted in memory first, and
// the line under it that tells what the pointer is over. Every such page
// answers the window's messages alike; a page says only how its picture is
// laid out and painted, and what its events do to the viewer's page state.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "viewer/history_chart.h"
#include "viewer/layout.h"
#include "viewer/picture_pages.h"
#include "win32/drawn_page.h"

namespace mirevane::win32 {

// The drop-down list above the picture: its caption and the room of each.
struct PictureSelector {
  const wchar_t* caption = L"";
  int captionWidth = 0;
  int width = 0;
  int listHeight = 0;  // the list when it drops down
};

class PicturePage : public DrawnPage {
 public:
  ~PicturePage() override;
  PicturePage(const PicturePage&) = delete;
  PicturePage& operator=(const PicturePage&) = delete;

  HWND Handle() const override { return window_; }
  void Place(const Box& box) override;
  // Where the picture's corner stands on the page.
  POINT PictureOrigin() const;
  // The line under the picture; what the pointer at `point` (page
  // coordinates) shows there.
  std::wstring PointerText() const;
  void PointerAt(POINT point);

  // The page window's messages (its procedure is PageProcedure).
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  // `id`: the page window's control identifier; `font`: the page's font,
  // owned by the caller; `hint`: the pointer line over nothing; texts are
  // measured in bold when `measureBold`.
  PicturePage(HWND parent, int id, HFONT font, std::string_view hint, std::optional<PictureSelector> selector,
              bool measureBold = false);

  // Lays the picture out for the room `width` x `height` (PictureRoom),
  // measuring texts with `font`.
  virtual void LayOutPicture(int width, int height, const ChartFont& font) = 0;
  // Paints the picture from its own corner, on its background in the page's
  // font, texts drawn without a background of their own.
  virtual void PaintPicture(HDC dc) const = 0;
  virtual ChartColour Background() const = 0;
  // What lies under `point` of the picture.
  virtual PointerLine Pointed(ChartPoint point) const = 0;
  // A click at `point` of the picture; the user's pick of entry `index` in
  // the drop-down list.
  virtual void Clicked(ChartPoint) {}
  virtual void Picked(int) {}
  // Where the picture stands on the page: below the drop-down list (when
  // there is one) and above the pointer line, as wide as the page.
  virtual RECT PictureArea() const;
  // The room the picture is laid out for: its area.
  virtual RECT PictureRoom() const { return PictureArea(); }
  // Places the controls below the pointer line, from `top`.
  virtual void PlaceBelow(int, int) {}

  // Lays out the picture and the controls anew and draws the page.
  void Relayout();
  HWND Window() const { return window_; }
  HWND Selector() const { return selector_; }
  HFONT Font() const { return font_; }
  HFONT BoldFont() const { return boldFont_; }
  int LineHeight() const;

  static constexpr int kMargin = 4;

 private:
  // The background, then the picture.
  void PaintWhole(HDC dc) const;

  HWND window_ = nullptr;
  HWND caption_ = nullptr;
  HWND selector_ = nullptr;
  HWND pointerLine_ = nullptr;
  HFONT font_ = nullptr;
  HFONT boldFont_ = nullptr;
  std::wstring hint_;
  std::optional<PictureSelector> selectorLook_;
  bool measureBold_ = false;
};

}  // namespace mirevane::win32
