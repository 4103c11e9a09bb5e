#pragma once

// How much heap memory the process holds right now, to see memory that grows
// with repetition: the sanitizer allocator's own count in sanitizer builds,
// the C library's otherwise.
#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__ ((weak));

namespace tidewell_test
{
inline size_t heapBytesInUse()
{
    if (__sanitizer_get_current_allocated_bytes != nullptr)
        return __sanitizer_get_current_allocated_bytes();
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

/** The process's resident memory in bytes. */
inline size_t residentBytes()
{
    size_t pages = 0, resident = 0;
    std::ifstream ("/proc/self/statm") >> pages >> resident;
    return resident * (size_t) sysconf (_SC_PAGESIZE);
}
} // namespace tidewell_test
