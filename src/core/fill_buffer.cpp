// Compiled as C++23 where the compiler offers it (see CMakeLists.txt), for
// std::string::resize_and_overwrite; the string's layout is the same in every
// language mode, so the rest of the program, built as C++20, shares it.
#include "core/fill_buffer.h"

#if !defined(_WIN32)
#include <sys/mman.h>
#endif

#include <cstdint>

namespace mirevane {

void ResizeForOverwrite(std::string& bytes, std::size_t size) {
#if defined(__cpp_lib_string_resize_and_overwrite)
  bytes.resize_and_overwrite(size, [](char*, std::size_t n) { return n; });
#else
  bytes.resize(size);
#endif
}

void AdviseHugePages([[maybe_unused]] std::string& bytes) {
#if !defined(_WIN32) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
  const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (begin + bytes.capacity()) & ~(kHugePage - 1);
  if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

}  // namespace mirevane
