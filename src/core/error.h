// The one failure type of the viewer. A failure ends the command that started
// it; the window (or the command line) shows its message text as it stands.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace mirevane {

class ViewerError : public std::runtime_error {
 public:
  explicit ViewerError(const std::string& message) : std::runtime_error(message) {}
};

// "List index out of bounds (%d)": a rules-table lookup outside the table.
[[noreturn]] void FailListIndex(long long index);

// A failure that ended the build of a roster or a report part way, with what
// was built before it: the list a command fills keeps that part.
template <class T>
class Incomplete : public ViewerError {
 public:
  Incomplete(const std::string& message, T builtSoFar) : ViewerError(message), soFar(std::move(builtSoFar)) {}
  T soFar;
};

// Runs `fill` on a fresh T and gives it back; a ViewerError on the way leaves
// as Incomplete<T> carrying what `fill` had built.
template <class T, class Fill>
T BuildKeepingPart(Fill&& fill) {
  T result{};
  try {
    fill(result);
  } catch (const ViewerError& failure) {
    throw Incomplete<T>(failure.what(), std::move(result));
  }
  return result;
}

// Replaces `target` with what `build` makes. A build that fails part way as
// Incomplete<T> leaves what it had made in `target` before the failure goes on.
template <class T, class Build>
void RebuildKeepingPart(T& target, Build&& build) {
  try {
    target = build();
  } catch (Incomplete<T>& failure) {
    target = std::move(failure.soFar);
    throw;
  }
}

// What a build made and, when it ended part way, the failure's message with
// what was made before it.
template <class T>
struct Partial {
  T value{};
  std::optional<std::string> failure;
};

// Runs `fill` on a fresh T; a ViewerError on the way ends it, and its message
// comes back with what `fill` had made.
template <class T, class Fill>
Partial<T> BuildPartial(Fill&& fill) {
  Partial<T> built;
  try {
    fill(built.value);
  } catch (const ViewerError& failure) {
    built.failure = failure.what();
  }
  return built;
}

// Puts what `built` holds into `target`; a failure then goes on as a ViewerError.
template <class T>
void TakeOrFail(T& target, Partial<T> built) {
  target = std::move(built.value);
  if (built.failure) throw ViewerError(*built.failure);
}

}  // namespace mirevane

namespace mirevane {

// A failure's message as the error box shows it: a period is added when the
// message is not empty and its last character's code is greater than the
// period's, so "File not found" gains one and "... (5)" does not.
std::string ErrorBoxText(const std::string& message);

}  // namespace mirevane
