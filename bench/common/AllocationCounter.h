#pragma once

#include <cstdint>

// Heap allocations made so far by this process. Linking chess_bench_alloc replaces the global
// operator new with a counting one, so a benchmark can show that its loop allocates nothing.
std::uint64_t allocationCount();
