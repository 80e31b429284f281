/*
 * Compares two line lists whole and, when they differ, reports the first differing index followed
 * by both lists in full, each line passed through Quoted.
 */
#include "support/line_assertions.h"

#include <cstdio>
#include <sstream>

namespace mirevane::test {

Text Quoted(std::string_view line) {
  Text out = "\"";
  for (const char c : line) {
    // A negative char would be widened by snprintf's %X to eight digits, so the byte is made
    // unsigned first.
    const auto byte = static_cast<unsigned char>(c);
    // Backslashes are escaped too, so \x in the output can only be an escape.
    if (byte < 32 || byte >= 127 || c == '"' || c == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

namespace {

void PrintList(std::ostringstream& out, const char* title, const Lines& lines) {
  out << title << " (" << lines.size() << " lines):\n";
  for (std::size_t i = 0; i < lines.size(); ++i) out << "  [" << i << "] " << Quoted(lines[i]) << "\n";
}

}  // namespace

::testing::AssertionResult LinesMatch(const char* actualExpression, const char* expectedExpression, const Lines& actual,
                                      const Lines& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  // When one list is the start of the other, this ends at the shorter one's size.
  std::size_t first = 0;
  while (first < actual.size() && first < expected.size() && actual[first] == expected[first]) ++first;
  std::ostringstream out;
  out << actualExpression << " differs from " << expectedExpression << " first at line " << first << "\n";
  PrintList(out, "actual", actual);
  PrintList(out, "expected", expected);
  return ::testing::AssertionFailure() << out.str();
}

}  // namespace mirevane::test
