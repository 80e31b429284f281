/*
 * Computes boxes from sizes alone, counting growth below zero as none. A client area of 493 x 452
 * has grown by 100 and 50, so the heading becomes 401 wide and the tab control 477 x 359.
 */
#include "win32/layout.h"

#include <algorithm>

#include "viewer/view_model.h"

namespace mirevane::win32 {

int PageTabWidth(int tabsWidth) { return TabWidthFor(kTabWidth, tabsWidth, kPages); }

MainLayout LayOutMainWindow(int width, int height) {
  const int grownWidth = std::max(0, width - kClientWidth);
  const int grownHeight = std::max(0, height - kClientHeight);
  MainLayout layout;
  layout.spyButton = kSpyButtonBox;
  layout.panel = kPanelBox;
  layout.panel.width += grownWidth;
  layout.tabs = kTabsBox;
  layout.tabs.width += grownWidth;
  layout.tabs.height += grownHeight;
  return layout;
}

PageLayout LayOutPage(const Box& displayArea, int grownWidth, int grownHeight) {
  // The inner maximum keeps the clamp's upper bound from falling below 0.
  const int width = std::clamp(kPageWidth + std::max(0, grownWidth), 0, std::max(0, displayArea.width));
  const int height = std::clamp(kPageHeight + std::max(0, grownHeight), 0, std::max(0, displayArea.height));
  const Box area{displayArea.left + (displayArea.width - width) / 2, displayArea.top, width, height};
  PageLayout layout;
  layout.fullBox = area;
  // Measured up from the bottom: a height of 279 without growth puts the docked box 45 below the
  // top, clear of the selector, which ends at 32.
  const int docked = std::min(height, kDockedBoxHeight + std::max(0, grownHeight));
  layout.dockedBox = Box{area.left, area.top + height - docked, width, docked};
  layout.selector =
      Box{area.left + kSelectorBox.left, area.top + kSelectorBox.top, kSelectorBox.width, kSelectorBox.height};
  return layout;
}

}  // namespace mirevane::win32
