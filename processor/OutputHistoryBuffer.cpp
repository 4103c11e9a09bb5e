#include "OutputHistoryBuffer.h"

OutputHistoryBuffer::OutputHistoryBuffer()
{
    // The meter may draw before the first point: it starts from silence.
    for (auto& sample : samples)
        sample.store (0.0f, std::memory_order_relaxed);

    setSampleRate (sampleRate);
}

void OutputHistoryBuffer::setSampleRate (double newSampleRate) noexcept
{
    sampleRate = (float) newSampleRate;
    samplesPerPoint = sampleRate * windowSeconds / (float) capacity;
}
