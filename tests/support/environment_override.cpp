#include "support/environment_override.h"

#include <cstdlib>

namespace mirevane::test {

void SetEnvironment(const char* name, const std::optional<Text>& value) {
#if defined(_WIN32)
  // An empty value removes the variable from the C runtime's and Windows' own environment.
  _putenv_s(name, value ? value->c_str() : "");
#else
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
#endif
}

EnvironmentOverride::EnvironmentOverride(const char* name, const Text& value) : name_(name) {
  if (const char* old = std::getenv(name)) old_ = old;
  SetEnvironment(name, value);
}

EnvironmentOverride::~EnvironmentOverride() { SetEnvironment(name_, old_); }

}  // namespace mirevane::test
