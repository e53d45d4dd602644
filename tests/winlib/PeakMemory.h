// How much memory a piece of work takes at its peak, as the kernel counts it.
#pragma once

#include <cstdint>
#include <functional>

// The most resident memory, in bytes, the process held during Work above what it held before
// (the kernel's high-water mark, reset first). -1 when the mark cannot be reset or read.
int64_t PeakMemoryGrowth(const std::function<void()>& Work);
