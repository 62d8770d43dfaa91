#pragma once

namespace zubo {

// Heap allocations made so far by the program that links AllocationCounter.cpp (it replaces the
// global operator new), so a benchmark can show that a warm path allocates nothing.
class AllocationCounter {
public:
    static long count();
};

}  // namespace zubo
