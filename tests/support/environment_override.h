// Sets an environment variable for the life of one object, and puts back the
// value it had (or unsets it again) when the object goes.
#pragma once

#include <optional>

#include "core/text.h"

namespace mirevane::test {

class EnvironmentOverride {
 public:
  EnvironmentOverride(const char* name, const Text& value);
  ~EnvironmentOverride();
  EnvironmentOverride(const EnvironmentOverride&) = delete;
  EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

 private:
  const char* name_;
  std::optional<Text> old_;
};

// Sets (or, with no value, unsets) one variable of this process.
void SetEnvironment(const char* name, const std::optional<Text>& value);

}  // namespace mirevane::test
