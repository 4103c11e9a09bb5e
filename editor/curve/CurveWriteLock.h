#pragma once

#include <functional>

/** How the curve editor rewrites a lane curve's point records while the host
    may save or restore the state on another thread: the owner passes a
    function that runs the copy while it holds the processor's block lock
    (TidewellAudioProcessor::ScopedAudioBlockLock). The copy takes
    microseconds; rendering happens outside the lock. Without one the copy
    runs unguarded (a curve no processor owns, as in tests). */
using CurveWriteLock = std::function<void (const std::function<void()>& copy)>;
