// Compiled as C++23 where the compiler offers it (see CMakeLists.txt), for
// std::string::resize_and_overwrite; the string's layout is the same in every
// language mode, so the rest of the program, built as C++20, shares it.
#include "core/fill_buffer.h"

namespace mirevane {

void ResizeForOverwrite(std::string& bytes, std::size_t size) {
#if defined(__cpp_lib_string_resize_and_overwrite)
  bytes.resize_and_overwrite(size, [](char*, std::size_t n) { return n; });
#else
  bytes.resize(size);
#endif
}

}  // namespace mirevane
