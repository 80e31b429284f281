// The one failure type of the viewer. A failure ends the command that started
// it; the window (or the command line) shows its message text as it stands.
#pragma once

#include <stdexcept>
#include <string>

namespace mirevane {

class ViewerError : public std::runtime_error {
 public:
  explicit ViewerError(const std::string& message) : std::runtime_error(message) {}
};

// "List index out of bounds (%d)": a rules-table lookup outside the table.
[[noreturn]] void FailListIndex(long long index);

}  // namespace mirevane

namespace mirevane {

// A failure's message as the error box shows it: a period is added when the
// message is not empty and its last character's code is greater than the
// period's, so "File not found" gains one and "... (5)" does not.
std::string ErrorBoxText(const std::string& message);

}  // namespace mirevane
