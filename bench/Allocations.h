// Heap allocations of the benchmark process, for the allocations-per-item figures.
#pragma once
#include <cstdint>

namespace tavr::bench {

// Allocations made since the process started.
uint64_t allocations();

}  // namespace tavr::bench
