// Compiled as C++23 where the compiler offers it (see CMakeLists.txt), for
// std::string::resize_and_overwrite; the string's layout is the same in every
// language mode, so the rest of the program, built as C++20, shares it.
#include "core/fill_buffer.h"

#if !defined(_WIN32)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstdint>

namespace mirevane {

void ResizeForOverwrite(std::string& bytes, std::size_t size) {
#if defined(__cpp_lib_string_resize_and_overwrite)
  bytes.resize_and_overwrite(size, [](char*, std::size_t n) { return n; });
#else
  bytes.resize(size);
#endif
}

namespace {

#if !defined(_WIN32) && defined(MADV_HUGEPAGE)
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kSmallPage = 4096;
constexpr std::size_t kWholeHugePagesUpTo = std::size_t{16} << 20;
// Whole huge pages add at most size / kMostAddedPart to a room.
constexpr std::size_t kMostAddedPart = 4;
// More than the allocator puts before a large block and the string after its
// last byte: a request this much short of whole huge pages is mapped as them.
constexpr std::size_t kAllocatorHeader = 64;

// The capacity to ask for, for a room of `size` bytes.
std::size_t RoomCapacity(std::size_t size) {
  if (size > kWholeHugePagesUpTo) return size;
  const std::size_t whole = (size + kAllocatorHeader + kHugePage - 1) / kHugePage * kHugePage - kAllocatorHeader;
  return whole - size <= size / kMostAddedPart ? whole : size;
}

// MADV_COLLAPSE (Linux 6.1), which the C library's headers may not name yet;
// older kernels refuse it.
constexpr int kCollapseToHugePages = 25;
// MADV_POPULATE_WRITE (Linux 5.14), likewise.
constexpr int kPopulateWrite = 23;

// Advises huge pages for every whole huge page in the small pages that hold
// the room of `bytes`. A huge page that holds bytes already written (the
// allocation's header, bytes kept from a smaller room) has small pages in it
// by now, and the advice alone would leave it so: those are collapsed into
// huge pages at once.
void AdviseHugePages(const std::string& bytes) {
  const auto data = reinterpret_cast<std::uintptr_t>(bytes.data());
  const std::uintptr_t begin = data & ~std::uintptr_t{kSmallPage - 1};
  const std::uintptr_t end = (data + bytes.capacity() + kSmallPage - 1) & ~std::uintptr_t{kSmallPage - 1};
  const std::uintptr_t first = (begin + kHugePage - 1) & ~std::uintptr_t{kHugePage - 1};
  const std::uintptr_t last = end & ~std::uintptr_t{kHugePage - 1};
  if (last <= first) return;
  ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  if (first != begin) return;
  const std::uintptr_t written = (data + bytes.size() + kHugePage - 1) & ~std::uintptr_t{kHugePage - 1};
  const std::uintptr_t collapseEnd = std::min(last, std::max(first + kHugePage, written));
  ::madvise(reinterpret_cast<void*>(first), collapseEnd - first, kCollapseToHugePages);
}

// Makes the pages of the room up to `size` at once, in one call instead of a
// fault per page; pages the room shares with the bytes before it are left.
void PopulateRoom(const std::string& bytes, std::size_t size) {
  const auto data = reinterpret_cast<std::uintptr_t>(bytes.data());
  const std::uintptr_t first = (data + bytes.size() + kSmallPage - 1) & ~std::uintptr_t{kSmallPage - 1};
  const std::uintptr_t last = (data + size) & ~std::uintptr_t{kSmallPage - 1};
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, kPopulateWrite);
}
#endif

}  // namespace

void ReserveRoom(std::string& bytes, std::size_t size, RoomUse use) {
#if !defined(_WIN32) && defined(MADV_HUGEPAGE)
  if (size <= bytes.capacity()) return;
  bytes.reserve(RoomCapacity(size));
  AdviseHugePages(bytes);
  if (use == RoomUse::Whole) PopulateRoom(bytes, size);
#else
  (void)use;
  bytes.reserve(size);
#endif
}

}  // namespace mirevane
