// The text of the failure a step ends with, for tests that check what a
// failing step says.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>

#include "core/error.h"

namespace mirevane::test {

// The failure's text, Shown(): of a ViewerError that leaves `run`, of the
// outcome it returns (anything but done), or of the failure it returns. An
// empty text, and a failed test, when `run` ends without one.
template <class Run>
std::string FailureOf(Run&& run) {
  using Result = std::invoke_result_t<Run>;
  if constexpr (std::is_void_v<Result>) {
    try {
      run();
    } catch (const ViewerError& failure) {
      return failure.what();
    }
  } else {
    const Result result = run();
    if constexpr (requires { result.failure.Shown(); }) {
      if (result.kind != decltype(result.kind){}) return result.failure.Shown();
    } else {
      if (result) return result->Shown();
    }
  }
  ADD_FAILURE() << "no failure";
  return "";
}

}  // namespace mirevane::test
