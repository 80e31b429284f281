// The Diplomacy page on Windows: the matrix the viewer lays out
// (viewer/diplomacy_matrix.h) painted with GDI, a line that tells the pair
// under the pointer, and below them a list of the chosen pair's details, or
// of the facts a player acts on while no pair is chosen. The page's state
// (viewer/picture_pages.h) decides what a click chooses; this page paints.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>

#include "core/text.h"
#include "viewer/diplomacy_matrix.h"
#include "viewer/picture_pages.h"
#include "win32/picture_page.h"

namespace mirevane::win32 {

class DiplomacyPage : public PicturePage {
 public:
  // `id`: the page window's control identifier; `font`: the page's font,
  // owned by the caller.
  DiplomacyPage(HWND parent, int id, HFONT font);
  ~DiplomacyPage() override;

  HWND List() const { return list_; }
  void ShowView(const PageSource& source, bool loaded) override { Show(DiplomacyEntriesOf(source), loaded); }
  // A new game's entries clear the pair chosen; the same entries keep it.
  // `loaded`: a game was loaded since, and the page is laid out anew.
  void Show(std::shared_ptr<const DiplomacyEntries> entries, bool loaded = true);

  const DiplomacyMatrixPicture& Picture() const { return state_.Picture(); }
  // The row's and the column's civilizations of the cell chosen; none while
  // the list shows the facts.
  const std::optional<DiplomacyPageState::Slots>& ChosenSlots() const { return state_.Chosen(); }
  // What the list below the matrix shows, one entry a line.
  Lines ListLines() const;
  // A click at `point` (page coordinates), as WM_LBUTTONDOWN does.
  void ClickAt(POINT point);

 private:
  void LayOutPicture(int width, int height, const ChartFont& font) override { state_.LayOut(width, height, font); }
  void PaintPicture(HDC dc) const override;
  ChartColour Background() const override { return state_.Picture().background; }
  PointerLine Pointed(ChartPoint point) const override { return state_.PointerAt(point); }
  void Clicked(ChartPoint point) override;
  RECT PictureArea() const override;
  // The whole page but its margins: the matrix takes its share of it.
  RECT PictureRoom() const override;
  void PlaceBelow(int top, int width) override;

  HWND list_ = nullptr;
  HFONT listFont_ = nullptr;
  DiplomacyPageState state_;
};

}  // namespace mirevane::win32
