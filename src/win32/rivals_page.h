// The Rivals and Technologies pages on Windows, each a page window of the
// system's own controls: list views for the tables, a drop-down list of the
// rivals and two list boxes for the trade lists. Each draws the page the
// viewer keeps (viewer/rivals_pages.h: its data, the sort of the Rivals
// table, the rival chosen on the Technologies page) and forwards the user's
// clicks and picks to it.
#pragma once

#include <windows.h>
// commctrl.h needs the types windows.h declares.
#include <commctrl.h>

#include "viewer/rivals_pages.h"
#include "win32/drawn_page.h"

namespace mirevane::win32 {

// The controls' identifiers on their page.
enum RivalsControlId : int {
  kNoticeId = 1,
  kTableId,    // the Rivals table or the technology grid
  kPartnerId,  // the rival chosen for the trade lists
  kBuyTitleId,
  kSellTitleId,
  kCanBuyId,
  kCanSellId,
};

// One row per civilization; a click on a column's header sorts by it, a
// second click the other way round. The human player's row is bold, a
// civilization out of the game grey and italic.
class RivalsPage : public DrawnPage {
 public:
  // `id`: the page window's control identifier; `font`: the page's font,
  // owned by the caller.
  RivalsPage(HWND parent, int id, HFONT font);
  ~RivalsPage() override;
  RivalsPage(const RivalsPage&) = delete;
  RivalsPage& operator=(const RivalsPage&) = delete;

  HWND Handle() const override { return window_; }
  void Place(const Box& box) override;
  void ShowView(const PageSource& source, bool loaded) override {
    if (loaded) Show(source.view.rivals);
  }
  void Show(const RivalsData& rivals);
  const RivalsPageState& State() const { return state_; }

  // The page window's messages (its procedure is PageProcedure).
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT DrawRow(NMLVCUSTOMDRAW& draw) const;
  void Fill();
  void Relayout();

  RivalsPageState state_;
  HWND window_ = nullptr;
  HWND notice_ = nullptr;
  HWND table_ = nullptr;
  HFONT font_ = nullptr;
  HFONT boldFont_ = nullptr;
  HFONT italicFont_ = nullptr;
};

// The technologies against the civilizations still in the game, and what the
// human player could trade with the rival chosen in the drop-down list.
class TechnologiesPage : public DrawnPage {
 public:
  TechnologiesPage(HWND parent, int id, HFONT font);
  ~TechnologiesPage() override;
  TechnologiesPage(const TechnologiesPage&) = delete;
  TechnologiesPage& operator=(const TechnologiesPage&) = delete;

  HWND Handle() const override { return window_; }
  void Place(const Box& box) override;
  void ShowView(const PageSource& source, bool loaded) override {
    if (loaded) Show(source.view.rivals);
  }
  void Show(const RivalsData& rivals);
  // Picks a rival as the user's pick in the drop-down list does.
  void ChoosePartner(int index);
  const TechnologiesPageState& State() const { return state_; }

  // The page window's messages (its procedure is PageProcedure).
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void ShowTrade();
  void Relayout();

  TechnologiesPageState state_;
  HWND window_ = nullptr;
  HWND notice_ = nullptr;
  HWND grid_ = nullptr;
  HWND partner_ = nullptr;
  HWND buyTitle_ = nullptr;
  HWND sellTitle_ = nullptr;
  HWND canBuy_ = nullptr;
  HWND canSell_ = nullptr;
  HFONT font_ = nullptr;
};

}  // namespace mirevane::win32
