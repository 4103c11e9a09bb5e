// Counts heap allocations of the calling thread. The test binary is linked with
// --wrap for malloc, calloc and realloc (the framework's buffers use them), and
// operator new is routed through malloc, so every allocation passes here.

#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local long allocations = 0;
}

long allocationsOnThisThread() noexcept
{
    return allocations;
}

extern "C"
{
    void* __real_malloc (size_t);
    void* __real_calloc (size_t, size_t);
    void* __real_realloc (void*, size_t);

    void* __wrap_malloc (size_t size)
    {
        ++allocations;
        return __real_malloc (size);
    }

    void* __wrap_calloc (size_t count, size_t size)
    {
        ++allocations;
        return __real_calloc (count, size);
    }

    void* __wrap_realloc (void* block, size_t size)
    {
        ++allocations;
        return __real_realloc (block, size);
    }
}

static void* allocate (size_t size)
{
    if (void* block = std::malloc (size == 0 ? 1 : size))
        return block;

    throw std::bad_alloc();
}

void* operator new (size_t size)
{
    return allocate (size);
}
void* operator new[] (size_t size)
{
    return allocate (size);
}
void* operator new (size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc (size == 0 ? 1 : size);
}
void* operator new[] (size_t size, const std::nothrow_t&) noexcept
{
    return std::malloc (size == 0 ? 1 : size);
}
void operator delete (void* block) noexcept
{
    std::free (block);
}
void operator delete[] (void* block) noexcept
{
    std::free (block);
}
void operator delete (void* block, size_t) noexcept
{
    std::free (block);
}
void operator delete[] (void* block, size_t) noexcept
{
    std::free (block);
}
void operator delete (void* block, const std::nothrow_t&) noexcept
{
    std::free (block);
}
void operator delete[] (void* block, const std::nothrow_t&) noexcept
{
    std::free (block);
}
