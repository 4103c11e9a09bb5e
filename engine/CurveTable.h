#pragma once

#include <atomic>

namespace CoreAudio
{
/** A lane's rendered curve: 32768 values in -1..+1, 256 per step. The editor
    re-renders parts of it while the audio thread plays it, so every value is
    written and read with one atomic access and no value is ever torn. */
using CurveTableValue = std::atomic<double>;

constexpr int curveTableSize = 32768;
} // namespace CoreAudio
