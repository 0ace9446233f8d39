#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// A failed property stops the fuzzer with a message and a crash report, so
// the input that broke it is saved.
#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (false)

inline std::string_view AsText(const unsigned char* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}
