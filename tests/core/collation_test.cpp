// The tailored collation read from the binary form made at build time must
// order every text exactly as the same tailoring built from its rules at run
// time, and the collator the program uses must be that one.
#include "core/collation.h"

#include <gtest/gtest.h>
#include <unicode/coll.h>
#include <unicode/locid.h>

#include <memory>
#include <string>
#include <vector>

#include "core/code_page.h"
#include "core/collation_tailoring.h"
#include "core/text.h"

namespace mirevane {
namespace {

using namespace std::string_literals;

// Texts as the game stores them (Windows-1252): hyphens, apostrophes and
// blanks in every place, letter case, accents and ligatures, the bytes
// 0x80..0x9F that Windows-1252 maps above Latin-1, digits, controls, empty.
const std::vector<std::string> kTrickyTexts = {
    "",
    "-",
    "'",
    "-'-",
    " ",
    "  ",
    "Cob",
    "Co-op",
    "coop",
    "Co op",
    "CO-OP",
    "Xia",
    "Xi'an",
    "xi'an",
    "Xian",
    "O'Neil",
    "Oa",
    "Pi-Ramesses",
    "Pir",
    "New York",
    "Newark",
    "A B",
    "AB",
    "ab",
    "Rome",
    "Rome ",
    "Rome  x",
    "Rome x",
    "Ur     -",
    "Ur-",
    "Koln",
    "K\xF6ln",
    "K\xD6LN",
    "Koeln",
    "cote",
    "cot\xE9",
    "c\xF4te",
    "c\xF4t\xE9",
    "\xC6ther",
    "Aether",
    "\xE6ther",
    "stra\xDF"
    "e",
    "strasse",
    "\x8Aibenik",
    "Sibenik",
    "\x9Aibenik",
    "\x8C"
    "uvre",
    "Oeuvre",
    "\x9F"
    "a",
    "Ya",
    "\x80uro",
    "Euro",
    "\x96"
    "dash",
    "dash",
    "\x92s",
    "s",
    "\x85",
    "...",
    "0",
    "9",
    "10",
    "1-0",
    "\x01",
    "\x7F",
    "\xA0",
    "\xFF",
    "\xDE"
    "orn",
    "Thorn",
    "\xD0"
    "e",
    "De",
    "Ni\xF1"
    "o",
    "Nino",
    "\xC5"
    "land",
    "Aland",
    "Zama",
    "zz'top",
    "z-z top",
};

icu::UnicodeString Unicode(const std::string& text) {
  const std::u16string units = GameTextToUtf16(text, CodePage());
  return icu::UnicodeString(units.data(), static_cast<int32_t>(units.size()));
}

std::unique_ptr<icu::Collator> RootFromRules() {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::Collator> root(icu::Collator::createInstance(icu::Locale::getRoot(), status));
  EXPECT_TRUE(U_SUCCESS(status));
  return root == nullptr ? nullptr : TailoredFromRules(*root);
}

int Sign(int value) { return (value > 0) - (value < 0); }

std::string SortKey(const icu::Collator& collator, const std::string& text) {
  const icu::UnicodeString unicode = Unicode(text);
  std::string key(static_cast<std::size_t>(collator.getSortKey(unicode, nullptr, 0)), '\0');
  collator.getSortKey(unicode, reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
  return key;
}

TEST(TailoredCollation, BinaryFormOrdersAsTheRulesAtEveryStrength) {
  const std::unique_ptr<icu::Collator> fromRules = RootFromRules();
  std::unique_ptr<icu::Collator> fromBinary = TailoredFromBinary();
  ASSERT_NE(fromRules, nullptr);
  ASSERT_NE(fromBinary, nullptr);
  for (const auto strength : {icu::Collator::PRIMARY, icu::Collator::SECONDARY, icu::Collator::TERTIARY}) {
    fromRules->setStrength(strength);
    fromBinary->setStrength(strength);
    for (const std::string& a : kTrickyTexts) {
      EXPECT_EQ(SortKey(*fromBinary, a), SortKey(*fromRules, a)) << a << " at strength " << strength;
      for (const std::string& b : kTrickyTexts) {
        UErrorCode status = U_ZERO_ERROR;
        const int rules = fromRules->compare(Unicode(a), Unicode(b), status);
        const int binary = fromBinary->compare(Unicode(a), Unicode(b), status);
        ASSERT_TRUE(U_SUCCESS(status));
        EXPECT_EQ(Sign(binary), Sign(rules)) << a << " vs " << b << " at strength " << strength;
      }
    }
  }
}

// The program's own comparison and sort (here under en_US, whose collation
// is the root one) agree with the tailoring built from the rules.
TEST(TailoredCollation, ProgramSortsAsTheRules) {
  std::unique_ptr<icu::Collator> fromRules = RootFromRules();
  ASSERT_NE(fromRules, nullptr);
  fromRules->setStrength(icu::Collator::SECONDARY);
  for (const std::string& a : kTrickyTexts) {
    for (const std::string& b : kTrickyTexts) {
      UErrorCode status = U_ZERO_ERROR;
      EXPECT_EQ(Sign(CompareTexts(a, b, CodePage())), Sign(fromRules->compare(Unicode(a), Unicode(b), status)))
          << a << " vs " << b;
    }
  }
  const std::vector<std::size_t> order = SortedOrder(kTrickyTexts, CodePage());
  for (std::size_t i = 1; i < order.size(); ++i) {
    UErrorCode status = U_ZERO_ERROR;
    EXPECT_LE(fromRules->compare(Unicode(kTrickyTexts[order[i - 1]]), Unicode(kTrickyTexts[order[i]]), status), 0)
        << kTrickyTexts[order[i - 1]] << " before " << kTrickyTexts[order[i]];
  }
}

}  // namespace
}  // namespace mirevane
