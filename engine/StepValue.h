#pragma once

#include <atomic>

namespace CoreAudio
{
/** One step of a lane's step voice. The editor and the state loader write the
    fields while the audio thread plays them, one atomic store per field. */
struct StepValue
{
    std::atomic<double> value { 0.0 };  // 0 bottom .. 1 top
    std::atomic<bool> enabled { true }; // false mutes the step
};
} // namespace CoreAudio
