// Counts what a program allocates through operator new: a program that links
// this counter has its own operator new and delete replaced by counting ones.
// Tests and benchmarks use it to hold the memory a command takes to a bound.
#pragma once

#include <cstdint>

namespace mirevane::measure {

// Bytes allocated and not yet given back.
std::int64_t AllocatedBytes();

// The most allocated at any moment since StartPeak, counted from what was
// held when it was called.
void StartPeak();
std::int64_t PeakSinceStart();

}  // namespace mirevane::measure
