/*
 * Works out boxes for the main window, its tab pages, the Spy! button's face and the picture pages
 * by integer arithmetic alone. Each function depends only on its arguments and the constants, so
 * calls share no state. The growth that LayOutMainWindow reports is in the form LayOutPage takes,
 * which adds it to the page's normal size.
 */
#include "viewer/layout.h"

#include <algorithm>

namespace mirevane {
namespace {

constexpr int kButtonBorder = 2;
constexpr int kPictureGap = 2;
constexpr int kCaptionSpacing = -2;

}  // namespace

// Captions of 100, 100 and 100 in a bar of 330 leave 30, so each tab gets 10; a bar of 500 would
// give 66, cut to kTabPadding. The division drops any remainder, so the tabs never outgrow the bar
// through rounding.
int TabPadding(const std::vector<int>& captionWidths, int barWidth) {
  if (captionWidths.empty()) return kTabPadding;
  int captions = 0;
  for (const int width : captionWidths) captions += std::max(0, width);
  const int share = (barWidth - captions) / static_cast<int>(captionWidths.size());
  return std::clamp(share, 0, kTabPadding);
}

MainLayout LayOutMainWindow(int width, int height) {
  MainLayout layout;
  layout.grownWidth = std::max(0, width - kClientWidth);
  layout.grownHeight = std::max(0, height - kClientHeight);
  layout.spyButton = kSpyButtonBox;
  layout.panel = kPanelBox;
  layout.panel.width += layout.grownWidth;
  // Taken after the panel has grown, so the heading widens with it; its corner is relative to the
  // panel.
  layout.heading =
      Box{kPanelInset, kPanelInset, layout.panel.width - 2 * kPanelInset, layout.panel.height - 2 * kPanelInset};
  layout.tabs = kTabsBox;
  layout.tabs.width += layout.grownWidth;
  layout.tabs.height += layout.grownHeight;
  return layout;
}

PageLayout LayOutPage(const Box& displayArea, int grownWidth, int grownHeight) {
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
  const int width = std::clamp(kPageWidth + std::max(0, grownWidth), 0, std::max(0, displayArea.width));
  const int height = std::clamp(kPageHeight + std::max(0, grownHeight), 0, std::max(0, displayArea.height));
  const Box area{displayArea.left + (displayArea.width - width) / 2, displayArea.top, width, height};
  PageLayout layout;
  layout.fullBox = area;
  // At the normal size this leaves 279 - 234 = 45 pixels above the docked box, where the selector
  // ends at 32.
  const int docked = std::min(height, kDockedBoxHeight + std::max(0, grownHeight));
  layout.dockedBox = Box{area.left, area.top + height - docked, width, docked};
  layout.selector =
      Box{area.left + kSelectorBox.left, area.top + kSelectorBox.top, kSelectorBox.width, kSelectorBox.height};
  return layout;
}

ButtonFace LayOutButtonFace(int width, int height, int pictureSide, bool pressed) {
  const int shift = pressed ? 1 : 0;
  const int pictureTop = kButtonBorder + kPictureGap + shift;
  const int captionTop = pictureTop + pictureSide + kCaptionSpacing;
  // The caption's height shrinks by the shift, so its bottom stays at the button's edge when
  // pressed.
  return {Box{(width - pictureSide) / 2 + shift, pictureTop, pictureSide, pictureSide},
          Box{shift, captionTop, width, std::max(0, height - captionTop)}};
}

PicturePageLayout LayOutPicturePage(int width, int height, int lineHeight,
                                    const std::optional<PictureChoiceWidths>& choice,
                                    const std::optional<int>& pictureHeight) {
  constexpr int kMargin = 4;
  constexpr int kSelectorHeight = 23;
  constexpr int kSmallestSelector = 110;  // wide enough for a short entry and the arrow
  constexpr int kSelectorArrow = 40;      // the arrow and the list's margins
  constexpr int kListLines = 8;           // the drop-down list's room when it drops down
  PicturePageLayout layout;
  const int inner = std::max(0, width - 2 * kMargin);
  const int right = std::max(kMargin, width - kMargin);
  int top = kMargin;
  if (choice) {
    const int captionWidth = choice->caption + 2 * kMargin;
    const int selectorWidth = std::max(kSmallestSelector, choice->widestLabel + kSelectorArrow);
    layout.caption = {kMargin, kMargin, captionWidth, kSelectorHeight};
    layout.selector = {kMargin + captionWidth, kMargin, selectorWidth, kSelectorHeight + kListLines * lineHeight};
    // Only the closed selector's height counts here; its dropped-down part overlaps the picture.
    top += kSelectorHeight + kMargin;
  }
  if (pictureHeight) {
    layout.picture = {kMargin, top, right - kMargin, *pictureHeight};
    // Independent of the value of `pictureHeight`, so the room can be had before the drawing's
    // height is known.
    layout.room = {kMargin, top, right - kMargin, std::max(kMargin, height - kMargin) - top};
  } else {
    // Keeps the pointer line and its margins free: height 300 with lines of 14 gives 278, and the
    // pointer line spans 282 to 296.
    const int bottom = std::max(top, height - kMargin - lineHeight - kMargin);
    layout.picture = {kMargin, top, right - kMargin, bottom - top};
    layout.room = layout.picture;
  }
  const int pictureBottom = layout.picture.top + layout.picture.height;
  layout.pointerLine = {kMargin, pictureBottom + kMargin, inner, lineHeight};
  if (pictureHeight) {
    const int listTop = pictureBottom + kMargin + lineHeight + kMargin;
    layout.list = {kMargin, listTop, inner, std::max(0, height - kMargin - listTop)};
  }
  return layout;
}

}  // namespace mirevane
