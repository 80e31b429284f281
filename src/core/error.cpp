/*
 * Composes the text a failure is shown by, and throws the failure of a table lookup out of range.
 */
#include "core/error.h"

namespace mirevane {

std::string Failure::Shown() const {
  if (file.empty()) return message;
  std::string text = file + ": ";
  if (!place.empty()) {
    text += place;
    if (at) text += " at byte " + std::to_string(*at);
    text += ": ";
  }
  return text + message;
}

void FailListIndex(long long index, std::string_view section) {
  Failure failure = Failure::Of("List index out of bounds (" + std::to_string(index) + ")");
  if (!section.empty()) failure.place = std::string(section) + " section";
  throw ViewerError(std::move(failure));
}

std::string ErrorBoxText(const std::string& text) {
  // Without the cast, a closing UTF-8 byte of 0x80 or more would be negative where char is signed.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') return text + ".";
  return text;
}

}  // namespace mirevane
