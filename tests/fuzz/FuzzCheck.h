#pragma once

#include <cstdio>
#include <cstdlib>

namespace zubo {

// A broken promise of the code under test: reported and aborted, so the fuzzer keeps the input and a
// replay of it fails.
inline void FuzzCheck(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", promise);
    std::abort();
}

}  // namespace zubo
