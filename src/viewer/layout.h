// Where the windows' components stand, in pixels at 96 per inch: the main
// window at its normal size where they always stood, a larger window giving
// the heading, the tab control and the report lists the room it gains; the
// Spy! button's face and the About box. Plain arithmetic that both windows
// place their controls by, so that it can be checked by itself.
#pragma once

#include <optional>
#include <vector>

namespace mirevane {

struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Box&) const = default;
};

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// The client area below the menu bar at the normal size, and its colour.
inline constexpr int kClientWidth = 393;
inline constexpr int kClientHeight = 402;
inline constexpr Rgb kPurple{128, 0, 128};

inline constexpr Box kSpyButtonBox{11, 10, 55, 55};
inline constexpr Box kPanelBox{83, 11, 301, 53};
inline constexpr Box kTabsBox{8, 79, 377, 309};
// A tab page's report area and the selectors on it, relative to the page.
inline constexpr int kTabPadding = 24;  // a tab's room beyond its caption, when there is room
inline constexpr int kPageWidth = 369;
inline constexpr int kPageHeight = 279;
inline constexpr Box kSelectorBox{72, 9, 225, 23};
inline constexpr int kSelectorVisibleItems = 9;  // entries of an opened selector
// The City Info and Units boxes stand along the bottom edge of their pages.
inline constexpr int kDockedBoxHeight = 234;
// Panel1's 1-pixel raised edge and 2-pixel inner border, which the heading fills.
inline constexpr int kPanelInset = 3;

// Character heights of the fonts.
inline constexpr int kFormFontPixels = 11;     // the window's own: "MS Sans Serif"
inline constexpr int kButtonFontPixels = 11;   // the Spy! button: Arial
inline constexpr int kHeadingFontPixels = 13;  // the heading: Arial
inline constexpr int kPageFontPixels = 12;     // the tabs and selectors: Arial
inline constexpr int kReportFontPixels = 12;   // the report lists: "Courier New"

// The About box: its client area, its colour, and the lines' area and font.
inline constexpr int kAboutWidth = 212;
inline constexpr int kAboutHeight = 144;
inline constexpr Rgb kTeal{0, 128, 128};
inline constexpr Box kAboutTextBox{10, 9, 194, 123};
inline constexpr int kAboutFontPixels = 13;  // Arial, bold, white

// The room each tab gives its caption beyond the caption's width, for tabs
// whose captions are `captionWidths` wide in a bar `barWidth` wide:
// kTabPadding when they all fit so, else an equal share of the room the
// captions leave (none when they leave none). A tab is as wide as its
// caption and this, so that every page's tab stays in view while the
// captions fit; a bar too narrow for the captions alone scrolls.
int TabPadding(const std::vector<int>& captionWidths, int barWidth);

struct MainLayout {
  Box spyButton;
  Box panel;
  Box heading;  // within the panel
  Box tabs;
  int grownWidth = 0;  // how far the window has grown beyond its normal size
  int grownHeight = 0;
};

// The main window's components for a client area of `width` x `height`;
// below the normal size they keep their normal places.
MainLayout LayOutMainWindow(int width, int height);

struct PageLayout {
  Box fullBox;    // Research and Construction: the whole report area
  Box dockedBox;  // City Info and Units: along the report area's bottom edge
  Box selector;   // the drop-down list above the docked box
};

// A page's components, in the coordinates `displayArea` is given in (the
// page's own area), given how far the window has grown beyond its normal
// size. The report area keeps the size the reports were laid out for (plus
// the growth), centred at the top of the display area and never larger than
// it.
PageLayout LayOutPage(const Box& displayArea, int grownWidth, int grownHeight);

// The Spy! button's face of `width`: its picture, `pictureSide` square, 2
// pixels below the inner top edge of its 2-pixel border and centred; its
// caption from 2 pixels above the picture's bottom edge down. Pressed, the
// face moves one pixel down and right.
struct ButtonFace {
  Box picture;
  Box caption;
};
ButtonFace LayOutButtonFace(int width, int height, int pictureSide, bool pressed);

// Where a picture page's controls stand in its client area, for a window
// that places them by itself (the Windows one): the choice's caption and
// drop-down list above the picture (when the page has a choice), the
// picture as wide as the page, the pointer line under it and the list of
// lines below (when the page has one).
struct PictureChoiceWidths {
  int caption = 0;      // of the caption's text
  int widestLabel = 0;  // of the widest entry's text
};
struct PicturePageLayout {
  Box caption;
  Box selector;  // with its dropped-down list below it
  Box picture;   // where the drawing is painted
  // What the picture is laid out for: its own box, or with lines below the
  // whole page but its margins, of which the picture takes the height it
  // needs.
  Box room;
  Box pointerLine;
  Box list;
};
// `pictureHeight`: the height the drawing took, for a page with lines below
// (none without them, when the picture fills what the other parts leave).
PicturePageLayout LayOutPicturePage(int width, int height, int lineHeight,
                                    const std::optional<PictureChoiceWidths>& choice,
                                    const std::optional<int>& pictureHeight);

}  // namespace mirevane
