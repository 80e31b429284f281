#include "core/collation.h"

// ICU collates here; the Windows build asks Windows (collation_win32.cpp).

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/tblcoll.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/code_page.h"
#include "core/collation_tailoring.h"

namespace mirevane {
namespace {

// The collation locale from the environment, as setlocale would pick it for
// LC_COLLATE. The C and POSIX locales give the root collation: ICU's own
// mapping of them (en_US_POSIX) orders by code point and does not ignore case.
std::string CollationLocaleName() {
  std::string name;
  for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      name = value;
      break;
    }
  }
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return "";
  return name;
}

// The root collation, the base every tailoring is read over; made once.
const icu::RuleBasedCollator* RootCollation() {
  static const std::unique_ptr<icu::Collator> root = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) collator.reset();
    return collator;
  }();
  return dynamic_cast<const icu::RuleBasedCollator*>(root.get());
}

// True when `collator` orders as the root collation: its locale tailors nothing.
bool HasNoRulesOfItsOwn(const icu::Collator& collator) {
  const auto* rules = dynamic_cast<const icu::RuleBasedCollator*>(&collator);
  return rules != nullptr && rules->getRules().isEmpty();
}

// The collation of the environment's locale (the root collation when the
// locale has none) tailored by kIgnoredPunctuationRules; the locale's collation
// unchanged if that cannot be built. Most locales order as the root collation
// does: theirs is the tailoring made at build time, read in place.
std::unique_ptr<icu::Collator> MakeCollator() {
  std::unique_ptr<icu::Collator> locale;
  if (const std::string name = CollationLocaleName(); !name.empty()) {
    UErrorCode status = U_ZERO_ERROR;
    locale.reset(icu::Collator::createInstance(icu::Locale(name.c_str()), status));
    if (U_FAILURE(status)) locale.reset();
  }
  std::unique_ptr<icu::Collator> collator;
  if (locale == nullptr || HasNoRulesOfItsOwn(*locale)) collator = TailoredFromBinary();
  if (collator == nullptr) {
    if (locale == nullptr) {
      UErrorCode status = U_ZERO_ERROR;
      locale.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
      if (U_FAILURE(status)) locale.reset();
    }
    if (locale == nullptr) return nullptr;
    collator = TailoredFromRules(*locale);
    if (collator == nullptr) collator = std::move(locale);
  }
  // Secondary strength: accents count, letter case does not.
  collator->setStrength(icu::Collator::SECONDARY);
  return collator;
}

// The one collator of the run, made on first use.
const icu::Collator* SharedCollator() {
  static const std::unique_ptr<icu::Collator> collator = MakeCollator();
  return collator.get();
}

icu::UnicodeString ToUnicode(std::string_view text, const CodePage& codePage) {
  const std::u16string units = GameTextToUtf16(text, codePage);
  return icu::UnicodeString(units.data(), static_cast<int32_t>(units.size()));
}

// Room for the sort key of a text of n characters: kKeyBytesPerChar * n +
// kKeySpare holds the key of any ordinary text, so the key is made in one go;
// a fixed 64 bytes made the key of every long report line twice.
constexpr std::size_t kKeyBytesPerChar = 4;
constexpr std::size_t kKeySpare = 16;

// Appends the sort key of `text` to `keys`: comparing two keys bytewise
// orders as the collator does. `scratch` is reused from call to call.
void AppendSortKey(const icu::Collator& collator, std::string_view text, const CodePage& codePage, std::string& scratch,
                   std::string& keys) {
  const std::u16string units = GameTextToUtf16(text, codePage);
  const std::size_t room = kKeyBytesPerChar * units.size() + kKeySpare;
  if (scratch.size() < room) scratch.resize(room);
  for (;;) {
    const int32_t needed =
        collator.getSortKey(units.data(), static_cast<int32_t>(units.size()),
                            reinterpret_cast<uint8_t*>(scratch.data()), static_cast<int32_t>(scratch.size()));
    if (needed <= static_cast<int32_t>(scratch.size())) {
      keys.append(scratch, 0, static_cast<std::size_t>(needed));
      return;
    }
    scratch.resize(static_cast<std::size_t>(needed));
  }
}

}  // namespace

std::unique_ptr<icu::Collator> TailoredFromRules(const icu::Collator& locale) {
  const auto* rules = dynamic_cast<const icu::RuleBasedCollator*>(&locale);
  if (rules == nullptr) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  auto tailored = std::make_unique<icu::RuleBasedCollator>(
      rules->getRules() + icu::UnicodeString(kIgnoredPunctuationRules), status);
  if (U_FAILURE(status)) return nullptr;
  return tailored;
}

std::unique_ptr<icu::Collator> TailoredFromBinary() {
  const icu::RuleBasedCollator* root = RootCollation();
  if (root == nullptr) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  auto tailored =
      std::make_unique<icu::RuleBasedCollator>(kTailoredCollationBinary, kTailoredCollationBinarySize, root, status);
  if (U_FAILURE(status)) return nullptr;
  return tailored;
}

int CompareTexts(std::string_view a, std::string_view b, const CodePage& codePage) {
  const icu::Collator* collator = SharedCollator();
  if (collator == nullptr) return CompareUpperBytes(a, b);
  UErrorCode status = U_ZERO_ERROR;
  return collator->compare(ToUnicode(a, codePage), ToUnicode(b, codePage), status);
}

std::vector<std::uint32_t> SortedOrder(std::size_t count, const std::function<std::string_view(std::size_t)>& textAt,
                                       const CodePage& codePage) {
  std::vector<std::uint32_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<std::uint32_t>(i);
  const icu::Collator* collator = SharedCollator();
  if (collator == nullptr) {
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t x, std::uint32_t y) { return CompareUpperBytes(textAt(x), textAt(y)) < 0; });
    return order;
  }
  // Key k is keys[keyStarts[k], keyStarts[k + 1]); text i has key keyOf[i].
  std::string keys;
  std::vector<std::size_t> keyStarts{0};
  std::vector<std::uint32_t> keyOf(count);
  std::string scratch;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view text = textAt(i);
    if (i == 0 || text != textAt(i - 1)) {
      AppendSortKey(*collator, text, codePage, scratch, keys);
      keyStarts.push_back(keys.size());
    }
    keyOf[i] = static_cast<std::uint32_t>(keyStarts.size() - 2);
  }
  const std::string_view all = keys;
  const auto key = [&](std::uint32_t i) {
    return all.substr(keyStarts[keyOf[i]], keyStarts[keyOf[i] + 1] - keyStarts[keyOf[i]]);
  };
  std::sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) { return key(x) < key(y); });
  return order;
}

}  // namespace mirevane
