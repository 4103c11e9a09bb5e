#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>

/** The last three seconds of one lane's output, 720 points, for the lane meter.

    The audio thread writes one point every samplesPerPoint samples while the
    transport plays; the meter reads writeIndex and single points on the message
    thread. Both are atomics, so the meter never sees a torn value. */
class OutputHistoryBuffer
{
public:
    static constexpr int capacity = 720;
    static constexpr float windowSeconds = 3.0f;

    OutputHistoryBuffer();

    /** Called from prepareToPlay (message thread, while no block runs); the
        sample counter and the points are kept. */
    void setSampleRate (double newSampleRate) noexcept;

    /** One playing sample of the lane: stores the value when a point is due.
        Audio thread only. */
    void process (float value) noexcept
    {
        if ((float) sampleCounter > samplesPerPoint)
        {
            sampleCounter = 0;
            storePoint (value);
        }

        ++sampleCounter;
    }

    /** process() for each of count values. While the counter and the period
        stay below 2^24 (where every int is a float) a point is due at the
        first count above the period, so the samples between points are
        skipped in one step. Audio thread. */
    void process (const float* values, int count) noexcept
    {
        constexpr int exactIntLimit = 1 << 24;
        const float perPoint = samplesPerPoint;

        if (! (perPoint >= 0.0f && perPoint < (float) (exactIntLimit - count)) || sampleCounter < 0 ||
            sampleCounter > exactIntLimit - count)
        {
            for (int i = 0; i < count; ++i)
                process (values[i]);
            return;
        }

        const int dueCount = (int) perPoint + 1;
        int counter = sampleCounter;

        for (int i = 0; i < count;)
        {
            const int beforePoint = std::max (0, dueCount - counter);
            if (beforePoint >= count - i)
            {
                counter += count - i;
                break;
            }

            i += beforePoint;
            storePoint (values[i]);
            counter = 1;
            ++i;
        }

        sampleCounter = counter;
    }

    // Read-outs for the meter, on the message thread (atomics).
    /** The slot the next point fills; the newest point is one before it. */
    int getWriteIndex() const noexcept { return writeIndex.load (std::memory_order_relaxed); }
    int getCapacity() const noexcept { return capacity; }
    float getSample (int index) const noexcept { return samples[(std::size_t) index].load (std::memory_order_relaxed); }
    float getSamplesPerPoint() const noexcept { return samplesPerPoint; }

private:
    void storePoint (float value) noexcept
    {
        const int index = writeIndex.load (std::memory_order_relaxed);
        samples[(std::size_t) index].store (value, std::memory_order_relaxed);
        writeIndex.store (index + 1 == capacity ? 0 : index + 1, std::memory_order_relaxed);
    }

    std::atomic<int> writeIndex { 0 };
    std::array<std::atomic<float>, capacity> samples;
    int sampleCounter = 0;
    float sampleRate = 44100.0f;
    float samplesPerPoint = 0.0f;
};
