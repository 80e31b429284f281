/*
 * Words two failures: a bad list index is thrown, and a message gains its closing period for
 * display.
 */
#include "core/error.h"

#include "core/text.h"

namespace mirevane {

void FailListIndex(long long index) { throw ViewerError("List index out of bounds (" + std::to_string(index) + ")"); }

}  // namespace mirevane

namespace mirevane {

std::string ErrorBoxText(const std::string& message) {
  // Compared unsigned, so a last byte above 127 also gains the period.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

}  // namespace mirevane
