#include "measure/allocation_counter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Bytes asked for and not yet given back, and the most there ever were.
std::int64_t g_allocated = 0;
std::int64_t g_peak = 0;
std::int64_t g_peakStart = 0;

// Each block carries its size in front of it, so that a plain delete can
// subtract it.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  g_allocated += static_cast<std::int64_t>(size);
  if (g_allocated > g_peak) g_peak = g_allocated;
  return static_cast<char*>(block) + kHeader;
}

void Release(void* pointer) noexcept {
  if (pointer == nullptr) return;
  void* block = static_cast<char*>(pointer) - kHeader;
  g_allocated -= static_cast<std::int64_t>(*static_cast<std::size_t*>(block));
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Release(pointer); }

namespace mirevane::measure {

std::int64_t AllocatedBytes() { return g_allocated; }

void StartPeak() {
  g_peakStart = g_allocated;
  g_peak = g_allocated;
}

std::int64_t PeakSinceStart() { return g_peak - g_peakStart; }

}  // namespace mirevane::measure
