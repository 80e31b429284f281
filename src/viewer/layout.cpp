/*
 * Turns window, page and button sizes into boxes by arithmetic alone, keeping no state between
 * calls. LayOutMainWindow also reports how far the window has grown, in the form LayOutPage takes
 * to enlarge a page's report area.
 */
#include "viewer/layout.h"

#include <algorithm>

namespace mirevane {
namespace {

constexpr int kButtonBorder = 2;
constexpr int kPictureGap = 2;
constexpr int kCaptionSpacing = -2;

}  // namespace

int TabPadding(const std::vector<int>& captionWidths, int barWidth) {
  if (captionWidths.empty()) return kTabPadding;
  int captions = 0;
  for (const int width : captionWidths) captions += std::max(0, width);
  // Three captions totalling 240 in a bar of 300 get 20 each. Captions wider than the bar make the
  // share negative, which the clamp turns into 0.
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
  layout.heading =
      Box{kPanelInset, kPanelInset, layout.panel.width - 2 * kPanelInset, layout.panel.height - 2 * kPanelInset};
  layout.tabs = kTabsBox;
  layout.tabs.width += layout.grownWidth;
  layout.tabs.height += layout.grownHeight;
  return layout;
}

PageLayout LayOutPage(const Box& displayArea, int grownWidth, int grownHeight) {
  // The inner max keeps the upper bound from falling below 0, since std::clamp needs its bounds in
  // order.
  const int width = std::clamp(kPageWidth + std::max(0, grownWidth), 0, std::max(0, displayArea.width));
  const int height = std::clamp(kPageHeight + std::max(0, grownHeight), 0, std::max(0, displayArea.height));
  const Box area{displayArea.left + (displayArea.width - width) / 2, displayArea.top, width, height};
  PageLayout layout;
  layout.fullBox = area;
  // The docked box takes all the growth in height, so in a tall enough display area its top stays
  // 279 - 234 = 45 pixels down, clear of the selector ending at 32.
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
  return {Box{(width - pictureSide) / 2 + shift, pictureTop, pictureSide, pictureSide},
          Box{shift, captionTop, width, std::max(0, height - captionTop)}};
}

}  // namespace mirevane
