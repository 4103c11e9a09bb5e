#pragma once

// Runs a function on a thread with a small stack, as some hosts give their
// worker threads (256 KB), and waits for it. Whatever would use up a thread's
// stack crashes the test binary there, not only on a deeper main thread.
#include <pthread.h>

#include <cstddef>
#include <functional>
#include <stdexcept>

namespace tidewell_test
{
constexpr size_t smallThreadStackBytes = 256 * 1024;

inline void runOnSmallStack (const std::function<void()>& work, size_t stackBytes = smallThreadStackBytes)
{
    pthread_attr_t attributes;
    pthread_attr_init (&attributes);
    pthread_attr_setstacksize (&attributes, stackBytes);

    auto run = [] (void* function) -> void*
    {
        (*static_cast<const std::function<void()>*> (function))();
        return nullptr;
    };

    pthread_t thread;
    const int failed = pthread_create (&thread, &attributes, run, const_cast<std::function<void()>*> (&work));
    pthread_attr_destroy (&attributes);

    if (failed != 0)
        throw std::runtime_error ("cannot start a thread");

    pthread_join (thread, nullptr);
}
} // namespace tidewell_test
