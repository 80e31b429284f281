// The Diplomacy page on Windows: the matrix the viewer lays out
// (viewer/diplomacy_matrix.h) painted with GDI, a line that tells the pair
// under the pointer, and below them a list of the chosen pair's details, or
// of the facts a player acts on while no pair is chosen. A click on a cell
// chooses its pair; a click on it again, or beside the cells, goes back to
// the facts. One child window of the main window holds them all.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/text.h"
#include "reports/diplomacy.h"
#include "viewer/diplomacy_matrix.h"
#include "viewer/layout.h"
#include "win32/drawn_page.h"

namespace mirevane::win32 {

class DiplomacyPage : public DrawnPage {
 public:
  // `id`: the page window's control identifier; `font`: the page's font,
  // owned by the caller.
  DiplomacyPage(HWND parent, int id, HFONT font);
  ~DiplomacyPage() override;
  DiplomacyPage(const DiplomacyPage&) = delete;
  DiplomacyPage& operator=(const DiplomacyPage&) = delete;

  HWND Handle() const override { return window_; }
  HWND List() const { return list_; }
  void Place(const Box& box) override;
  // A new game's entries clear the pair chosen; the same entries keep it.
  void ShowView(const ViewModel& view, bool loaded) override;

  const DiplomacyMatrixPicture& Picture() const { return picture_; }
  // Where the picture's corner stands on the page.
  POINT PictureOrigin() const;
  // The row's and the column's civilizations of the cell chosen; none while
  // the list shows the facts.
  const std::optional<std::array<std::int32_t, 2>>& ChosenSlots() const { return chosen_; }
  // What the list below the matrix shows, one entry a line.
  Lines ListLines() const;
  // A click at `point` (page coordinates), as WM_LBUTTONDOWN does.
  void ClickAt(POINT point);
  // The line under the matrix; what the pointer at `point` shows there.
  std::wstring PointerText() const;
  void PointerAt(POINT point);

  // The page window's messages (its procedure is PageProcedure).
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Relayout();
  void FillList();
  void Paint(HDC dc) const;
  void PaintPicture(HDC dc) const;
  int LineHeight() const;
  RECT MatrixArea() const;
  const MatrixCell* CellAt(POINT point) const;

  HWND window_ = nullptr;
  HWND pointerLine_ = nullptr;
  HWND list_ = nullptr;
  HFONT font_ = nullptr;
  HFONT boldFont_ = nullptr;
  HFONT listFont_ = nullptr;
  std::shared_ptr<const DiplomacyEntries> entries_;
  std::optional<std::array<std::int32_t, 2>> chosen_;
  DiplomacyMatrixPicture picture_;
};

}  // namespace mirevane::win32
