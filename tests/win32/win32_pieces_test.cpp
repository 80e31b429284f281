// The native window's own logic: the texts between the viewer's UTF-8 and the
// controls' UTF-16, and the dialogs' filter.
#include <gtest/gtest.h>

#include "win32/win_text.h"

namespace mirevane::win32 {
namespace {

TEST(WindowTexts, DialogFilterEndsEachPartWithANul) {
  EXPECT_EQ(DialogFilter("BIC files", "*.bic"), std::string("BIC files\0*.bic\0\0", 17));
}

TEST(WindowTexts, TheViewsTextsAreUtf8) {
  EXPECT_EQ(Utf8Wide("K\xC3\xB6ln"), L"K\u00F6ln");
  EXPECT_EQ(Utf8Wide("\xE2\x82\xAC 100"), L"\u20AC 100");
  EXPECT_EQ(Utf8Wide(""), L"");
  EXPECT_EQ(Utf8Of(Utf8Wide("Z\xC3\xBCrich")), "Z\xC3\xBCrich");
  EXPECT_EQ(SystemWide("Autosave 3000 BC"), L"Autosave 3000 BC");
}

}  // namespace
}  // namespace mirevane::win32
