#pragma once
// Counts every global operator new of this process (the benchmark executable replaces it), so that a
// benchmark can report allocations per operation.
#include <cstdint>

namespace benchutility {

std::uint64_t AllocationCount();

}  // namespace benchutility
