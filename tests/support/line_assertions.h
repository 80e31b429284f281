// Whole-list comparison of report lines. On a mismatch both lists are printed,
// one quoted line per row with NUL and other control bytes made visible, so
// that a missing trailing blank or a stray NUL shows at a glance.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "viewer/view_model.h"

namespace mirevane::test {

// A line quoted, with bytes below 32 and from 127 up written as \xNN.
Text Quoted(std::string_view line);

::testing::AssertionResult LinesMatch(const char* actualExpression, const char* expectedExpression, const Lines& actual,
                                      const Lines& expected);

// Lets EXPECT_LINES take a braced list or a Lines value alike.
inline Lines AsLines(Lines lines) { return lines; }

}  // namespace mirevane::test

// EXPECT_LINES(box, {"HEADER", "  item"}); EXPECT_LINES(box, {}) for an empty list.
#define EXPECT_LINES(actual, ...) \
  EXPECT_PRED_FORMAT2(::mirevane::test::LinesMatch, actual, (::mirevane::test::AsLines(__VA_ARGS__)))
