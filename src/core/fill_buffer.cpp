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

constexpr std::uintptr_t RoundDown(std::uintptr_t at, std::size_t unit) { return at & ~std::uintptr_t{unit - 1}; }
constexpr std::uintptr_t RoundUp(std::uintptr_t at, std::size_t unit) { return RoundDown(at + unit - 1, unit); }

// The capacity to ask for, for a room of `size` bytes.
std::size_t RoomCapacity(std::size_t size) {
  if (size > kWholeHugePagesUpTo) return size;
  const std::size_t whole = RoundUp(size + kAllocatorHeader, kHugePage) - kAllocatorHeader;
  return whole - size <= size / kMostAddedPart ? whole : size;
}

// MADV_COLLAPSE (Linux 6.1), which the C library's headers may not name yet;
// older kernels refuse it.
constexpr int kCollapseToHugePages = 25;
// MADV_POPULATE_WRITE (Linux 5.14), likewise.
constexpr int kPopulateWrite = 23;

// Advises huge pages for every whole huge page in the small pages that hold
// the room of `bytes`. A huge page already partly written (by the allocator's
// header before the first byte, or by the last of the bytes kept) has small
// pages in it by now, and the advice alone would leave the rest of it to small
// pages too: it is collapsed into a huge page at once.
void AdviseHugePages(const std::string& bytes) {
  const auto data = reinterpret_cast<std::uintptr_t>(bytes.data());
  const std::uintptr_t first = RoundUp(RoundDown(data, kSmallPage), kHugePage);
  const std::uintptr_t last = RoundDown(RoundUp(data + bytes.capacity(), kSmallPage), kHugePage);
  if (last <= first) return;
  ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  const std::uintptr_t head = RoundDown(data - 1, kHugePage);
  const std::uintptr_t tail = RoundDown(data + bytes.size() - 1, kHugePage);
  const auto collapse = [&](std::uintptr_t block) {
    if (block >= first && block < last) ::madvise(reinterpret_cast<void*>(block), kHugePage, kCollapseToHugePages);
  };
  collapse(head);
  if (tail != head) collapse(tail);
}

// Makes the pages of the room up to `size` at once, in one call instead of a
// fault per page; pages the room shares with the bytes before it are left.
void PopulateRoom(const std::string& bytes, std::size_t size) {
  const auto data = reinterpret_cast<std::uintptr_t>(bytes.data());
  const std::uintptr_t first = RoundUp(data + bytes.size(), kSmallPage);
  const std::uintptr_t last = RoundDown(data + size, kSmallPage);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, kPopulateWrite);
}
#endif

}  // namespace

void ReserveRoom(std::string& bytes, std::size_t size, [[maybe_unused]] RoomUse use) {
#if !defined(_WIN32) && defined(MADV_HUGEPAGE)
  if (size <= bytes.capacity()) return;
  bytes.reserve(RoomCapacity(size));
  AdviseHugePages(bytes);
  if (use == RoomUse::Whole) PopulateRoom(bytes, size);
#else
  bytes.reserve(size);
#endif
}

}  // namespace mirevane
