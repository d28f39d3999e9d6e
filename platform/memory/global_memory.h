// The size limit of one movable memory block, kept where the test-support library can lower it.
#pragma once

#include <cstddef>

namespace platform::memory {

// Larger requests fail, as they would in the original's 32-bit address space.
constexpr std::size_t kMaxBlock = std::size_t{1} << 30;

// The largest block GlobalAlloc and GlobalReAlloc give: kMaxBlock, unless the test-support
// library has lowered it to make allocations fail.
extern std::size_t blockLimit;

}  // namespace platform::memory
