// A path written with slashes in a test, as the program builds it on this
// platform: with backslashes on Windows, where every folder it lists or
// defaults to is joined with the system's separator.
#pragma once

#include <algorithm>

#include "core/text.h"

namespace mirevane::test {

inline Text Native(Text path) {
#if defined(_WIN32)
  std::replace(path.begin(), path.end(), '/', '\\');
#endif
  return path;
}

}  // namespace mirevane::test
