// Where the main window's components stand for a given client area: at the
// normal size where they always stood; a larger window gives the heading,
// the tab control and the report lists the room it gains. Plain arithmetic,
// apart from the window so that it can be checked by itself.
#pragma once

namespace mirevane::win32 {

struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Box&) const = default;
};

// The client area below the menu bar at the normal size.
inline constexpr int kClientWidth = 393;
inline constexpr int kClientHeight = 402;

inline constexpr Box kSpyButtonBox{11, 10, 55, 55};
inline constexpr Box kPanelBox{83, 11, 301, 53};
inline constexpr Box kTabsBox{8, 79, 377, 309};
// A tab page's report area and the selectors on it, relative to the page.
inline constexpr int kTabWidth = 93;  // every tab as wide as the others, where they fit
inline constexpr int kPages = 5;      // Research, Construction, City Info, Units, History
inline constexpr int kPageWidth = 369;
inline constexpr int kPageHeight = 279;
inline constexpr Box kSelectorBox{72, 9, 225, 23};
// The City Info and Units boxes stand along the bottom edge of their pages.
inline constexpr int kDockedBoxHeight = 234;
// Panel1's raised edge and inner border, which the heading fills.
inline constexpr int kPanelInset = 3;

struct MainLayout {
  Box spyButton;
  Box panel;
  Box tabs;
};

// The main window's components for a client area of `width` x `height`;
// below the normal size they keep their normal places.
MainLayout LayOutMainWindow(int width, int height);

struct PageLayout {
  Box fullBox;    // Research and Construction: the whole report area
  Box dockedBox;  // City Info and Units: along the report area's bottom edge
  Box selector;   // the drop-down list above the docked box
};

// The width of every tab on a tab control `tabsWidth` wide: kTabWidth, or
// less so that all kPages tabs fit.
int PageTabWidth(int tabsWidth);

// A page's components, in the main window's coordinates, given the tab
// control's display area there and how far the window has grown beyond its
// normal size. The report area keeps the size the reports were laid out for
// (plus the growth), centred at the top of the display area and never
// larger than it.
PageLayout LayOutPage(const Box& displayArea, int grownWidth, int grownHeight);

}  // namespace mirevane::win32
