// The Map page on Windows: a drop-down list of whose view of the world to
// show, the picture the viewer computes (viewer/map_picture.h) painted with
// GDI, and a line that names the city under the pointer. The page's state
// (viewer/picture_pages.h) decides; this page paints.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "viewer/map_picture.h"
#include "viewer/picture_pages.h"
#include "win32/picture_page.h"

namespace mirevane::win32 {

class MapPage : public PicturePage {
 public:
  // `id`: the page window's control identifier; `font`: the page's font,
  // owned by the caller.
  MapPage(HWND parent, int id, HFONT font);

  HWND ViewSelector() const { return Selector(); }
  void ShowView(const PageSource& source, bool) override { Show(MapEntriesOf(source)); }
  // A new game's map starts at the first view of its list; the same map
  // keeps the view chosen.
  void Show(std::shared_ptr<const MapEntries> entries);

  const std::vector<MapViewChoice>& Choices() const { return state_.Choices(); }
  // The entry of the drop-down list shown; -1 for none.
  int ChosenView() const;
  // Chooses entry `index` as the user's pick in the drop-down list does.
  void ChooseView(int index);
  const MapPicture& Picture() const { return state_.Picture(); }

 private:
  void FillChoices();
  void LayOutPicture(int width, int height, const ChartFont& font) override { state_.Draw(width, height, font); }
  void PaintPicture(HDC dc) const override;
  ChartColour Background() const override { return state_.Picture().background; }
  PointerLine Pointed(ChartPoint point) const override { return state_.PointerAt(point); }
  void Picked(int index) override { state_.Choose(index); }

  MapPageState state_;
};

}  // namespace mirevane::win32
