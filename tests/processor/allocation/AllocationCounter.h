#pragma once

#include <cstddef>

/** Counts heap allocations made by the calling thread while a scope is open.
    This test binary replaces the global operator new to do it, so only code
    that runs on the counting thread is counted. */
class ScopedAllocationCount
{
public:
    ScopedAllocationCount();
    ~ScopedAllocationCount();

    std::size_t getCount() const;

    ScopedAllocationCount (const ScopedAllocationCount&) = delete;
    ScopedAllocationCount& operator= (const ScopedAllocationCount&) = delete;
};
