// The one failure type of the viewer: what went wrong and where. A failure
// ends the command that started it; every face shows the same text, Shown(),
// adding only its own frame (a box's title, the command line's prefix).
//
// A failure arises deep in a read (a table lookup, a file read) and leaves
// there as a ViewerError; it is caught once, where a report or a command
// ends, and travels on as a value: in Partial<T> beside what was built before
// it, then in the command's Outcome. It is never thrown again.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace mirevane {

struct Failure {
  enum class Kind {
    Damaged,  // the file, or what the viewer reads of it, cannot be read as the game writes it
    Refused,  // a file the viewer does not read at all (an unknown format version, no rules)
  };
  Kind kind = Kind::Damaged;
  std::string message;  // UTF-8: "List index out of bounds (47)", "File not found"
  // Where, when the message names it. Both UTF-8; empty: not named. `file`
  // is the file's name without its folder.
  std::string file;
  std::string place;               // "TECH section", "CITY record 2"
  std::optional<std::int64_t> at;  // the byte of the image where `place` begins

  // A failure that names no place.
  static Failure Of(std::string message, Kind kind = Kind::Damaged) {
    Failure failure;
    failure.kind = kind;
    failure.message = std::move(message);
    return failure;
  }

  // The text every face shows: "<file>: <place> at byte <at>: <message>",
  // of those parts that are named. A failure that names no file shows its
  // message alone, as the original edition's games always showed it.
  std::string Shown() const;
  bool operator==(const Failure&) const = default;
};

// A failure on its way out of a read, caught where the report or command
// that made the read ends.
class ViewerError : public std::exception {
 public:
  explicit ViewerError(Failure failure) : failure_(std::move(failure)), shown_(failure_.Shown()) {}
  explicit ViewerError(std::string message) : ViewerError(Failure::Of(std::move(message))) {}
  const Failure& TheFailure() const { return failure_; }
  const char* what() const noexcept override { return shown_.c_str(); }

 private:
  Failure failure_;
  std::string shown_;
};

// "List index out of bounds (%d)": a lookup outside the rules table of
// section `section` ("TECH"), which the failure names as its place.
[[noreturn]] void FailListIndex(long long index, std::string_view section = {});

// What a build made and, when it ended part way, the failure with what was
// made before it.
template <class T>
struct Partial {
  T value{};
  std::optional<Failure> failure;
};

// Runs `fill` on a fresh T; a ViewerError on the way ends it, and its failure
// comes back with what `fill` had made.
template <class T, class Fill>
Partial<T> BuildPartial(Fill&& fill) {
  Partial<T> built;
  try {
    fill(built.value);
  } catch (const ViewerError& failure) {
    built.failure = failure.TheFailure();
  }
  return built;
}

// A failure's text as the error box shows it: a period is added when the
// text is not empty and its last character's code is greater than the
// period's, so "File not found" gains one and "... (5)" does not.
std::string ErrorBoxText(const std::string& text);

}  // namespace mirevane
