/*
 * Feeds samples to the OutputHistoryBuffer ring and watches its write index to learn when a point
 * is taken. The tests check how the sample rate sets the spacing, which value a point holds and
 * how the ring wraps.
 */
#include "OutputHistoryBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The playing samples (counted from 1) on which the ring took a point.
std::vector<int> pointSamples (OutputHistoryBuffer& ring, int numSamples)
{
    std::vector<int> result;
    for (int n = 1; n <= numSamples; ++n)
    {
        const int before = ring.getWriteIndex();
        // The value is the sample's own number, so a stored point tells which sample it came from.
        ring.process ((float) n);
        if (ring.getWriteIndex() != before)
            result.push_back (n);
    }
    return result;
}
} // namespace

TEST (OutputHistoryBuffer, PointSpacingFollowsTheSampleRate)
{
    OutputHistoryBuffer at44k;
    at44k.setSampleRate (44100.0);
    EXPECT_FLOAT_EQ (at44k.getSamplesPerPoint(), 183.75f);
    const auto points44 = pointSamples (at44k, 1000);
    ASSERT_GE (points44.size(), 3u);
    EXPECT_EQ (points44[0], 185);
    EXPECT_EQ (points44[1] - points44[0], 184);

    OutputHistoryBuffer at48k;
    at48k.setSampleRate (48000.0);
    EXPECT_EQ (at48k.getSamplesPerPoint(), 200.0f);
    const auto points48 = pointSamples (at48k, 1000);
    ASSERT_GE (points48.size(), 2u);
    // The count has to exceed the spacing: 201 for 200, and 184 for 183.75 above. The very first
    // point comes one sample later still, at 185.
    EXPECT_EQ (points48[1] - points48[0], 201);
    EXPECT_EQ (at48k.getSample (0), (float) points48[0]) << "the point holds the value of its sample";
}

TEST (OutputHistoryBuffer, StartsSilentAndWrapsAtCapacity)
{
    OutputHistoryBuffer ring;
    ring.setSampleRate (720.0 / 3.0); // one point every second sample
    for (int i = 0; i < ring.getCapacity(); ++i)
        EXPECT_EQ (ring.getSample (i), 0.0f);

    // 720 points at two samples each, plus one sample because the first point comes late.
    for (int i = 0; i < 2 * ring.getCapacity() + 1; ++i)
        ring.process (0.5f);
    EXPECT_EQ (ring.getWriteIndex(), 0) << "720 points written, the next one goes to slot 0";
    EXPECT_EQ (ring.getSample (719), 0.5f);
}
