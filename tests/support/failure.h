// The message of the ViewerError a command throws, for tests that check what
// a failing step says.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/error.h"

namespace mirevane::test {

// The failure's message; an empty text, and a failed test, when `run` ends
// without one.
inline std::string FailureOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const ViewerError& failure) {
    return failure.what();
  }
  ADD_FAILURE() << "no failure";
  return "";
}

}  // namespace mirevane::test
