#include "bench/AllocationCounter.h"

#include <cstdlib>
#include <new>

// GCC takes the malloc/free pair below for a mismatch once it inlines them into delete
// expressions; it is not one.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
long allocations = 0;
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace zubo {

long AllocationCounter::count() { return allocations; }

}  // namespace zubo
