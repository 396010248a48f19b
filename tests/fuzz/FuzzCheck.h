#pragma once
// A property that a fuzz input broke: stop at once, so that the fuzzer keeps the input.

#include <cstdio>
#include <cstdlib>

#define MX_FUZZ_CHECK(condition)                                                                   \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition);           \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
