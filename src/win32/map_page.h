// The Map page on Windows: a drop-down list of whose view of the world to
// show, the picture the viewer computes (viewer/map_picture.h) painted with
// GDI, and a line that names the city under the pointer. One child window of
// the main window holds all three.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "reports/world_map.h"
#include "viewer/layout.h"
#include "viewer/map_picture.h"
#include "win32/drawn_page.h"

namespace mirevane::win32 {

class MapPage : public DrawnPage {
 public:
  // `id`: the page window's control identifier; `font`: the page's font,
  // owned by the caller.
  MapPage(HWND parent, int id, HFONT font);
  ~MapPage() override;
  MapPage(const MapPage&) = delete;
  MapPage& operator=(const MapPage&) = delete;

  HWND Handle() const override { return window_; }
  HWND ViewSelector() const { return selector_; }
  void Place(const Box& box) override;
  // A new game's map starts at the first view of its list; the same map
  // keeps the view chosen.
  void ShowView(const ViewModel& view, bool loaded) override;

  const std::vector<MapViewChoice>& Choices() const { return choices_; }
  // The entry of the drop-down list shown; -1 for none.
  int ChosenView() const;
  // Chooses entry `index` as the user's pick in the drop-down list does.
  void ChooseView(int index);
  const MapPicture& Picture() const { return picture_; }
  // Where the picture's corner stands on the page.
  POINT PictureOrigin() const;
  // The line under the map; what the pointer at `point` (page coordinates)
  // shows there.
  std::wstring PointerText() const;
  void PointerAt(POINT point);

  // The page window's messages (its procedure is PageProcedure).
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void FillChoices();
  void Relayout();
  void Paint(HDC dc) const;
  void PaintPicture(HDC dc) const;
  int LineHeight() const;
  RECT MapArea() const;

  HWND window_ = nullptr;
  HWND caption_ = nullptr;
  HWND selector_ = nullptr;
  HWND pointerLine_ = nullptr;
  HFONT font_ = nullptr;
  std::shared_ptr<const MapEntries> map_;
  std::vector<MapViewChoice> choices_;
  MapPicture picture_;
};

}  // namespace mirevane::win32
