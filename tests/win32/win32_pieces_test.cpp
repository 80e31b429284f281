// The native window's own logic: the texts between the viewer's bytes and the
// controls' UTF-16, and the dialogs' filter.
#include <gtest/gtest.h>

#include "win32/win_text.h"

namespace mirevane::win32 {
namespace {

TEST(WindowTexts, DialogFilterEndsEachPartWithANul) {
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
