// The native window's own logic: where its components stand for a client
// area, and the texts between the viewer's bytes and the controls' UTF-16.
#include <gtest/gtest.h>

#include "win32/layout.h"
#include "win32/win_text.h"

namespace mirevane::win32 {
namespace {

TEST(WindowLayout, TheNormalSizeAndSmallerKeepEveryComponentInItsPlace) {
  for (const auto& [width, height] : {std::pair{kClientWidth, kClientHeight}, std::pair{100, 50}, std::pair{0, 0}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    const MainLayout layout = LayOutMainWindow(width, height);
    EXPECT_EQ(layout.spyButton, (Box{11, 10, 55, 55}));
    EXPECT_EQ(layout.panel, (Box{83, 11, 301, 53}));
    EXPECT_EQ(layout.tabs, (Box{8, 79, 377, 309}));
  }
}

TEST(WindowLayout, AGrownWindowGivesTheHeadingTabsAndListsTheRoom) {
  const MainLayout layout = LayOutMainWindow(kClientWidth + 200, kClientHeight + 100);
  EXPECT_EQ(layout.spyButton, (Box{11, 10, 55, 55}));
  EXPECT_EQ(layout.panel, (Box{83, 11, 501, 53}));  // wider, never higher
  EXPECT_EQ(layout.tabs, (Box{8, 79, 577, 409}));

  const PageLayout page = LayOutPage(Box{12, 103, 569, 379}, 200, 100);
  EXPECT_EQ(page.fullBox, (Box{12, 103, 569, 379}));
  EXPECT_EQ(page.dockedBox, (Box{12, 103 + 379 - 334, 569, 334}));
  EXPECT_EQ(page.selector, (Box{12 + 72, 103 + 9, 225, 23}));  // selectors keep their size
}

TEST(WindowLayout, TheReportAreaIsCentredAtTheTopAndNeverLargerThanThePage) {
  const struct {
    const char* name;
    Box display;
    Box full;
    Box docked;
  } cases[] = {
      {"the size the reports were laid out for", {12, 100, 369, 279}, {12, 100, 369, 279}, {12, 145, 369, 234}},
      {"a wider page: centred", {10, 100, 375, 290}, {13, 100, 369, 279}, {13, 145, 369, 234}},
      {"a smaller page: cut", {10, 100, 300, 200}, {10, 100, 300, 200}, {10, 100, 300, 200}},
      {"no page at all", {10, 100, 0, 0}, {10, 100, 0, 0}, {10, 100, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PageLayout page = LayOutPage(c.display, 0, 0);
    EXPECT_EQ(page.fullBox, c.full);
    EXPECT_EQ(page.dockedBox, c.docked);
  }
}

TEST(WindowTexts, MessageBoxTitleIsTheProgramNameCapitalisedOnce) {
  EXPECT_EQ(ApplicationTitle("C:\\Games\\MIREVANE.EXE"), "Mirevane");
  EXPECT_EQ(ApplicationTitle("Z:\\bin\\mirevane.exe"), "mirevane");
  EXPECT_EQ(ApplicationTitle("C:\\x\\Spy.On.Them.exe"), "Spy");
  EXPECT_EQ(ApplicationTitle("D:MIREVANE"), "Mirevane");
  EXPECT_EQ(ApplicationTitle(""), "");
}

TEST(WindowTexts, DialogStartFolderDropsTheClosingSeparatorButNotAfterADrive) {
  EXPECT_EQ(DialogStartFolder("C:\\Games\\Civ3\\"), "C:\\Games\\Civ3");
  EXPECT_EQ(DialogStartFolder("C:\\"), "C:\\");
  EXPECT_EQ(DialogStartFolder("\\"), "\\");
  EXPECT_EQ(DialogStartFolder("C:\\Games"), "C:\\Games");
  EXPECT_EQ(DialogFilter("BIC files", "*.bic"), std::string("BIC files\0*.bic\0\0", 17));
}

TEST(WindowTexts, LinesAreShownUpToTheirFirstNulFromTheGamesCodePage) {
  EXPECT_EQ(ShownWide(std::string("K\xF6ln\0junk", 9)), L"K\u00F6ln");
  EXPECT_EQ(ShownWide("\x80 100"), L"\u20AC 100");
  EXPECT_EQ(ShownWide(""), L"");
  EXPECT_EQ(Utf8Of(ShownWide("Z\xFCrich")), "Z\xC3\xBCrich");
  EXPECT_EQ(SystemWide("Autosave 3000 BC"), L"Autosave 3000 BC");
}

}  // namespace
}  // namespace mirevane::win32
